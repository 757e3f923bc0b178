/*
 * Builds perk trees in memory for tests and loads the shipped ones from disk. The constructor lays
 * out the categories, one branch per listed ideology and the shared part; Add then creates a
 * record and Place hangs it in a new cell of the part that PartOf picks. Cells point at records
 * and records at categories, so the content must stay in place while they are used.
 */
#include "perks/support/perk_trees.h"

#include <gtest/gtest.h>

#include "game/content_errors.h"
#include "game/ideology_rules.h"

namespace manifesto {

TestTree::TestTree() {
  content.categories.resize(kPerkCategoryCount);
  for (std::size_t i = 0; i < content.categories.size(); ++i) {
    content.categories[i].category = static_cast<PerkCategory::Category>(i);
  }
  for (IdeologyType ideology : {IdeologyType::Ecologism, IdeologyType::Communism, IdeologyType::Imperialism,
                                IdeologyType::Anarchy, IdeologyType::Libertarianism}) {
    PerkBranch& branch = content.branches.emplace_back();
    branch.ideology = ideology;
    branch.main.name = "main";
    branch.additional.name = "additional";
    branch.war.name = "war";
  }
  content.shared.name = "nodes";
}

PerkItem& TestTree::Add(int id) {
  AuthoredPerk& authored = content.perks.emplace_back();
  authored.file = "test";
  authored.item.id = id;
  authored.item.price = 10;
  authored.item.category = Category(PerkCategory::Category::Propaganda);
  return authored.item;
}

PerkTreePart& TestTree::PartOf(IdeologyType ideology, const std::string& part) {
  if (!RulesOf(ideology).ownPerkBranch) return content.shared;
  for (PerkBranch& branch : content.branches) {
    if (branch.ideology != ideology) continue;
    if (part == "additional") return branch.additional;
    if (part == "war") return branch.war;
    // Any other part name, a misspelt one included, lands in the main part.
    return branch.main;
  }
  return content.shared;
}

PerkItem& TestTree::Place(PerkItem& perk, IdeologyType ideology, const std::string& part) {
  PerkTreePart& target = PartOf(ideology, part);
  PerkTreeCell& cell = target.cells.emplace_back();
  // Counted after the cell is added, so a part's first cell gets column 1, the second column 2.
  cell.column = static_cast<int>(target.cells.size());
  cell.perkData[static_cast<std::size_t>(ideology)] = &perk;
  return perk;
}

PerkItem& TestTree::Perk(int id, IdeologyType ideology) { return Place(Add(id), ideology); }

PerkContent ShippedPerks() {
  PerkContent content;
  ContentErrors errors;
  LoadPerks(std::string(MANIFESTO_SOURCE_DIR) + "/content", content, errors);
  // Not fatal: the content is returned even after errors.
  EXPECT_TRUE(errors.Empty()) << "the shipped perks have errors";
  return content;
}

}  // namespace manifesto
