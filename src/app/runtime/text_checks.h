// The checks of the texts themselves: names inserted into texts, placeholders, the glossary's
// forbidden variants and figures written into perk flavour lines.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "game/content_errors.h"
#include "nations/nation_item.h"
#include "platform/localization.h"

namespace manifesto {

struct NewsContent;

// The terms every name placeholder can be filled with.
struct NameValues {
  std::vector<std::string> nations;
  std::vector<std::string> perks;
  std::vector<std::string> ideologies;
  std::vector<std::string> difficulties;
};

// Fills every text that inserts a name with every value it can take, in every language, and
// reports what the language's insertion rules ("Insertion/…" terms) reject: a form the language
// lacks for a value, a name that needs its article ("Insertion/ArticleForm") inserted without it, a
// bare name outside a heading ("{[NAME]}: …") or a quote after one of "Insertion/QuotedNameNouns"
// ("Insertion/BareNamesOnlyAsHeading"), "'s" after a name ending in s, or a placeholder left over.
// A translation must carry the placeholders of its term's English text, no fewer and no more; the
// placeholders that are not names (numbers, what the player typed) are filled with a sample.
void CheckNameInsertion(const Localization& localization, const NameValues& values, ContentErrors& errors);

// A news whose text names a bought perk must wait for one: its rules need
// AMMOUNT_OF_PURCHASED_PERKS above 0.
void CheckNamedPerkRules(const Localization& localization, const NewsContent& news, ContentErrors& errors);

// A news whose text speaks of a coast (a word of the language's "Insertion/CoastWords") and names
// one nation must never name a landlocked one: it needs `coastalNationsOnly` or a filter that
// leaves them out.
void CheckCoastalNews(const Localization& localization, const NewsContent& news, const std::vector<NationItem>& nations,
                      ContentErrors& errors);

// content/i18n/glossary.<code>.json: one entry per concept, {"term", "forbidden": [variants]}.
// Each text that uses a forbidden variant is written to `warnings`; returns their count.
int CheckGlossary(const std::string& contentDir, const Localization& localization, ContentErrors& errors,
                  std::ostream& warnings);

// A perk's flavour line holds no figure: the numbers come from its effect data.
void CheckPerkFlavourLines(const Localization& localization, const std::vector<int>& perkIds, ContentErrors& errors);

}  // namespace manifesto
