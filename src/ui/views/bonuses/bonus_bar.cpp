/*
 * Lays out a column of bonus buttons over a tilted backing and keeps their time bars current.
 * AddBonusBar creates the bar and one slot for each kind found in the item list, and records the
 * slots in the bar. Each frame Advance passes every slot with a timed effect its remaining share,
 * and tells all slots to refresh when the level's running or tutorial state changes. The same
 * rotation_ drives the drawn backing and SwayAt.
 */
#include "ui/views/bonuses/bonus_bar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "level/level_manager.h"
#include "platform/renderer.h"
#include "ui/draw_context.h"
#include "ui/views/bonuses/use_bonus_slot_ui.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

namespace {

constexpr float kRadians = std::numbers::pi_v<float> / 180;
// A button is its tile and, under it, the bar of its effect's time left.
constexpr float kSlotHeight = UseBonusSlotUI::kSize + 10;
constexpr float kSlotSpacing = 10;
constexpr BonusItem::BonusType kKinds[] = {BonusItem::BonusType::MaximumPropaganda, BonusItem::BonusType::MaximumAppeal,
                                           BonusItem::BonusType::StopReaction, BonusItem::BonusType::AddMoney};

}  // namespace

BonusBar::BonusBar(std::string id, LevelManager* level) : ui::Widget(std::move(id)), level_(level) {}

// The sideways shift that follows the tilt at a given height: with rotation_ at 10 degrees, a
// height of 100 gives about -17.6.
float BonusBar::SwayAt(float height) const { return -height * std::tan(rotation_ * kRadians); }

void BonusBar::OnShown() {
  for (UseBonusSlotUI* slot : slots) slot->OnShown();
}

void BonusBar::Advance(float) {
  if (!level_) return;
  // The tutorial ends with a change of the level's running or tutorial pause; only then is the
  // stored flag read again, so the frame reads no preference.
  const LevelSpeed& speed = level_->Speed();
  const std::pair<bool, bool> tutorialState{speed.Running(), speed.Holds(PauseReason::Tutorial)};
  if (tutorialState != tutorialState_) {
    tutorialState_ = tutorialState;
    OnShown();
  }
  for (UseBonusSlotUI* slot : slots) {
    const BonusItem* item = slot->bonusItem;
    // Slots without an item or a positive duration are skipped, which also keeps the division
    // below from dividing by zero.
    if (!item || item->effectValue <= 0) continue;
    // Passes a fraction: 15 left of an effect of 60 gives 0.25.
    slot->ShowTimeLeft(level_->BonusTimeLeft(item->type) / item->effectValue);
  }
}

void BonusBar::DrawSelf(ui::DrawContext& context, const ui::VisualTransform& transform, float alpha) const {
  const Rect rect = transform.Apply(LayoutRect());
  const float margin = 6 * LayoutScale();
  const Vector2 centre{rect.x + rect.width / 2, rect.y + rect.height / 2};
  const float halfWidth = rect.width / 2 + margin;
  const float halfHeight = rect.height / 2 + margin;
  const float cosine = std::cos(rotation_ * kRadians);
  const float sine = std::sin(rotation_ * kRadians);
  // Rotates an offset from the centre by rotation_, then moves it to the centre, so the backing
  // turns about its middle.
  const auto corner = [&](float x, float y) { return Vector2{centre.x + x * cosine - y * sine, centre.y + x * sine + y * cosine}; };
  // Two triangles sharing the diagonal from the first corner to the third make up the rectangle.
  const std::array<Vector2, 6> triangles = {corner(-halfWidth, -halfHeight), corner(halfWidth, -halfHeight),
                                            corner(halfWidth, halfHeight),   corner(-halfWidth, -halfHeight),
                                            corner(halfWidth, halfHeight),   corner(-halfWidth, halfHeight)};
  context.renderer().FillTriangles(triangles, ui::Faded(hud_style::kBar.WithAlpha(0.55f), alpha));
}


BonusBar& AddBonusBar(ui::Widget& parent, std::string id, const std::vector<BonusItem>& items,
                      OnlineDataManager* store, LevelManager* level, const std::array<const ui::Widget*, 4>& targets) {
  auto& bar = parent.Add<BonusBar>(id, level);
  float top = 0;
  for (const BonusItem::BonusType kind : kKinds) {
    const auto found = std::ranges::find(items, kind, &BonusItem::type);
    // A kind missing from the list leaves no gap, as top moves on only after a slot is added. The
    // order comes from kKinds, not from the list.
    if (found == items.end()) continue;
    std::vector<const ui::Widget*> reach;
    // Targets are indexed by the numeric value of the kind, so the values in kKinds must stay
    // below 4. A null target leaves reach empty.
    if (const ui::Widget* target = targets[static_cast<std::size_t>(kind)]) reach.push_back(target);
    // The slot receives a pointer into items, so the vector must not be destroyed or reallocated
    // while that pointer is in use.
    auto& slot = bar.Add<UseBonusSlotUI>(id + "/" + std::string(BonusTypeName(kind)), &*found, store, level, bar, reach);
    slot.Place({0.5f, 0}, {UseBonusSlotUI::kSize, kSlotHeight}, {0, top});
    bar.slots.push_back(&slot);
    top += kSlotHeight + kSlotSpacing;
  }
  // Takes off the spacing after the last slot. With no slots top is 0 and the height would be -10,
  // hence the clamp.
  bar.SetSizeDelta({UseBonusSlotUI::kSize, std::max(0.0f, top - kSlotSpacing)});
  return bar;
}

}  // namespace manifesto
