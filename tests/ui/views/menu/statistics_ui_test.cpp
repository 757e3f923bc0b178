// The best scores: a card per ideology that keeps a score, "-" until the store knows one, and
// the store asked again every time the list opens.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/user_score_source.h"
#include "ui/views/menu/statistics_slot_ui.h"
#include "ui/views/menu/statistics_ui.h"
#include "ui/views/support/menu_screen_fixture.h"

namespace manifesto {
namespace {

// Checks the list of best scores against a store that answers from a map and counts its questions.
// The fixture makes one item per ideology and hands them to the list; a test may then attach the
// fake store, opens the panel and reads the cards by id. Entries are changed between two openings
// to show that nothing is kept from the first. An ideology missing from the map answers with no
// value, which is a different case from an entry whose score is 0.
class FakeScores final : public UserScoreSource {
 public:
  std::optional<UserScoreEntry> GetUserScore(IdeologyType ideology) override {
    ++asked;
    const auto found = entries.find(ideology);
    if (found == entries.end()) return std::nullopt;
    return found->second;
  }

  std::map<IdeologyType, UserScoreEntry> entries;
  int asked = 0;
};

// Walks the enum by number, so its values must run from 0 to kIdeologyCount - 1 without gaps.
std::vector<IdeologyItem> Ideologies() {
  std::vector<IdeologyItem> items;
  for (int type = 0; type < kIdeologyCount; ++type) {
    IdeologyItem item;
    item.ideologyType = static_cast<IdeologyType>(type);
    item.nameTerm = "Ideologies/" + std::string(IdeologyTypeName(item.ideologyType));
    items.push_back(item);
  }
  return items;
}

// Slot("Communism", "score") gives "scores/slot/Communism/score".
std::string Slot(std::string_view ideology, std::string_view part) {
  return "scores/slot/" + std::string(ideology) + "/" + std::string(part);
}

class StatisticsUITest : public MenuScreenFixture {
 protected:
  void Open() {
    statistics_.Open();
    Frame();
  }

  // Must stay declared above statistics_, whose initialiser already passes this vector on.
  std::vector<IdeologyItem> ideologies_ = Ideologies();
  StatisticsUI& statistics_ = engine_.scenes().Instantiate<StatisticsUI>(ideologies_);
};

TEST_F(StatisticsUITest, EveryCardShowsADashWhileTheStoreKnowsNoScore) {
  Open();
  ASSERT_EQ(statistics_.statisticsSlots().size(), 8u);
  // Looked up directly because the card must not exist at all, rather than be hidden.
  EXPECT_EQ(ui::FindWidget(engine_, "scores/slot/FreedomMode"), nullptr) << "Freedom mode keeps no score";
  for (const StatisticsSlotUI* slot : statistics_.statisticsSlots()) {
    const std::string_view name = IdeologyTypeName(slot->ideologyItem().ideologyType);
    EXPECT_EQ(TextOf(Slot(name, "ideology")).Term(), slot->ideologyItem().nameTerm);
    EXPECT_EQ(Shown(Slot(name, "name")), "-") << name;
    EXPECT_EQ(Shown(Slot(name, "score")), "-") << name;
  }
}

TEST_F(StatisticsUITest, OpeningShowsEachBestEntryAndAsksTheStoreAgainEveryTime) {
  FakeScores scores;
  scores.entries[IdeologyType::Communism] = {12345, "Red Dawn"};
  // Nine billion does not fit in 32 bits, so the score has to stay wide all the way to the text.
  // The empty name must turn into a dash.
  scores.entries[IdeologyType::Capitalism] = {9000000000, ""};
  // A new record's entry: no best reported yet.
  scores.entries[IdeologyType::Anarchy] = {0, "-"};
  // The list is given a pointer to this local store, so the store has to live through both
  // openings.
  statistics_.scoreSource = &scores;
  Open();
  EXPECT_EQ(Shown(Slot("Communism", "name")), "Red Dawn");
  EXPECT_EQ(Shown(Slot("Communism", "score")), "12345");
  EXPECT_EQ(Shown(Slot("Capitalism", "name")), "-") << "no custom name was given";
  EXPECT_EQ(Shown(Slot("Capitalism", "score")), "9000000000");
  // Pacifism has no entry, while Anarchy below has one with score 0; both must read as a dash.
  EXPECT_EQ(Shown(Slot("Pacifism", "score")), "-");
  EXPECT_EQ(Shown(Slot("Anarchy", "score")), "-");

  // The number of questions one opening costs. The second opening must cost the same again, hence
  // twice this value below.
  const int asked = scores.asked;
  scores.entries[IdeologyType::Communism] = {20000, "Red Dusk"};
  ASSERT_TRUE(Click("scores/back"));
  EXPECT_FALSE(Visible("scores/panel"));
  Open();
  EXPECT_EQ(scores.asked, 2 * asked);
  EXPECT_EQ(Shown(Slot("Communism", "name")), "Red Dusk");
  EXPECT_EQ(Shown(Slot("Communism", "score")), "20000");
}

}  // namespace
}  // namespace manifesto
