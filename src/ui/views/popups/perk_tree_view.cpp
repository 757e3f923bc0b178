// Fitting the tree into the view, drawing the hexagons and finding the tapped slot.
#include "ui/views/popups/perk_tree_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include "perks/perk_slot.h"
#include "perks/perk_tree_node.h"
#include "perks/perks_view.h"
#include "platform/engine.h"
#include "platform/input_state.h"
#include "platform/renderer.h"
#include "platform/tween_manager.h"
#include "ui/canvas.h"
#include "ui/draw_context.h"
#include "ui/layout_context.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

namespace {

// Neighbouring cells of the hexagon grid lie a cell's height apart, which is √3 times the radius
// of the hexagon that fills the cell.
constexpr float kSqrt3 = 1.7320508f;
// Radii as fractions of a cell's: the slot leaves a rim free for what marks its state.
constexpr float kFillScale = 0.84f;
constexpr float kGlowScale = 0.90f;
constexpr float kIconScale = 0.80f;
constexpr Color kSelectedOutline{1, 1, 1, 1};
// How far a hovered slot's colour goes towards white.
constexpr float kHoverLighten = 0.18f;
// A buyable slot's glow breathes between these opacities and sizes, once per period.
constexpr float kPulseSeconds = 1.6f;
constexpr float kPulseLowAlpha = 0.55f;
constexpr float kPulseHighAlpha = 0.95f;
constexpr float kPulseExtraScale = 0.09f;
// A bought slot: a ring in the owned colour and a check badge at its lower right.
constexpr float kOwnedRingScale = 0.97f;
constexpr float kBadgeScale = 0.36f;
constexpr Color kBadgeGlyphColor{0.05f, 0.08f, 0.05f, 1};
// How much a purchase swells its slot, and how far its ring spreads.
constexpr float kPurchaseSwell = 0.35f;
constexpr float kPurchaseRingSpread = 0.9f;
constexpr float kPi = 3.14159265f;

std::array<Vector2, 18> Hexagon(Vector2 center, float radius) {
  std::array<Vector2, 6> corners{};
  for (int i = 0; i < 6; ++i) {
    const float angle = static_cast<float>(i) * kPi / 3;
    corners[static_cast<std::size_t>(i)] = {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
  }
  std::array<Vector2, 18> triangles{};
  for (std::size_t i = 0; i < 6; ++i) {
    triangles[i * 3] = center;
    triangles[i * 3 + 1] = corners[i];
    triangles[i * 3 + 2] = corners[(i + 1) % 6];
  }
  return triangles;
}

void CollectShown(const PerkTreeNode& node, std::vector<PerkSlot*>& out) {
  if (!node.IsActive() || node.IsDestroyed()) return;
  for (PerkSlot* slot : node.Slots()) {
    if (slot && !slot->IsDestroyed() && slot->GetPerkItem()) out.push_back(slot);
  }
  for (const PerkTreeNode* child : node.Children()) CollectShown(*child, out);
}

}  // namespace

PerkTreeView::PerkTreeView(std::string id) : ui::Widget(std::move(id)) { SetBlocksRaycasts(true); }

PerkTreeView::~PerkTreeView() {
  if (Engine* engine = SceneEngine()) engine->tweens().Kill(this);
}

void PerkTreeView::Refresh(PerksView* view) {
  slots_.clear();
  stateChanges_.clear();
  // The root itself may still be switched off by the view; its parts decide what is shown.
  if (view) {
    for (const PerkTreeNode* child : view->Root().Children()) CollectShown(*child, slots_);
  }
  stateChanges_.reserve(slots_.size());
  for (PerkSlot* slot : slots_) {
    stateChanges_.push_back(slot->stateChanged.AddScoped([this, slot](int, PerkSlot::State state) {
      if (state == PerkSlot::State::Purchased) PlayPurchase(*slot);
    }));
  }
  if (std::find(slots_.begin(), slots_.end(), purchasing_) == slots_.end()) purchasing_ = nullptr;
  if (std::find(slots_.begin(), slots_.end(), selected_) == slots_.end()) selected_ = nullptr;
  hovered_ = nullptr;
  Fit();
}

void PerkTreeView::OnLayout(const ui::LayoutContext&) { Fit(); }

void PerkTreeView::Fit() {
  if (slots_.empty()) return;
  float left = std::numeric_limits<float>::max(), top = left;
  float right = std::numeric_limits<float>::lowest(), bottom = right;
  for (const PerkSlot* slot : slots_) {
    left = std::min(left, slot->position.x);
    right = std::max(right, slot->position.x);
    top = std::min(top, slot->position.y);
    bottom = std::max(bottom, slot->position.y);
  }
  worldBounds_ = {left, top, right - left, bottom - top};
  const float worldRadius = HexRadius();
  const Rect& rect = LayoutRect();
  const float margin = kMargin * LayoutScale();
  // A cell's radius around the outermost centres, so the outer hexagons stay inside.
  const float width = worldBounds_.width + 2 * worldRadius;
  const float height = worldBounds_.height + 2 * worldRadius;
  const float available = std::max(1.0f, rect.width - 2 * margin);
  const float availableHeight = std::max(1.0f, rect.height - 2 * margin);
  pixelsPerUnit_ =
      std::min({available / width, availableHeight / height, kMaximumCell * LayoutScale() / (2 * worldRadius)});
  cellRadius_ = worldRadius * pixelsPerUnit_;
  const Vector2 center = {rect.x + rect.width / 2, rect.y + rect.height / 2};
  origin_ = center - Vector2{worldBounds_.width / 2, worldBounds_.height / 2} * pixelsPerUnit_;
}

float PerkTreeView::HexRadius() const {
  float nearest = std::numeric_limits<float>::max();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    for (std::size_t j = i + 1; j < slots_.size(); ++j) {
      const float distance = (slots_[i]->position - slots_[j]->position).Length();
      if (distance > 0) nearest = std::min(nearest, distance);
    }
  }
  if (nearest == std::numeric_limits<float>::max()) return std::max(slots_.front()->tapRadius, 0.01f);
  return nearest / kSqrt3;
}

