// A node of the perk tree's scene: the tree itself, a branch or a part of a branch, holding slots
// and child nodes. Hiding a node takes its slots' tap areas with it.
#pragma once

#include <string>
#include <vector>

namespace manifesto {

class PerkSlot;

class PerkTreeNode {
 public:
  explicit PerkTreeNode(std::string name, PerkTreeNode* parent = nullptr);
  PerkTreeNode(const PerkTreeNode&) = delete;
  PerkTreeNode& operator=(const PerkTreeNode&) = delete;

  const std::string& Name() const { return name_; }
  PerkTreeNode* Parent() const { return parent_; }
  const std::vector<PerkTreeNode*>& Children() const { return children_; }
  const std::vector<PerkSlot*>& Slots() const { return slots_; }

  void AddSlot(PerkSlot& slot);
  // A slot leaving the scene is forgotten at once: the node never touches it again.
  void RemoveSlot(PerkSlot& slot);

  bool IsActive() const { return active_; }
  // Active with every ancestor active, and not destroyed.
  bool IsActiveInHierarchy() const;
  void SetActive(bool active);

  // At once: the node's slots and children are destroyed with it, forgotten and no longer collected.
  void Destroy();
  bool IsDestroyed() const { return destroyed_; }

  // Depth first in scene order, inactive nodes included, destroyed ones left out.
  void CollectSlots(std::vector<PerkSlot*>& out) const;

 private:
  void RefreshTapAreas();

  std::string name_;
  PerkTreeNode* parent_ = nullptr;
  std::vector<PerkTreeNode*> children_;
  std::vector<PerkSlot*> slots_;
  bool active_ = true;
  bool destroyed_ = false;
};

}  // namespace manifesto
