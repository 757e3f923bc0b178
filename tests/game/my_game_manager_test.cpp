// The game manager: start-up from stored progress, victories, the wipe, starting a level, gifts.
#include "game/my_game_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/stored_keys.h"
#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/memory_preferences.h"
#include "platform/preferences.h"

namespace manifesto {
namespace {

// Flattens each event into one line, such as "level_up level=Capitalism", so tests can compare
// whole event lists. The lines go to a vector owned by the fixture, because the recorder itself is
// handed over to the engine.
class RecordingAnalytics final : public Analytics {
 public:
  explicit RecordingAnalytics(std::vector<std::string>& events) : events_(events) {}
  void LogEvent(std::string_view name, std::span<const AnalyticsParameter> parameters) override {
    std::string line(name);
    for (const auto& parameter : parameters) line += " " + std::string(parameter.name) + "=" + std::string(parameter.value);
    events_.push_back(line);
  }

 private:
  std::vector<std::string>& events_;
};

// Runs a real manager on an in-memory store and three stub scenes. `events_` is declared before
// `engine_`, so it is destroyed after the recorder that refers to it. `preferences_` and
// `manager_` are plain pointers into what the engine owns: after `engine_.reset()` they dangle
// until the next Boot.
class GameManagerTest : public ::testing::Test {
 protected:
  // The values are stored before the start-up scene creates the manager, since it reads its
  // progress as it starts. A value set after Boot tests a running manager instead.
  void Boot(const std::vector<std::pair<std::string, std::string>>& strings = {},
            const std::vector<std::pair<std::string, int>>& ints = {}) {
    auto preferences = std::make_unique<MemoryPreferences>();
    for (const auto& [key, value] : strings) preferences->SetString(key, value);
    for (const auto& [key, value] : ints) preferences->SetInt(key, value);
    // Taken before the move below, which leaves the local pointer null.
    preferences_ = preferences.get();
    EngineServices services;
    services.preferences = std::move(preferences);
    services.analytics = std::make_unique<RecordingAnalytics>(events_);
    engine_ = std::make_unique<Engine>(EngineOptions{.seed = 7, .fixedStep = true, .draw = false}, std::move(services));
    engine_->scenes().Register(kStartupScene, [](SceneBuild& build) {
      auto& manager = build.Create<MyGameManager>();
      // Items are added in the order of the enum, so an item's position equals its type's number;
      // tests rely on this when they expect `ideologyItems[5]` to be Ecologism.
      for (int i = 0; i < kIdeologyCount; ++i) {
        const auto type = static_cast<IdeologyType>(i);
        manager.ideologyItems.push_back({type, 0, "Ideologies/" + std::string(IdeologyTypeName(type)), "", ""});
      }
      manager.bonusItems = {BonusItem{}, BonusItem{}, BonusItem{}};
    });
    engine_->scenes().Register(kMenuScene, [](SceneBuild& build) {
      // The empty steps give the menu's load several parts, without building a menu.
      for (int i = 0; i < 4; ++i) build.AddStep([] {});
    });
    engine_->scenes().Register(kLevelScene, [](SceneBuild&) {});
    engine_->scenes().LoadScene(kStartupScene);
    manager_ = MyGameManager::Instance();
    // A failed ASSERT returns from Boot only; the calling test goes on.
    ASSERT_NE(manager_, nullptr);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine_->RunFrame(Clock::kFixedStep);
  }

  std::array<int, kIdeologyCount> States() const { return manager_->IdeologiesData().ideologiesState; }

