// The perk tree's arrangement by ideology: which branches exist in the level and which part of
// the tree is shown. The drawing is the interface's; this holds the nodes and their visibility.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/ideology_item.h"
#include "perks/perk_tree_node.h"
#include "platform/event.h"
#include "platform/scene_object.h"

namespace manifesto {

class PerksView : public SceneObject {
 public:
  PerksView();

  static PerksView* Instance();

  // The branch nodes, made by the tree builder. _newParent holds the five branches of the
  // classic ideologies; _othersParent the tree shared by the other four.
  PerkTreeNode* _othersParent = nullptr;
  PerkTreeNode* _newParent = nullptr;
  PerkTreeNode* _ecologismParent = nullptr;
  PerkTreeNode* _ecologismMainParent = nullptr;
  PerkTreeNode* _ecologismAdditionalParent = nullptr;
  PerkTreeNode* _communismParent = nullptr;
  PerkTreeNode* _communismMainParent = nullptr;
  PerkTreeNode* _communismAdditionalParent = nullptr;
  PerkTreeNode* _imperialismParent = nullptr;
  PerkTreeNode* _imperialismMainParent = nullptr;
  PerkTreeNode* _imperialismAdditionalParent = nullptr;
  PerkTreeNode* _imperialismWarParent = nullptr;
  PerkTreeNode* _anarchismParent = nullptr;
  PerkTreeNode* _anarchismMainParent = nullptr;
  PerkTreeNode* _anarchismAdditionalParent = nullptr;
  PerkTreeNode* _libertarianismParent = nullptr;
  PerkTreeNode* _libertarianismMainParent = nullptr;
  PerkTreeNode* _libertarianismAdditionalParent = nullptr;

  // Chosen by Init for the classic ideologies; null for the others.
  PerkTreeNode* _mainParent = nullptr;
  PerkTreeNode* _additionalParent = nullptr;
  PerkTreeNode* _warParent = nullptr;

  // The war part was opened (the popups explain the war operations once).
  Event<> OnImperialismWarOpened;

  // Everything hangs below it; the interface shows and hides the whole tree through it. The tree
  // starts hidden, so that its tap areas do not cover the map.
  PerkTreeNode& Root() { return *root_; }
  // A new node under `parent` (the root when null), after its existing children.
  PerkTreeNode& AddNode(std::string name, PerkTreeNode* parent = nullptr);

  // Keeps only the current ideology's branches.
  void Init();
  void Show(bool showMain, bool isWar = false);

 private:
  struct Branch {
    IdeologyType ideology;
    PerkTreeNode* branch;
    PerkTreeNode* main;
    PerkTreeNode* additional;
    PerkTreeNode* war;
  };
  std::vector<Branch> Branches() const;

  std::vector<std::unique_ptr<PerkTreeNode>> nodes_;
  PerkTreeNode* root_ = nullptr;
};

}  // namespace manifesto
