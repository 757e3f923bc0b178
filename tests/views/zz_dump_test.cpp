/*
 * Loads the texts and perks from the source tree's content directory and prints the perk
 * descriptions to standard output, in English and then Russian, grouped by ideology; it asserts
 * nothing.
 */
#include <gtest/gtest.h>
#include <iostream>
#include "game/content_errors.h"
#include "game/ideology_item.h"
#include "perks/perk_content.h"
#include "platform/localization.h"
#include "ui/views/perk_description.h"
namespace manifesto {
TEST(Dump, All) {
  Localization l; l.Load(std::string(MANIFESTO_SOURCE_DIR) + "/content");
  ContentErrors errors; PerkContent perks; LoadPerks(std::string(MANIFESTO_SOURCE_DIR) + "/content", perks, errors);
  for (const char* lang : {"en", "ru"}) {
    l.SetCurrentLanguage(lang);
    for (int i = 0; i < kIdeologyCount; ++i) { auto ide = static_cast<IdeologyType>(i);
      for (const PerkTreePart* part : perks.PartsOf(ide)) for (const auto& cell : part->cells) {
        // The ideology's number also indexes the cell's perks, and a null entry is skipped.
        const PerkItem* perk = cell.perkData[i]; if (!perk) continue;
        std::cout << lang << " " << perk->id << " [" << IdeologyTypeName(ide) << "] " << PerkDescriptionText(*perk, ide, l) << "\n";
      }}
  }
}
}
