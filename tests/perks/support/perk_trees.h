// Perk trees for perk tests: one written by the test, or the shipped ones.
#pragma once

#include <string>

#include "game/ideology_item.h"
#include "perks/perk_content.h"

namespace manifesto {

// A perk tree written by a test: records placed in the tree of one ideology or several.
class TestTree {
 public:
  TestTree();

  // A record with a 12-entry effect, category Propaganda and price 10, in no tree yet.
  PerkItem& Add(int id);
  // Places the perk in a new cell of the ideology's tree (a classic ideology's main or, with
  // `part` "additional" or "war", another part; the shared tree for the other four).
  PerkItem& Place(PerkItem& perk, IdeologyType ideology, const std::string& part = "main");
  // Add and Place.
  PerkItem& Perk(int id, IdeologyType ideology = IdeologyType::Communism);

  const PerkCategory* Category(PerkCategory::Category category) const {
    return &content.categories[static_cast<std::size_t>(category)];
  }

  PerkContent content;

 private:
  PerkTreePart& PartOf(IdeologyType ideology, const std::string& part);
};

// The perk records and trees under content/perks/; the test fails on any loading error.
PerkContent ShippedPerks();

}  // namespace manifesto
