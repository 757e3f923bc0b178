// A nation's stored record: its JSON and key, fresh records by ideology, reading a resumed
// level's record, ignoring records during the tutorial, bad stored text, and no writes while paused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "level/level_manager.h"
#include "nations/nation.h"
#include "nations/nation_data.h"
#include "platform/preferences.h"
#include "platform/record_json.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// Sets the values a fresh US record would not have, such as followers, deaths and a shown marker.
// resistanced and addPropaganda keep their defaults, which lets the JSON test show that default
// members are written too.
NationData StoredUS() {
  NationData data;
  data.infected = true;
  data.isRich = true;
  data.completedSpriteShowed = true;
  data.followers = 1200;
  data.followersDead = 3;
  data.unfollowersDead = 4;
  data.ideologyModifier = 0.8f;
  data.randomProbabilityValue = -0.05f;
  data.addAppeal = 0.1f;
  return data;
}

TEST(NationDataTest, JsonMembersInDeclarationOrder) {
  // Compares the exact text, so reordering or renaming a member breaks it. Floats appear in short
  // form: 0.8f is written as 0.8, not with the digits of its nearest binary value.
  EXPECT_EQ(ToJson(StoredUS()),
            "{\"infected\":true,\"resistanced\":false,\"isRich\":true,\"completedSpriteShowed\":true,"
            "\"followers\":1200,\"followersDead\":3,\"unfollowersDead\":4,\"ideologyModifier\":0.8,"
            "\"randomProbabilityValue\":-0.05,\"addPropaganda\":0,\"addAppeal\":0.1}");
}

TEST(NationRecordTest, FreshRecordIsStoredUnderTheNationsKey) {
  LevelFixture world({.nations = AuthoredNations(), .pools = false});
  Nation& us = world.nation(NationId::US);
  EXPECT_EQ(us.saveDataName, "NationData_US");
  // The test never calls SaveData, so the record must have been written while the level was set
  // up.
  EXPECT_EQ(world.engine().preferences().GetString("NationData_US"), ToJson(us.nationData));
  EXPECT_EQ(world.nation(NationId::WA).saveDataName, "NationData_WA");
}

TEST(NationRecordTest, FreshRecordUnderAClassicIdeology) {
  LevelFixture world({.nations = AuthoredNations(), .pools = false});
  for (Nation* nation : world.nations()) {
    const NationData& data = nation->nationData;
    SCOPED_TRACE(nation->saveDataName);
    EXPECT_FALSE(data.infected);
    EXPECT_EQ(data.followers, 0);
    EXPECT_EQ(data.isRich, nation->NationItem().rich);
    // The offset is drawn at random, so only its range can be checked: 0.2 either way here, half
    // of that under Ecologism.
    EXPECT_GE(data.randomProbabilityValue, -0.2f);
    EXPECT_LE(data.randomProbabilityValue, 0.2f);
    // Communism favours the poor.
    EXPECT_FLOAT_EQ(data.ideologyModifier, data.isRich ? 0.8f : 1.0f);
  }
}

TEST(NationRecordTest, FreshRecordUnderMilitarismIsFullyWon) {
  LevelFixture world({.ideology = IdeologyType::Militarism, .nations = AuthoredNations(), .pools = false});
  for (Nation* nation : world.nations()) {
    SCOPED_TRACE(nation->saveDataName);
    // Under Militarism nations start reached, with their whole population as followers, so the
    // routine tests for that ideology need no Infect call.
    EXPECT_TRUE(nation->nationData.infected);
    EXPECT_EQ(nation->nationData.followers, nation->NationItem().population);
    EXPECT_FLOAT_EQ(nation->nationData.ideologyModifier, 0.8f);
  }
}

TEST(NationRecordTest, FreshRecordUnderEcologismHasANarrowerOffset) {
  LevelFixture world({.ideology = IdeologyType::Ecologism, .nations = AuthoredNations(), .pools = false});
  for (Nation* nation : world.nations()) {
    EXPECT_GE(nation->nationData.randomProbabilityValue, -0.1f);
    EXPECT_LE(nation->nationData.randomProbabilityValue, 0.1f);
    // Rich and poor nations get the same 0.2, unlike under Communism, where wealth changes the
    // modifier.
    EXPECT_FLOAT_EQ(nation->nationData.ideologyModifier, 0.2f);
  }
}

TEST(NationRecordTest, ResumedLevelReadsTheStoredRecord) {
  LevelFixture world({.storedNations = {{NationId::US, StoredUS()}}, .nations = AuthoredNations(), .pools = false});
  // Comparing the JSON covers every written member in one check.
  EXPECT_EQ(ToJson(world.nation(NationId::US).nationData), ToJson(StoredUS()));
  // Nations without a stored record start fresh.
  EXPECT_FALSE(world.nation(NationId::CA).nationData.infected);
}

TEST(NationRecordTest, RecordsAreIgnoredUntilTheTutorialIsDone) {
  LevelFixture world({.tutorialDone = false,
                      .storedNations = {{NationId::US, StoredUS()}},
                      .nations = AuthoredNations(),
                      .pools = false});
  const NationData& data = world.nation(NationId::US).nationData;
  EXPECT_FALSE(data.infected);
  EXPECT_EQ(data.followers, 0);
  // The stored record is not just skipped: the fresh one has taken its place under the same key.
  EXPECT_EQ(world.StoredJson(NationId::US), ToJson(data));
}

TEST(NationRecordTest, UnreadableRecordIsLoggedAndReplaced) {
  // The text breaks off inside the literal true, so it cannot be parsed as JSON.
  LevelFixture world(
      {.storedStrings = {{"NationData_CA", "{\"infected\": tru"}}, .nations = AuthoredNations(), .pools = false});
  const NationData& data = world.nation(NationId::CA).nationData;
  EXPECT_FALSE(data.infected);
  // The replacement is a proper fresh record, with its wealth taken from the authored nation.
  EXPECT_TRUE(data.isRich);
  EXPECT_EQ(world.StoredJson(NationId::CA), ToJson(data));
  EXPECT_THAT(world.log().Lines(LogLevel::Error), Contains(HasSubstr("NationData_CA")));
}

TEST(NationRecordTest, NothingIsWrittenWhilePaused) {
  LevelFixture world({.nations = AuthoredNations(), .pools = false});
  Nation& us = world.nation(NationId::US);
  const std::string before = world.StoredJson(NationId::US);
  world.level().SetGameSpeed(GameSpeedState::Paused);
  // The change is made in memory alone. The save during the pause is dropped, but the value stays
  // in nationData, so the first save after the pause writes it.
  us.nationData.followers = 500;
  us.SaveData();
  EXPECT_EQ(world.StoredJson(NationId::US), before);
  world.level().SetGameSpeed(GameSpeedState::Played);
  us.SaveData();
  EXPECT_THAT(world.StoredJson(NationId::US), HasSubstr("\"followers\":500"));
}

}  // namespace
}  // namespace manifesto