Vector2 PerkTreeView::ScreenPosition(const PerkSlot& slot) const {
  return origin_ + (slot.position - Vector2{worldBounds_.x, worldBounds_.y}) * pixelsPerUnit_;
}

Rect PerkTreeView::SlotRect(const PerkSlot& slot) const {
  // The cells are hexagons with a corner to each side: two radii wide, √3 radii high.
  const Vector2 center = ScreenPosition(slot);
  const Vector2 size{2 * cellRadius_, kSqrt3 * cellRadius_};
  return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

PerkSlot* PerkTreeView::SlotAt(Vector2 point) const {
  PerkSlot* nearest = nullptr;
  float best = cellRadius_ * 0.9f;
  for (PerkSlot* slot : slots_) {
    const float distance = (ScreenPosition(*slot) - point).Length();
    if (distance <= best) {
      best = distance;
      nearest = slot;
    }
  }
  return nearest;
}

void PerkTreeView::OnPointerExit() {
  pointerOver_ = false;
  hovered_ = nullptr;
}

// On the engine's tweens in real time, so a paused level still shows what was bought.
void PerkTreeView::PlayPurchase(const PerkSlot& slot) {
  Engine* engine = SceneEngine();
  if (!engine) return;
  TweenManager& tweens = engine->tweens();
  tweens.Kill(this);
  purchasing_ = &slot;
  purchaseProgress_ = 0;
  tweens.To([this] { return purchaseProgress_; }, [this](float value) { purchaseProgress_ = value; }, 1,
            kPurchaseSeconds)
      .SetTarget(this)
      .SetUpdate(true)
      .SetEase(Ease::Linear)
      .OnComplete([this] { purchasing_ = nullptr; });
}

void PerkTreeView::Advance(float realSeconds) {
  clock_ = std::fmod(clock_ + realSeconds, kPulseSeconds);
  if (!pointerOver_) return;
  const ui::Canvas* canvas = OwningCanvas();
  hovered_ = canvas ? SlotAt(canvas->engine().input().PointerPosition()) : nullptr;
}

void PerkTreeView::OnClick() {
  PerkSlot* slot = SlotAt(pressedAt_);
  if (!slot) return;
  selected_ = slot;
  onSlotTapped.Raise(slot);
}

// Three passes, so no neighbour covers what marks a state: the glows and rings around the slots,
// the slots themselves, then the bought slots' check badges.
void PerkTreeView::DrawSelf(ui::DrawContext& context, const ui::VisualTransform& transform, float alpha) const {
  Renderer& renderer = context.renderer();
  const float radius = cellRadius_ * transform.scale;
  const float swell = 1 + kPurchaseSwell * std::sin(kPi * purchaseProgress_);
  const auto placed = [&](const PerkSlot& slot) {
    return std::pair{transform.Apply(ScreenPosition(slot)), &slot == purchasing_ ? radius * swell : radius};
  };
  for (const PerkSlot* slot : slots_) {
    const auto [center, size] = placed(*slot);
    DrawSurround(renderer, *slot, center, size, alpha);
  }
  for (const PerkSlot* slot : slots_) {
    if (slot == purchasing_) continue;
    const auto [center, size] = placed(*slot);
    DrawSlot(renderer, *slot, center, size, alpha);
  }
  // Over its neighbours while it swells, with a ring spreading from it.
  if (purchasing_) {
    const auto [center, size] = placed(*purchasing_);
    const Color ring = hud_style::kOwned.WithAlpha(1 - purchaseProgress_);
    renderer.FillTriangles(Hexagon(center, radius * (1 + kPurchaseRingSpread * purchaseProgress_)),
                           ui::Faded(ring, alpha * 0.5f));
    DrawSurround(renderer, *purchasing_, center, size, alpha);
    DrawSlot(renderer, *purchasing_, center, size, alpha);
  }
  for (const PerkSlot* slot : slots_) {
    if (slot->SlotState() != PerkSlot::State::Purchased) continue;
    const auto [center, size] = placed(*slot);
    const float badge = size * kBadgeScale;
    const Vector2 at = center + Vector2{size * 0.55f, size * 0.45f};
    renderer.FillTriangles(Hexagon(at, badge * 1.15f), ui::Faded(hud_style::kPerkBackground, alpha));
    renderer.FillTriangles(Hexagon(at, badge), ui::Faded(hud_style::kOwned, alpha));
    const float glyph = badge * 1.1f;
    renderer.DrawIcon(hud_style::kOwnedGlyph, {at.x - glyph / 2, at.y - glyph / 2, glyph, glyph},
                      ui::Faded(kBadgeGlyphColor, alpha));
  }
}

// The selection outline, the owned ring or a buyable slot's breathing glow, within the slot's cell.
void PerkTreeView::DrawSurround(Renderer& renderer, const PerkSlot& slot, Vector2 center, float radius,
                                float alpha) const {
  if (&slot == selected_) {
    renderer.FillTriangles(Hexagon(center, radius), ui::Faded(kSelectedOutline, alpha));
  } else if (slot.SlotState() == PerkSlot::State::Purchased) {
    renderer.FillTriangles(Hexagon(center, radius * kOwnedRingScale), ui::Faded(hud_style::kOwned, alpha));
  } else if (slot.glowRend.visible) {
    // 0 to 1 and back once per period.
    const float wave = 0.5f - 0.5f * std::cos(2 * kPi * clock_ / kPulseSeconds);
    const float glowAlpha = kPulseLowAlpha + (kPulseHighAlpha - kPulseLowAlpha) * wave;
    renderer.FillTriangles(Hexagon(center, radius * (kGlowScale + kPulseExtraScale * wave)),
                           ui::Faded(slot.glowRend.color.WithAlpha(1), alpha * glowAlpha));
  }
}

void PerkTreeView::DrawSlot(Renderer& renderer, const PerkSlot& slot, Vector2 center, float radius,
                            float alpha) const {
  const Color fill =
      &slot == hovered_ ? Color::Lerp(slot.slotRend.color, {1, 1, 1, 1}, kHoverLighten) : slot.slotRend.color;
  renderer.FillTriangles(Hexagon(center, radius * kFillScale), ui::Faded(fill, alpha));
  if (slot.iconRend.visible && slot.iconRend.glyph != 0) {
    const float icon = radius * kIconScale;
    renderer.DrawIcon(slot.iconRend.glyph, {center.x - icon / 2, center.y - icon / 2, icon, icon},
                      ui::Faded(slot.iconRend.color, alpha));
  }
}

}  // namespace manifesto
