/*
 * Takes a test engine through the game's own start-up to a created level, then drives it in fixed
 * steps. The constructor registers three scenes, loads the first, waits for the menu, stores the
 * settings and records, and only then loads the level scene, whose creation reads them; this order
 * must be kept. The nations are laid out on a grid with square tap areas. The remaining methods
 * work on that level: they look up a nation, read back its stored record, or run frames until a
 * condition holds.
 */
#include "nations/support/nation_level.h"

#include <gtest/gtest.h>

#include "game/content_errors.h"
#include "game/game_content.h"
#include "game/stored_keys.h"
#include "level/time_manager.h"
#include "nations/nation_content.h"
#include "platform/clock.h"
#include "platform/preferences.h"
#include "platform/record_json.h"

namespace manifesto {

namespace {

// Seven to a row puts the 35 authored nations in five rows. A spacing of 3 with tap squares of
// side 1 leaves a gap of 2 between neighbouring squares, so no tap can hit two nations.
constexpr int kNationsPerRow = 7;
constexpr float kNationSpacing = 3;

}  // namespace

// Reads the content files on each call. Errors in them fail the running test without stopping it,
// and whatever was loaded is still returned.
std::vector<NationItem> AuthoredNations() {
  GameContent content;
  content.contentDir = std::string(MANIFESTO_SOURCE_DIR) + "/content";
  ContentErrors errors;
  LoadNations(content, errors);
  EXPECT_TRUE(errors.Empty()) << "the authored nations have errors";
  return content.nations;
}

NationItem TestNation(NationId id, int population, std::vector<NationId> neighbors, int votes) {
  NationItem item;
  item.id = id;
  item.languages = {NationLanguage::EN};
  item.name = "Nations/Nation_" + std::string(NationIdName(id));
  item.population = population;
  item.votes = votes;
  item.neighbors = std::move(neighbors);
  item.colors = {kTestDefaultColor, kTestStartColor, kTestEndColor, kTestEcologismColor, kTestExterminatedColor};
  return item;
}

// Fills row by row from the origin: index 9 is column 9 % 7 = 2 and row 9 / 7 = 1, so its centre
// is (6, 3).
Vector2 NationLevel::CenterOf(std::size_t index) {
  return {static_cast<float>(index % kNationsPerRow) * kNationSpacing,
          static_cast<float>(index / kNationsPerRow) * kNationSpacing};
}

NationLevel::NationLevel(NationLevelSetup setup) {
  std::vector<NationItem> items = setup.nations ? std::move(*setup.nations) : AuthoredNations();

  engine_.scenes().Register(kStartupScene, [](SceneBuild& build) {
    MyGameManager& manager = build.Create<MyGameManager>();
    // One item per ideology in the order of the enum, so an item's index equals its type.
    for (int type = 0; type < kIdeologyCount; ++type) {
      IdeologyItem item;
      item.ideologyType = static_cast<IdeologyType>(type);
      manager.ideologyItems.push_back(item);
    }
  });
  engine_.scenes().Register(kMenuScene, [](SceneBuild&) {});
  // The nations and the callback are captured by value, because the scene builder is stored in the
  // engine while `items` and `setup` end with the constructor.
  engine_.scenes().Register(kLevelScene, [items, configure = setup.configureNation](SceneBuild& build) {
    // The level first: its creation step runs before the nations read their records.
    LevelManager& level = build.Create<LevelManager>();
    build.Create<TimeManager>();
    level.nationsTag = kNationsTag;
    level.clickableMask = 1u << kNationsLayer;
    for (std::size_t i = 0; i < items.size(); ++i) {
      Nation& nation = build.Create<Nation>();
      nation.SetContent(items[i]);
      nation.tr = CenterOf(i);
      const float half = kTapSide / 2;
      nation.tapShape = {nation.tr + Vector2{-half, -half}, nation.tr + Vector2{half, -half},
                         nation.tr + Vector2{half, half}, nation.tr + Vector2{-half, half}};
      nation.tapTag = kNationsTag;
      nation.tapLayer = kNationsLayer;
      // An empty std::function must not be called. Running after the lines above lets a test
      // override what they set.
      if (configure) configure(nation);
      level.nations.push_back(&nation);
    }
  });

  engine_.scenes().LoadScene(kStartupScene);
  game_ = MyGameManager::Instance();
  // The menu loads behind the loading screen; it must be in before the level replaces it.
  RunUntil([this] { return engine_.scenes().ActiveSceneIndex() == kMenuScene; });

  Preferences& preferences = engine_.preferences();
  Write(preferences, keys::Tutorial, setup.tutorialDone ? 1 : 0);
  // With freedom settings, setup.ideology is ignored. The data is set before the mode is selected.
  if (setup.freedom) {
    game_->SetFreedomModeData(setup.freedom);
    game_->SelectIdeology(IdeologyType::FreedomMode);
  } else {
    game_->SelectIdeology(setup.ideology);
  }
  game_->SetDifficult(setup.difficult);
  if (!setup.storedNations.empty() || !setup.storedStrings.empty()) Write(preferences, keys::ResumeGame, 1);
  // Raw texts go first, so if both lists hold the same nation's key, the record from storedNations
  // wins.
  for (const auto& [key, text] : setup.storedStrings) preferences.SetString(key, text);
  for (const auto& [id, data] : setup.storedNations) {
    preferences.SetString(std::string(keys::NationData.name) + std::string(NationIdName(id)), ToJson(data));
  }

  engine_.scenes().LoadScene(kLevelScene);
  level_ = LevelManager::Instance();
  // An ASSERT cannot be used in a constructor, so a missing level is recorded as a failure and
  // construction goes on.
  EXPECT_NE(level_, nullptr);
}

// When the id is missing, the failure is recorded and the first nation stands in, since a
// reference has to be returned. The level must therefore have at least one nation.
Nation& NationLevel::nation(NationId id) {
  for (Nation* nation : level_->nations) {
    if (nation->NationItem().id == id) return *nation;
  }
  ADD_FAILURE() << "no nation " << NationIdName(id);
  return *level_->nations.front();
}

std::string NationLevel::StoredJson(NationId id) {
  return engine_.preferences().GetString(std::string(keys::NationData.name) + std::string(NationIdName(id)));
}

NationData NationLevel::StoredData(NationId id) {
  NationData data;
  EXPECT_TRUE(FromJson(StoredJson(id), data, "stored nation record"));
  return data;
}

void NationLevel::Frames(int count) {
  for (int i = 0; i < count; ++i) engine_.RunFrame(Clock::kFixedStep);
}

// The condition is tested before each frame and once more after the last. If it already holds no
// frame runs, and a change made by the very last frame still counts. The default of 600 frames is
// 10 s.
bool NationLevel::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    engine_.RunFrame(Clock::kFixedStep);
  }
  return done();
}

bool NationLevel::RunUntilTick(Nation& nation, int maxFrames) {
  bool ticked = false;
  const int id = nation.followersChanged.Add([&ticked](int) { ticked = true; });
  const bool done = RunUntil([&ticked] { return ticked; }, maxFrames);
  // The listener refers to a local variable, so it has to be removed before returning, also when
  // no tick came; a later tick would write to a dead variable.
  nation.followersChanged.Remove(id);
  return done;
}

void NationLevel::RunNationsOnly() {
  // The frame has to come first: it runs the start steps, and routines started there would outlive
  // an earlier stop.
  Frames(1);
  level_->StopAllRoutines();
  engine_.clock().SetTimeScale(1);
}

}  // namespace manifesto
