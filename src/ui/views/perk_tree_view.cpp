// Fitting the tree into the view, drawing the hexagons and finding the tapped slot.
#include "ui/views/perk_tree_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "perks/perk_slot.h"
#include "perks/perk_tree_node.h"
#include "perks/perks_view.h"
#include "platform/engine.h"
#include "platform/input_state.h"
#include "platform/renderer.h"
#include "ui/canvas.h"
#include "ui/draw_context.h"
#include "ui/layout_context.h"

namespace manifesto {

namespace {

// Neighbouring cells of the hexagon grid lie a cell's height apart, which is √3 times the radius
// of the hexagon that fills the cell.
constexpr float kSqrt3 = 1.7320508f;
// Factors on the cell's radius. The glow is larger than the fill drawn at 0.98 and so shows as a
// rim around it, while the icon's side is a little under one radius.
constexpr float kGlowScale = 1.16f;
constexpr float kIconScale = 0.95f;
constexpr Color kSelectedOutline{1, 1, 1, 1};
// How far a hovered slot's colour goes towards white.
constexpr float kHoverLighten = 0.18f;

// Six triangles fanned around the centre, as a plain triangle list. The first corner lies at angle
// 0, so the hexagon points left and right and is flat at top and bottom, √3 radii high.
std::array<Vector2, 18> Hexagon(Vector2 center, float radius) {
  std::array<Vector2, 6> corners{};
  for (int i = 0; i < 6; ++i) {
    const float angle = static_cast<float>(i) * 3.14159265f / 3;
    corners[static_cast<std::size_t>(i)] = {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
  }
  std::array<Vector2, 18> triangles{};
  for (std::size_t i = 0; i < 6; ++i) {
    triangles[i * 3] = center;
    triangles[i * 3 + 1] = corners[i];
    // The modulo joins the last triangle back to the first corner.
    triangles[i * 3 + 2] = corners[(i + 1) % 6];
  }
  return triangles;
}

// Depth first, a node's own slots before its children's, which also becomes the drawing order. An
// inactive or destroyed node hides its whole subtree, and a slot without a perk item is left out.
void CollectShown(const PerkTreeNode& node, std::vector<PerkSlot*>& out) {
  if (!node.IsActive() || node.IsDestroyed()) return;
  for (PerkSlot* slot : node.Slots()) {
    if (slot && !slot->IsDestroyed() && slot->GetPerkItem()) out.push_back(slot);
  }
  for (const PerkTreeNode* child : node.Children()) CollectShown(*child, out);
}

}  // namespace

PerkTreeView::PerkTreeView(std::string id) : ui::Widget(std::move(id)) { SetBlocksRaycasts(true); }

// The slots are kept as raw pointers that drawing and hit tests read later, so this has to run
// again whenever the tree shows other slots or destroys one. A null view empties the list.
void PerkTreeView::Refresh(PerksView* view) {
  slots_.clear();
  // The root itself may still be switched off by the view; its parts decide what is shown.
  if (view) {
    for (const PerkTreeNode* child : view->Root().Children()) CollectShown(*child, slots_);
  }
  // The selection survives a refresh only if its slot is still shown. Only the pointers are
  // compared, so a slot that is gone is never read here.
  if (std::find(slots_.begin(), slots_.end(), selected_) == slots_.end()) selected_ = nullptr;
  hovered_ = nullptr;
  Fit();
}

void PerkTreeView::OnLayout(const ui::LayoutContext&) { Fit(); }

void PerkTreeView::Fit() {
  // With no slots there are no bounds to fit and HexRadius would have no first slot to ask. The
  // old mapping stays, and nothing is drawn or hit with it.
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
  // At least one pixel, so the scale stays positive even when the view is still empty or smaller
  // than its margins.
  const float available = std::max(1.0f, rect.width - 2 * margin);
  const float availableHeight = std::max(1.0f, rect.height - 2 * margin);
  // The tightest of three limits: width, height and the largest allowed cell. Centres 10 by 4
  // units apart with a radius of 1 need 12 by 6; in 600 by 360 pixels that allows 50 or 60 per
  // unit, so 50 is taken unless the cell limit is lower.
  pixelsPerUnit_ =
      std::min({available / width, availableHeight / height, kMaximumCell * LayoutScale() / (2 * worldRadius)});
  cellRadius_ = worldRadius * pixelsPerUnit_;
  const Vector2 center = {rect.x + rect.width / 2, rect.y + rect.height / 2};
  // The screen position of the bounds' top left corner, chosen so that the tree is centred: with
  // the centre at 400 and 10 units at 50 pixels, it starts at 150.
  origin_ = center - Vector2{worldBounds_.width / 2, worldBounds_.height / 2} * pixelsPerUnit_;
}

// Takes the closest pair of slots as grid neighbours and divides their distance by √3, so slots
// 1.732 apart get a radius of 1. Slots at the same position are ignored. If no distance is left,
// as with a single slot, its tap radius is used, kept above zero because Fit divides by the
// result.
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

PerkSlot* PerkTreeView::SlotAt(Vector2 point) const {
  PerkSlot* nearest = nullptr;
  // Neighbouring centres are about 1.73 radii apart, so circles of 0.9 overlap slightly and the
  // nearest centre has to decide. On a tie the later slot wins, which is also the one drawn on
  // top.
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

void PerkTreeView::Advance(float) {
  if (!pointerOver_) return;
  const ui::Canvas* canvas = OwningCanvas();
  // Looked up anew on each advance while the pointer is over the view, so the highlight follows it
  // from slot to slot and returns after Refresh has cleared it.
  hovered_ = canvas ? SlotAt(canvas->engine().input().PointerPosition()) : nullptr;
}

void PerkTreeView::OnClick() {
  // Uses the place of the press, not the pointer's present one. A tap between the slots leaves the
  // selection as it was.
  PerkSlot* slot = SlotAt(pressedAt_);
  if (!slot) return;
  // Set before the event is raised, so listeners already find the new selection in place.
  selected_ = slot;
  onSlotTapped.Raise(slot);
}

void PerkTreeView::DrawSelf(ui::DrawContext& context, const ui::VisualTransform& transform, float alpha) const {
  Renderer& renderer = context.renderer();
  const float radius = cellRadius_ * transform.scale;
  for (const PerkSlot* slot : slots_) {
    const Vector2 center = transform.Apply(ScreenPosition(*slot));
    // Drawn from largest to smallest: outline at 1.24, glow at 1.16, fill at 0.98, then the icon.
    // Each covers the middle of the one before and leaves its rim visible, so the order can't be
    // changed.
    if (slot == selected_) renderer.FillTriangles(Hexagon(center, radius * 1.24f), ui::Faded(kSelectedOutline, alpha));
    if (slot->glowRend.visible) {
      renderer.FillTriangles(Hexagon(center, radius * kGlowScale), ui::Faded(slot->glowRend.color, alpha * 0.6f));
    }
    const Color fill =
        slot == hovered_ ? Color::Lerp(slot->slotRend.color, {1, 1, 1, 1}, kHoverLighten) : slot->slotRend.color;
    renderer.FillTriangles(Hexagon(center, radius * 0.98f), ui::Faded(fill, alpha));
    if (slot->iconRend.visible && slot->iconRend.glyph != 0) {
      // The icon's rectangle starts at its top left corner, hence half a side is taken off the
      // centre.
      const float icon = radius * kIconScale;
      renderer.DrawIcon(slot->iconRend.glyph, {center.x - icon / 2, center.y - icon / 2, icon, icon},
                        ui::Faded(slot->iconRend.color, alpha));
    }
  }
}

}  // namespace manifesto
