// The HUD's bonus bar: one use button per bonus kind, each with the time its effect has left. A
// used bonus tilts the bar back and forth (`Rotation`, degrees about the screen axis); the renderer
// draws no rotated widgets, so the bar's background is drawn turned and each button is moved
// sideways by its height above or below the bar's centre, as a turned bar would carry it.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "bonuses/bonus_item.h"
#include "ui/widget.h"

namespace manifesto {

class LevelManager;
class OnlineDataManager;
class UseBonusSlotUI;

class BonusBar : public ui::Widget {
 public:
  explicit BonusBar(std::string id, LevelManager* level = nullptr);

  float Rotation() const { return rotation_; }
  void SetRotation(float degrees) { rotation_ = degrees; }
  // How far a point `height` pixels below the centre moves sideways at the current rotation.
  float SwayAt(float height) const;

  // The buttons, in the order of the bonus kinds.
  std::vector<UseBonusSlotUI*> slots;
  void OnShown();

 protected:
  void Advance(float realSeconds) override;
  void DrawSelf(ui::DrawContext& context, const ui::VisualTransform& transform, float alpha) const override;

 private:
  LevelManager* level_;
  float rotation_ = 0;
  // The level's running and tutorial pause as last seen.
  std::pair<bool, bool> tutorialState_{false, false};
};

// The bar with a button for each kind, from the first record of that kind in `items`; the strands
// of a kind's button reach for `targets` at the kind's index (none for a null target).
BonusBar& AddBonusBar(ui::Widget& parent, std::string id, const std::vector<BonusItem>& items,
                      OnlineDataManager* store, LevelManager* level, const std::array<const ui::Widget*, 4>& targets);

}  // namespace manifesto
