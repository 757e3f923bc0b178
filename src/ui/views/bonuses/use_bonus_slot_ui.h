// The level's button of one bonus kind on the HUD's bonus bar: the bonus's glow, icon and count,
// and the time its effect has left. A tap spends one bonus through the online store (free and
// uncounted while the level tutorial runs) and plays the burst, the lightning toward what the
// bonus changes and the bar's shake. Without a connection it is disabled outside the tutorial.
#pragma once

#include <string>
#include <vector>

#include "platform/tween.h"
#include "ui/views/bonuses/bonus_slot_ui.h"

namespace manifesto {

class BonusBar;
class BonusBurst;
class BonusLightning;
class LevelManager;

namespace ui {
class ProgressBar;
}  // namespace ui

class UseBonusSlotUI : public BonusSlotUI {
 public:
  static constexpr float kSize = 64;
  // Game seconds the burst and the lightning play.
  static constexpr float kBurstSeconds = 0.5f;
  static constexpr float kLightningSeconds = 0.3f;

  // `lightningTargets` are the widgets the strands reach for (the bar of the statistic the bonus
  // raises, the money counter). `level` receives the bonus during the tutorial.
  UseBonusSlotUI(std::string id, const BonusItem* item, OnlineDataManager* store, LevelManager* level,
                 BonusBar& objectToShake, const std::vector<const ui::Widget*>& lightningTargets);

  BonusBurst* BonusParticleObject = nullptr;
  std::vector<BonusLightning*> Lightings;
  BonusBar* ObjectToShake = nullptr;

  // Interactive when `enabled` or while the level tutorial runs; then the count.
  void SetActive(bool enabled);
  // Each time the bar is shown.
  void OnShown();
  void Use() override;
  // Plays the effects when `type` is this card's kind.
  void ShowFx(BonusItem::BonusType type);
  // The time left of the bonus's effect, as a share of its duration; hidden at 0.
  void ShowTimeLeft(float share);
  ui::ProgressBar& TimeLeftBar() { return *timeLeft_; }

 protected:
  ui::VisualTransform ContentTransform() const override;

 private:
  bool TutorialRuns() const;
  void Shake();

  LevelManager* level_;
  ui::ProgressBar* timeLeft_ = nullptr;
  Subscription connectionChanged_;
  Tween shake_;
  // The game-time tweens of the burst and the lightning drive these from 0 to 1.
  float lightningTime_ = 0;
};

}  // namespace manifesto