  std::vector<std::string> events_;
  std::unique_ptr<Engine> engine_;
  MemoryPreferences* preferences_ = nullptr;
  MyGameManager* manager_ = nullptr;
};

// State 1 means unlocked but not won. The stored text is compared literally, so a change to the
// record's format shows up here.
TEST_F(GameManagerTest, FirstLaunchUnlocksEveryIdeologyAndStoresTheRecord) {
  Boot();
  EXPECT_EQ(States(), (std::array<int, kIdeologyCount>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
  EXPECT_EQ(manager_->Ideology().ideologyType, IdeologyType::Communism);
  EXPECT_EQ(preferences_->GetString("IdeologiesData"), R"({"ideologiesState":[1,1,1,1,1,1,1,1,1]})");
  EXPECT_EQ(manager_->PrevIdeology(), nullptr);
  EXPECT_FALSE(manager_->FreedomModeData().has_value());
}

// States 2 to 4 are wins and stay as stored, while 0 and 1 both read as 1. The stored indexes 8
// and 3 must come back as Capitalism and Libertarianism.
TEST_F(GameManagerTest, StoredProgressKeepsOnlyWonStates) {
  Boot({{"IdeologiesData", R"({"ideologiesState":[0,2,3,4,0,1,0,0,2]})"}}, {{"IdeologyIndex", 8}, {"PrevIdeologyIndex", 3}});
  EXPECT_EQ(States(), (std::array<int, kIdeologyCount>{1, 2, 3, 4, 1, 1, 1, 1, 2}));
  EXPECT_EQ(manager_->Ideology().ideologyType, IdeologyType::Capitalism);
  ASSERT_NE(manager_->PrevIdeology(), nullptr);
  EXPECT_EQ(manager_->PrevIdeology()->ideologyType, IdeologyType::Libertarianism);
}

TEST_F(GameManagerTest, BadStoredValuesReadAsDefaults) {
  struct Case {
    std::string progress;
    int ideologyIndex;
  };
  // Each progress text is broken in its own way: no JSON, too few states, a wrong type. The short
  // list is dropped whole, so its two wins do not survive. The indexes lie far above, below and
  // just past the nine valid ones.
  for (const Case& bad : {Case{"not json", 42}, Case{R"({"ideologiesState":[2,2]})", -3},
                          Case{R"({"ideologiesState":"x"})", 9}}) {
    SCOPED_TRACE(bad.progress);
    Boot({{"IdeologiesData", bad.progress}}, {{"IdeologyIndex", bad.ideologyIndex}});
    EXPECT_EQ(States(), (std::array<int, kIdeologyCount>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(manager_->Ideology().ideologyType, IdeologyType::Communism);
    // Boot builds the new engine before it replaces the old one, so without this reset two would
    // be alive at once.
    engine_.reset();
  }
}

TEST_F(GameManagerTest, StoredValuesBeyondWhatTheMenuCanShowReadAsNothingOrAreCut) {
  // A previous ideology beyond the list is no previous level, not a false "Communism has won".
  for (const int previous : {9, 99}) {
    // With nine ideologies 0 to 8 are valid, so 9 is the first index out of range.
    Boot({}, {{"PrevIdeologyIndex", previous}});
    EXPECT_EQ(manager_->PrevIdeology(), nullptr) << previous;
    engine_.reset();
  }
  // A megabyte of name would be drawn every frame; the name field takes 24 characters.
  Boot({{"IdeologyCustomName", std::string(1 << 20, 'x') + "\xD0\x96"}});
  EXPECT_EQ(manager_->IdeologyCustomName(), std::string(24, 'x'));
  engine_.reset();
  // The limit counts characters, not bytes: 23 letters and one two-byte character make 24
  // characters in 25 bytes. The second two-byte character is dropped whole, and the first is not
  // split.
  Boot({{"IdeologyCustomName", std::string(23, 'x') + "\xD0\x96\xD0\x96"}});
  EXPECT_EQ(manager_->IdeologyCustomName(), std::string(23, 'x') + "\xD0\x96");
}

// Easy, Normal and Hard wins store the states 2, 3 and 4. The announcement depends on the state
// before the win, so only the first of these four victories logs an event and sets the previous
// ideology.
TEST_F(GameManagerTest, VictoryRecordsTheDifficultyAndAnnouncesFirstWins) {
  Boot();
  manager_->SelectIdeology(IdeologyType::Capitalism);
  manager_->SetDifficult(GameDifficult::Easy);
  manager_->Victory();
  EXPECT_EQ(States()[8], 2);
  ASSERT_NE(manager_->PrevIdeology(), nullptr);
  EXPECT_EQ(manager_->PrevIdeology()->ideologyType, IdeologyType::Capitalism);
  EXPECT_EQ(preferences_->GetInt("PrevIdeologyIndex"), 8);
  EXPECT_EQ(preferences_->GetInt("PrevDifficultIndex"), 0);

  // The -1 acts as a marker: had the repeated win been announced, the key would hold 8 again.
  preferences_->SetInt("PrevIdeologyIndex", -1);
  manager_->Victory();  // the same win again is not announced again
  EXPECT_EQ(preferences_->GetInt("PrevIdeologyIndex"), -1);

  manager_->SetDifficult(GameDifficult::Hard);
  manager_->Victory();
  EXPECT_EQ(States()[8], 4);
  manager_->SetDifficult(GameDifficult::Normal);
  manager_->Victory();
  EXPECT_EQ(States()[8], 3);  // a later, lower win replaces the higher state
  EXPECT_EQ(preferences_->GetInt("PrevIdeologyIndex"), -1);
  EXPECT_EQ(events_, std::vector<std::string>{"level_up level=Capitalism"});
  EXPECT_EQ(preferences_->GetString("IdeologiesData"), R"({"ideologiesState":[1,1,1,1,1,1,1,1,3]})");
}

// A Pacifism win stores its state but logs no event. Freedom mode is the reverse: its state stays
// 1, so each win counts as a first one and logs again.
TEST_F(GameManagerTest, PacifismAndFreedomModeWins) {
  Boot();
  manager_->SelectIdeology(IdeologyType::Pacifism);
  manager_->SetDifficult(GameDifficult::Hard);
  manager_->Victory();
  EXPECT_EQ(States()[7], 4);
  EXPECT_TRUE(events_.empty());

  manager_->SelectIdeology(IdeologyType::FreedomMode);
  for (GameDifficult difficult : {GameDifficult::Easy, GameDifficult::Hard}) {
    manager_->SetDifficult(difficult);
    manager_->Victory();
  }
  EXPECT_EQ(States()[4], 1);
  EXPECT_EQ(events_, (std::vector<std::string>{"level_up level=FreedomMode", "level_up level=FreedomMode"}));
}

TEST_F(GameManagerTest, TheWipeKeepsProfileKeysAndDeletesLevelKeys) {
  Boot({{"RewarderAdsStartTime", "1700000000"}, {"NationData_US", "{}"}, {"IdeologyCustomName", "Mine"}},
       {{"Tutorial", 1}, {"LanguageIndex", 0}, {"RewarderAdsCount", 3}, {"ResumeGame", 1}, {"SlotData_1001", 2}});
  // Boot seeds strings and integers only, so the float is set here.
  preferences_->SetFloat("Money", 900);
  // Start-up may already have saved, so the test compares with the count just before the wipe.
  const int savesBefore = preferences_->SaveCount();
  manager_->ResetLevelData();
  EXPECT_GT(preferences_->SaveCount(), savesBefore);
  // This loop covers the names listed in the key table; the suffixed keys of a single nation or
  // slot get their own checks after it.
  for (const StoredKey& key : kStoredKeys) {
    if (key.family != KeyFamily::Level) continue;
    EXPECT_FALSE(preferences_->HasKey(key.name)) << key.name;
  }
  EXPECT_FALSE(preferences_->HasKey("NationData_US"));
  EXPECT_FALSE(preferences_->HasKey("SlotData_1001"));
  EXPECT_EQ(preferences_->GetInt("Tutorial"), 1);
  EXPECT_EQ(preferences_->GetInt("RewarderAdsCount"), 3);
  EXPECT_EQ(preferences_->GetString("RewarderAdsStartTime"), "1700000000");
  EXPECT_TRUE(preferences_->HasKey("MusicVolume"));
  // The default of -1 differs from the expected 0, so a missing key cannot pass for a stored zero.
  EXPECT_FLOAT_EQ(preferences_->GetFloat("MusicVolume", -1), 0.0f);
  EXPECT_EQ(preferences_->GetInt("PrevIdeologyIndex"), -1);
  EXPECT_EQ(preferences_->GetInt("PrevDifficultIndex"), -1);
  EXPECT_EQ(preferences_->GetInt("FirstEnter"), 1);
  // An empty text alone could also mean a missing key, hence the separate check that the key
  // exists.
  EXPECT_TRUE(preferences_->HasKey("FreedomModeData"));
  EXPECT_EQ(preferences_->GetString("FreedomModeData"), "");
  // Profile keys must exist after the wipe even where this test never seeded them.
  for (const StoredKey& key : kStoredKeys) {
    if (key.family == KeyFamily::Profile) {
      EXPECT_TRUE(preferences_->HasKey(key.name)) << key.name;
    }
  }
}

// Without a custom name, StartGame stores the ideology's own name; a name set by the player is
// kept on the next start. Starting also clears the previous ideology, here from 2 to -1.
TEST_F(GameManagerTest, StartGameNamesTheIdeologyStoresTheDifficultyAndLoadsTheLevel) {
  Boot({}, {{"PrevIdeologyIndex", 2}});
  manager_->SelectIdeology(IdeologyType::Anarchy);
  manager_->SetDifficult(GameDifficult::Normal);
  manager_->StartGame();
  EXPECT_EQ(preferences_->GetString("IdeologyCustomName"), "Ideologies/Anarchy");  // no translation loaded
  EXPECT_EQ(preferences_->GetInt("PrevIdeologyIndex"), -1);
  EXPECT_EQ(manager_->PrevIdeology(), nullptr);
  EXPECT_EQ(preferences_->GetInt("Difficult"), 1);
  EXPECT_EQ(preferences_->GetInt("IdeologyIndex"), 2);
  // No frame runs in between, so StartGame must have loaded the level by the time it returns.
  EXPECT_EQ(engine_->scenes().ActiveSceneIndex(), kLevelScene);

  manager_->SetIdeologyCustomName("Free Folk");
  manager_->StartGame();
  EXPECT_EQ(preferences_->GetString("IdeologyCustomName"), "Free Folk");
}

// Freedom mode needs both the selection and its settings; selecting it alone is not enough. War
// mode then follows the settings' switch. Militarism ends with war mode off although the settings
// were given earlier, so they do not switch it on for every ideology.
TEST_F(GameManagerTest, WarModeAndFreedomModeTests) {
  Boot();
  manager_->SelectIdeology(IdeologyType::FreedomMode);
  EXPECT_FALSE(manager_->IsFreedomMode());
  EXPECT_FALSE(manager_->WarMode());
  manager_->SetFreedomModeData(FreedomModeData{10, 1, "#FF0000FF", true, 5000});
  EXPECT_TRUE(manager_->IsFreedomMode());
  EXPECT_TRUE(manager_->WarMode());
  manager_->SelectIdeology(IdeologyType::Pacifism);
  EXPECT_TRUE(manager_->WarMode());
  EXPECT_EQ(manager_->Ideology().ideologyType, IdeologyType::Pacifism);
  manager_->SelectIdeology(IdeologyType::Militarism);
  EXPECT_FALSE(manager_->WarMode());
}

TEST_F(GameManagerTest, SelectingRaisesTheEventAndStoresTheIndex) {
  Boot();
  int raised = 0;
  manager_->onIdeologySelected.Add([&] { ++raised; });
  manager_->SelectIdeology(manager_->ideologyItems[5]);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(preferences_->GetInt("IdeologyIndex"), 5);
  EXPECT_EQ(manager_->Ideology().ideologyType, IdeologyType::Ecologism);
}

// Rewards point into `bonusItems` rather than holding copies, so the test checks that each address
// lies inside the list. Growing that vector could leave earlier rewards dangling.
TEST_F(GameManagerTest, RandomBonusRewardDrawsOneItemPerEntry) {
  Boot();
  const auto rewards = manager_->GetRandomBonusReward();
  ASSERT_EQ(rewards.size(), 2u);
  for (const auto& reward : rewards) {
    EXPECT_EQ(reward.count, 1);
    EXPECT_GE(reward.item, manager_->bonusItems.data());
    EXPECT_LT(reward.item, manager_->bonusItems.data() + manager_->bonusItems.size());
  }
}

TEST_F(GameManagerTest, LoadingScreenFillsOverTheAsynchronousLoadThenHides) {
  Boot();
  EXPECT_TRUE(manager_->LoadingScreenShown());
  float previous = 0;
  int frames = 0;
  // The frame limit turns a load that never finishes into a failed check instead of an endless
  // loop.
  while (manager_->LoadingScreenShown() && frames < 2000) {
    Frames(1);
    ++frames;
    // Asked again after the frame, because hiding the screen resets the fill to 0, which would
    // break the rule that it never falls. `previous` thus keeps the last fill shown, which must
    // have reached 1.
    if (manager_->LoadingScreenShown()) {
      EXPECT_GE(manager_->LoadingProgressFill(), previous);
      previous = manager_->LoadingProgressFill();
    }
  }
  EXPECT_FALSE(manager_->LoadingScreenShown());
  EXPECT_FLOAT_EQ(manager_->LoadingProgressFill(), 0.0f);
  EXPECT_FLOAT_EQ(previous, 1.0f);
  EXPECT_EQ(engine_->scenes().ActiveSceneIndex(), kMenuScene);
  EXPECT_EQ(MyGameManager::Instance(), manager_);  // it survived the load
}

TEST_F(GameManagerTest, ASecondManagerDestroysItself) {
  Boot();
  auto& second = engine_->scenes().Instantiate<MyGameManager>();
  // The second manager is marked destroyed as soon as it is created; the frame that follows gives
  // the engine the chance to remove it, and the first must still be the instance afterwards.
  EXPECT_TRUE(second.IsDestroyed());
  Frames(1);
  EXPECT_EQ(MyGameManager::Instance(), manager_);
}

}  // namespace
}  // namespace manifesto
