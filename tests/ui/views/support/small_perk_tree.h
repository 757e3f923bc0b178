// A perk tree of a few cells in a row for one ideology, built by the level's own tree builder: a
// classic ideology's cells go to its main part, those from `firstAdditional` on to its additional
// part; another ideology's go to the shared tree.
#pragma once

#include <cstddef>
#include <span>

#include "game/ideology_rules.h"
#include "perks/perk_content.h"
#include "perks/perk_tree_builder.h"
#include "perks/perks_view.h"

namespace manifesto {

// `content` keeps the tree and must outlive the scene; `perks` are the cells' records, in order.
inline PerksView& BuildSmallPerkTree(SceneBuild& build, PerkContent& content, IdeologyType ideology,
                                     std::span<PerkItem> perks, std::size_t firstAdditional) {
  content.branches.clear();
  content.shared = {};
  PerkBranch* branch = nullptr;
  if (RulesOf(ideology).ownPerkBranch) {
    branch = &content.branches.emplace_back();
    branch->ideology = ideology;
  }
  for (std::size_t i = 0; i < perks.size(); ++i) {
    PerkTreeCell cell;
    cell.column = static_cast<int>(i);
    cell.perkData[static_cast<std::size_t>(ideology)] = &perks[i];
    PerkTreePart& part = !branch ? content.shared : i < firstAdditional ? branch->main : branch->additional;
    part.cells.push_back(cell);
  }
  return BuildPerkTree(build, content, {});
}

}  // namespace manifesto
