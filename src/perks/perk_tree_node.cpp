// A node of the perk tree's scene.
#include "perks/perk_tree_node.h"

#include <utility>
#include <vector>

#include "perks/perk_slot.h"

namespace manifesto {

// Keeps the hierarchy that decides which perk slots can be tapped. A slot counts as reachable only
// while its node and that node's ancestors are active and not destroyed, so SetActive and Destroy
// pass each change down to the tap areas below. Nodes link to slots and children by plain pointers
// and own neither.
PerkTreeNode::PerkTreeNode(std::string name, PerkTreeNode* parent) : name_(std::move(name)), parent_(parent) {
  if (parent_) parent_->children_.push_back(this);
}

void PerkTreeNode::AddSlot(PerkSlot& slot) {
  slots_.push_back(&slot);
  slot.parentNode = this;
  slot.RefreshTapArea();
}

void PerkTreeNode::RemoveSlot(PerkSlot& slot) {
  std::erase(slots_, &slot);
  if (slot.parentNode == this) slot.parentNode = nullptr;
}

bool PerkTreeNode::IsActiveInHierarchy() const {
  for (const PerkTreeNode* node = this; node; node = node->parent_) {
    if (!node->active_ || node->destroyed_) return false;
  }
  return true;
}

void PerkTreeNode::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  RefreshTapAreas();
}

void PerkTreeNode::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  for (PerkSlot* slot : slots_) {
    slot->Destroy();
    // Done while parentNode still points here: destroyed_ already makes the slot untappable,
    // whereas IsTappable skips the node test for a null parent.
    slot->RefreshTapArea();
    slot->parentNode = nullptr;
  }
  // The scene frees the slots at the end of the frame.
  slots_.clear();
  for (PerkTreeNode* child : children_) child->Destroy();
}

void PerkTreeNode::CollectSlots(std::vector<PerkSlot*>& out) const {
  if (destroyed_) return;
  for (PerkSlot* slot : slots_) {
    if (!slot->IsDestroyed()) out.push_back(slot);
  }
  for (const PerkTreeNode* child : children_) child->CollectSlots(out);
}

void PerkTreeNode::RefreshTapAreas() {
  if (destroyed_) return;
  for (PerkSlot* slot : slots_) slot->RefreshTapArea();
  for (PerkTreeNode* child : children_) child->RefreshTapAreas();
}

}  // namespace manifesto
