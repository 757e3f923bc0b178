// The authored perk records and trees of content/perks/, loaded once per run and shared by every
// level of it.
#pragma once

#include <array>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "game/ideology_item.h"
#include "perks/perk_category.h"
#include "perks/perk_item.h"

namespace manifesto {

class ContentErrors;

inline constexpr std::string_view kPerkCategoriesFile = "perks/categories.json";
// The tree shared by Freedom mode, Militarism, Pacifism and Capitalism.
inline constexpr std::string_view kSharedPerkTreeFile = "perks/shared.json";

// A perk record with the file that defines it, for error messages.
struct AuthoredPerk {
  PerkItem item;
  std::string file;
};

// A node of an authored tree: its cell on the hexagon grid and its perk for each ideology.
struct PerkTreeCell {
  int column = 0;
  int row = 0;
  std::array<PerkItem*, kIdeologyCount> perkData{};
};

// A part of a tree shown on its own: a classic branch's main, additional or war part, or the
// shared tree.
struct PerkTreePart {
  std::string file;
  std::string name;
  std::vector<PerkTreeCell> cells;
};

struct PerkBranch {
  IdeologyType ideology = IdeologyType::Communism;
  PerkTreePart main;
  PerkTreePart additional;
  // Imperialism only.
  PerkTreePart war;
};

// Moving keeps every record where it is; a copy would point into the original, so there is none.
struct PerkContent {
  PerkContent() = default;
  PerkContent(PerkContent&&) = default;
  PerkContent& operator=(PerkContent&&) = default;
  PerkContent(const PerkContent&) = delete;
  PerkContent& operator=(const PerkContent&) = delete;

  // One per category value, in value order. Deques, so that perks, trees and slots can point at
  // the records.
  std::deque<PerkCategory> categories;
  std::deque<AuthoredPerk> perks;
  // One per classic ideology.
  std::vector<PerkBranch> branches;
  PerkTreePart shared;

  PerkItem* Find(int id);
  const AuthoredPerk* FindAuthored(int id) const;
  // The parts whose cells make the tree of `ideology`.
  std::vector<const PerkTreePart*> PartsOf(IdeologyType ideology) const;
};

// Fills `content` from the perk files under `contentDir`, reporting every authoring error with
// file and perk id. A record that cannot be read is left out of its tree; a bad field keeps its
// default (an effect vector is padded with zeros to 12 entries or cut to 15).
void LoadPerks(const std::string& contentDir, PerkContent& content, ContentErrors& errors);

}  // namespace manifesto
