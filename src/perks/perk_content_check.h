// The perk part of the content check: what the loader cannot see in one record alone.
#pragma once

#include <iosfwd>
#include <set>
#include <string>

namespace manifesto {

class ContentErrors;
struct PerkContent;

// Per ideology's tree: every id a perk requires or is excluded by is in that tree, exclusions are
// mutual, requirements do not go round in a circle, no perk is placed twice; no two cells of a
// part share a place on the grid; the perks the game names by id are where it looks for them;
// every record is in some tree. Each error names the file and the perk id.
void CheckPerkContent(const PerkContent& content, ContentErrors& errors);

// The localization terms of every perk: name, description and, for special ones, the popup text.
void CollectPerkTerms(const PerkContent& content, std::set<std::string>& terms);

// The counts the check prints: records, and perks per ideology's tree.
void PrintPerkCounts(const PerkContent& content, std::ostream& out);

}  // namespace manifesto
