// A perk's description says what its effect data does, with the shipped phrases of each language:
// a change of balance changes the text, and each language writes its own decimal separator.
#include "ui/views/popups/perk_description.h"

#include <gtest/gtest.h>

#include <string>

#include "perks/perk_category.h"
#include "perks/perk_item.h"

namespace manifesto {
namespace {

// Builds perks by hand and compares the sentence made from their effect data with the phrases
// loaded from the content folder. Each test picks an ideology and a language, because the same
// entry is worded differently by both. The perks start with the entries a test names and zeros
// elsewhere, so the text should mention only those, plus any filter, requirement, exclusion or
// category effect set on the perk. Rewording the shipped phrases means changing the expected
// strings here.
class PerkDescriptionTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running without any phrases.
  void SetUp() override { ASSERT_TRUE(localization_.Load(MANIFESTO_SOURCE_DIR "/content")); }

  // Pads the list to 15 entries, so {0, 0.06f} sets entry 1 and leaves the rest at zero. A longer
  // list would be cut to 15.
  static PerkItem Perk(int id, std::vector<float> effect) {
    PerkItem perk;
    perk.id = id;
    effect.resize(15, 0.0f);
    perk.effect = std::move(effect);
    return perk;
  }

  // The language is set on every call, so one test can ask for English and then Russian.
  std::string Effects(const PerkItem &perk, IdeologyType ideology, const char *language) {
    localization_.SetCurrentLanguage(language);
    return PerkEffectsText(perk, ideology, localization_);
  }

  Localization localization_;
};

TEST_F(PerkDescriptionTest, TheNumbersFollowTheEffectData) {
  PerkItem perk = Perk(1126, {0, 0.06f});
  EXPECT_EQ(Effects(perk, IdeologyType::Imperialism, "en"), "Appeal +6%.");
  perk.effect[1] = 0.04f;
  // Entry 9 is an amount per second and is shown as it stands, 0.15. The shares in entries 1 and 4
  // are shown as percentages: 0.04 as +4%, -0.1 as 10% slower.
  perk.effect[9] = 0.15f;
  perk.effect[4] = -0.1f;
  EXPECT_EQ(Effects(perk, IdeologyType::Imperialism, "en"),
            "Appeal +4%, reaction grows 10% slower, +0.15 coins a second.");
  EXPECT_EQ(Effects(perk, IdeologyType::Imperialism, "ru"),
            "Притягательность +4%, реакция растёт на 10% медленнее, +0,15 "
            "монеты в секунду.");
}

TEST_F(PerkDescriptionTest, AnIdeologyNamesItsOwnStatistics) {
  // Entries 2 and 3 are the same for both ideologies below; only the names of the statistics
  // change.
  const PerkItem perk = Perk(1153, {0, 0, 0.04f, -0.08f});
  EXPECT_EQ(Effects(perk, IdeologyType::Capitalism, "en"), "Income +4%, depression -8% of its limit.");
  EXPECT_EQ(Effects(perk, IdeologyType::Militarism, "en"), "Community +4%, discontent -8% of its limit.");
}

TEST_F(PerkDescriptionTest, AFilteredPerkReachesOnlyItsNationsAndKeepsItsCategorysNotoriety) {
  PerkCategory elections;
  elections.category = PerkCategory::Category::Elections;
  // The last value is entry 10, a notoriety of 2, which must not appear in the text.
  PerkItem perk = Perk(1526, {0, 0.15f, 0, 0, 0, 0, 0, 0, 0, 0, 2});
  perk.category = &elections;
  perk.contryWealthFilter = CountryWealthFilter::Rich;
  // The entry of notoriety is not applied by a filtered purchase; the category's is.
  EXPECT_EQ(Effects(perk, IdeologyType::Libertarianism, "en"), "Rich nations only: appeal +15% there. Notoriety -1.");
}

TEST_F(PerkDescriptionTest, WorldDependentPerksSayBothCases) {
  // Entry 7 separates the two cases: 0.2 gives +20% before, and 0.2 × 1.5 gives +30% once the
  // world is won.
  const PerkItem perk = Perk(1124, {0, 0.2f, 0, 0, 0, 0, 0, 0.5f});
  const std::string text = Effects(perk, IdeologyType::FreedomMode, "en");
  EXPECT_EQ(text.find("Until the whole world is yours: appeal +20%"), 0u) << text;
  EXPECT_NE(text.find("Once it is: appeal +30%"), std::string::npos) << text;
}

TEST_F(PerkDescriptionTest, ExclusionsAndRequirementsNameTheOtherPerk) {
  PerkItem perk = Perk(1325, {0.12f});
  // The data holds only the other perk's id; its name in the text comes from the phrases of the
  // current language.
  perk.exclusionPerks = {1326};
  perk.firstNationCompletedIsRequired = true;
  EXPECT_EQ(Effects(perk, IdeologyType::Communism, "en"),
            "Propaganda +12%. Needs a converted nation. Cannot be combined "
            "with Popular Front.");
  EXPECT_EQ(Effects(perk, IdeologyType::Communism, "ru"),
            "Пропаганда +12%. Нужна обращённая страна. Несовместимо с "
            "улучшением «Народный фронт».");
}

}  // namespace
}  // namespace manifesto
