// The perk tree's arrangement by ideology and the part shown.
#include "perks/perks_view.h"

#include <utility>

#include "game/ideology_rules.h"
#include "perks/current_ideology.h"
#include "platform/engine.h"

namespace manifesto {

// Holds the perk tree's nodes, cuts the tree down to the current ideology's branch and switches
// between that branch's parts. The constructor makes a hidden root and AddNode hangs further nodes
// below it. Init must run after the branch pointers are set, since it reads them to destroy unused
// branches and to pick the parts Show toggles; it leaves the root hidden.
PerksView::PerksView() : SceneObject("PerksView") {
  nodes_.push_back(std::make_unique<PerkTreeNode>("perksParent"));
  root_ = nodes_.back().get();
  root_->SetActive(false);
}

PerksView* PerksView::Instance() { return Engine::Current().Instance<PerksView>(); }

// Each node is its own heap allocation, so the returned reference and the raw parent pointers stay
// valid when nodes_ grows.
PerkTreeNode& PerksView::AddNode(std::string name, PerkTreeNode* parent) {
  nodes_.push_back(std::make_unique<PerkTreeNode>(std::move(name), parent ? parent : root_));
  return *nodes_.back();
}

std::vector<PerksView::Branch> PerksView::Branches() const {
  return {
      {IdeologyType::Ecologism, _ecologismParent, _ecologismMainParent, _ecologismAdditionalParent, nullptr},
      {IdeologyType::Communism, _communismParent, _communismMainParent, _communismAdditionalParent, nullptr},
      {IdeologyType::Imperialism, _imperialismParent, _imperialismMainParent, _imperialismAdditionalParent,
       _imperialismWarParent},
      {IdeologyType::Anarchy, _anarchismParent, _anarchismMainParent, _anarchismAdditionalParent, nullptr},
      {IdeologyType::Libertarianism, _libertarianismParent, _libertarianismMainParent,
       _libertarianismAdditionalParent, nullptr},
  };
}

void PerksView::Init() {
  const IdeologyType ideology = CurrentIdeology();
  // This path leaves the three part pointers at their null default, so a later Show changes no
  // node.
  if (!RulesOf(ideology).ownPerkBranch) {
    if (_newParent) _newParent->Destroy();
    if (_othersParent) _othersParent->SetActive(true);
    return;
  }
  for (const Branch& branch : Branches()) {
    if (branch.ideology != ideology) {
      if (branch.branch) branch.branch->Destroy();
      continue;
    }
    if (branch.branch) branch.branch->SetActive(true);
    _mainParent = branch.main;
    _additionalParent = branch.additional;
    _warParent = branch.war;
  }
  if (_othersParent) _othersParent->Destroy();
  Show(true, false);
}

void PerksView::Show(bool showMain, bool isWar) {
  // Without a war part showMain decides: Show(false, true) under Communism opens the additional
  // part.
  if (isWar && _warParent) {
    if (_mainParent) _mainParent->SetActive(false);
    if (_additionalParent) _additionalParent->SetActive(false);
    _warParent->SetActive(true);
    // Raised after the switch, and again on a repeated call while the war part is already open.
    OnImperialismWarOpened.Raise();
    return;
  }
  if (_mainParent) _mainParent->SetActive(showMain);
  if (_additionalParent) _additionalParent->SetActive(!showMain);
  if (_warParent) _warParent->SetActive(false);
}

}  // namespace manifesto
