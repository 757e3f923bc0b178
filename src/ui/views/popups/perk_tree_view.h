// The perk tree on screen: the shown part's slots as hexagons in their state's colours with their
// icons, fitted into the widget; a tap on a slot selects it. A buyable slot's glow pulses, a bought
// one carries a ring and a check mark, and a purchase pops the slot.
#pragma once

#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/math_types.h"
#include "ui/widget.h"

namespace manifesto {

class PerkSlot;
class Renderer;
class PerksView;

class PerkTreeView : public ui::Widget {
 public:
  // Reference pixels: the largest a cell is drawn, and the margin around the tree.
  static constexpr float kMaximumCell = 88;
  static constexpr float kMargin = 24;

  // Real seconds of the pop a purchase plays on its slot.
  static constexpr float kPurchaseSeconds = 0.6f;

  explicit PerkTreeView(std::string id);
  ~PerkTreeView() override;

  // Raised with the slot a tap landed on.
  Event<PerkSlot*> onSlotTapped;

  // Takes the slots of the part of the tree that is shown now; call it when the part changes.
  void Refresh(PerksView* view);
  const std::vector<PerkSlot*>& Slots() const { return slots_; }
  PerkSlot* Selected() const { return selected_; }
  // The slot under the mouse pointer, drawn lighter so the player sees what a click would open.
  PerkSlot* Hovered() const { return hovered_; }
  void Select(PerkSlot* slot) { selected_ = slot; }
  // The slot whose purchase is being played, or null; the pop's progress from 0 to 1.
  const PerkSlot* Purchasing() const { return purchasing_; }
  float PurchaseProgress() const { return purchaseProgress_; }
  // The slot's centre in window pixels as of the last layout.
  Vector2 ScreenPosition(const PerkSlot& slot) const;
  // The bounding box of the slot's cell hexagon in window pixels, as of the last layout: what a
  // slot draws, its glow included, stays inside.
  Rect SlotRect(const PerkSlot& slot) const;
  // Window pixels per unit of the slots' positions, as of the last layout.
  float PixelsPerUnit() const { return pixelsPerUnit_; }
  // The slot under a point in window pixels, or null.
  PerkSlot* SlotAt(Vector2 point) const;

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(Vector2 position) override { pressedAt_ = position; }
  void OnPointerEnter() override { pointerOver_ = true; }
  void OnPointerExit() override;
  void OnClick() override;

 protected:
  void OnLayout(const ui::LayoutContext& context) override;
  void Advance(float realSeconds) override;
  void DrawSelf(ui::DrawContext& context, const ui::VisualTransform& transform, float alpha) const override;

 private:
  void Fit();
  void PlayPurchase(const PerkSlot& slot);
  void DrawSurround(Renderer& renderer, const PerkSlot& slot, Vector2 center, float radius, float alpha) const;
  void DrawSlot(Renderer& renderer, const PerkSlot& slot, Vector2 center, float radius, float alpha) const;
  // In world units, from the distance between neighbouring slots; the tap radius of a lone slot.
  float HexRadius() const;

  std::vector<PerkSlot*> slots_;
  std::vector<Subscription> stateChanges_;
  const PerkSlot* purchasing_ = nullptr;
  float purchaseProgress_ = 0;
  // Real seconds, for the buyable slots' pulse.
  float clock_ = 0;
  PerkSlot* selected_ = nullptr;
  PerkSlot* hovered_ = nullptr;
  bool pointerOver_ = false;
  // World bounds of the slots' centres, and the mapping to window pixels.
  Rect worldBounds_;
  float pixelsPerUnit_ = 1;
  Vector2 origin_;
  float cellRadius_ = 0;
  Vector2 pressedAt_;
};

}  // namespace manifesto
