/*
 * Builds a running level for tests and drives it with frames and taps. The constructor fills the
 * news catalogue, registers three scenes, loads the start-up scene and runs frames until the menu
 * is active. It then stores the player's choices and loads the level scene, whose builder connects
 * the level, pools, news and nations. That order matters, because the choices must be in place
 * before the level is created. The level holds pointers into the world's own news records, so both
 * work on the same objects.
 */
#include "level/support/level_world.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/stored_keys.h"
#include "nations/cloud_sprite.h"
#include "nations/marker_animation.h"
#include "nations/marker_collider.h"
#include "nations/nation_completed_sprite.h"
#include "nations/nation_explosion_sprite.h"
#include "nations/nation_resistance_sprite.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "platform/preferences.h"

namespace manifesto {

namespace {

// Wider than the tap side of 1, so neighbouring tap squares leave a gap: index 0 covers x from
// -0.5 to 0.5 and index 1 from 2.5 to 3.5.
constexpr float kNationSpacing = 3;
constexpr Color kDefaultColor{0.5f, 0.5f, 0.5f, 1};
constexpr Color kStartColor{1, 1, 1, 0.5f};
constexpr Color kEndColor{1, 0, 0, 1};

NationItem WorldItem(const WorldNation& world) {
  NationItem item;
  item.id = world.id;
  item.languages = {NationLanguage::EN};
  item.name = "Nations/Nation_" + std::string(NationIdName(world.id));
  item.population = world.population;
  item.votes = world.votes;
  item.neighbors = world.neighbors;
  item.colors = {kDefaultColor, kStartColor, kEndColor, kEndColor, kDefaultColor};
  return item;
}

void InstallTemplates(PoolsManager& pools) {
  const SpriteLook look{};
  const MarkerAnimation animation{};
  // The tag and layer match the level's nationCompletedTag and clickableMask set in the level
  // scene; change them together or taps on markers no longer match.
  const MarkerColliderSettings collider{.tag = LevelWorld::kMarkerTag, .layer = LevelWorld::kTapLayer};
  pools.nationCompletedSpriteTemplate = PoolsManager::TemplateOf<NationCompletedSprite>(look, animation, collider);
  pools.nationResistanceSpriteTemplate = PoolsManager::TemplateOf<NationResistanceSprite>(look, animation, collider);
  pools.infoCloudTemplate = PoolsManager::TemplateOf<CloudSprite>(look);
  pools.infectedCloudTemplate = PoolsManager::TemplateOf<CloudSprite>(look);
  pools.explosionSpriteTemplate =
      PoolsManager::TemplateOf<NationExplosionSprite>(look, animation, std::vector<SoundId>{});
}

}  // namespace

Vector2 LevelWorld::CenterOf(std::size_t index) { return {static_cast<float>(index) * kNationSpacing, 0}; }

LevelWorld::LevelWorld(LevelSetup setup) {
  technologies_.category = NewsCategory::Category::Technologies;
  auto add = [this](int id) {
    NewsItem& item = news_.emplace_back();
    item.id = id;
    item.category = &technologies_;
  };
  // The setup's ids go in before the announcements, so the level's news list keeps the order the
  // test gave.
  for (int id : setup.newsIds) add(id);
  if (setup.announcements) {
    for (int id : {901, 902, 903, 904, 905, 911, 912, 913, 914, 915, 921, 922, 923}) add(id);
  }

  engine_.scenes().Register(kStartupScene, [](SceneBuild& build) {
    MyGameManager& manager = build.Create<MyGameManager>();
    for (int type = 0; type < kIdeologyCount; ++type) {
      IdeologyItem item;
      item.ideologyType = static_cast<IdeologyType>(type);
      manager.ideologyItems.push_back(item);
    }
  });
  engine_.scenes().Register(kMenuScene, [](SceneBuild&) {});
  // The setup is captured by value because the builder is stored and runs later. It also captures
  // this, so the world must stay at one address while the scene can still be loaded.
  engine_.scenes().Register(kLevelScene, [this, setup](SceneBuild& build) {
    // The level first: its creation step runs before the nations read their records.
    LevelManager& level = build.Create<LevelManager>();
    build.Create<TimeManager>();
    PoolsManager& pools = build.Create<PoolsManager>();
    InstallTemplates(pools);
    level.nationsTag = kNationsTag;
    level.nationCompletedTag = kMarkerTag;
    level.perksTag = kPerksTag;
    level.clickableMask = 1u << kTapLayer;
    level.userScoreStore = &scores;
    for (NewsItem& item : news_) {
      // The checks go from the highest ids down, and the first match wins: 913 is below 922 and
      // reaches the 911 branch. Ids from 901 up never reach newsItems, so a test's ordinary news
      // needs smaller ids.
      if (item.id == 921) {
        level.propagandaReactionNews = &item;
      } else if (item.id >= 922) {
        level.appealReactionNews.push_back(&item);
      } else if (item.id >= 911) {
        level.reactionNewsItemsPacifizm.push_back(&item);
      } else if (item.id >= 901) {
        level.reactionNewsItems.push_back(&item);
      } else {
        level.newsItems.push_back(&item);
      }
    }
    for (std::size_t i = 0; i < setup.nations.size(); ++i) {
      Nation& nation = build.Create<Nation>();
      nation.SetContent(WorldItem(setup.nations[i]));
      nation.tr = CenterOf(i);
      const float half = kTapSide / 2;
      // The corners are computed from tr, which therefore has to be set first.
      nation.tapShape = {nation.tr + Vector2{-half, -half}, nation.tr + Vector2{half, -half},
                         nation.tr + Vector2{half, half}, nation.tr + Vector2{-half, half}};
      nation.tapTag = kNationsTag;
      nation.tapLayer = kTapLayer;
      nation.markers = &pools.nationMarkers;
      level.nations.push_back(&nation);
    }
  });

  engine_.scenes().LoadScene(kStartupScene);
  game_ = MyGameManager::Instance();
  // The constructor does not load the menu scene itself; it runs frames until the start-up scene
  // has led there.
  RunUntil([this] { return engine_.scenes().ActiveSceneIndex() == kMenuScene; });

  Preferences& preferences = engine_.preferences();
  Write(preferences, keys::Tutorial, setup.tutorialDone ? 1 : 0);
  if (setup.freedom) {
    game_->SetFreedomModeData(setup.freedom);
    game_->SelectIdeology(IdeologyType::FreedomMode);
  } else {
    game_->SelectIdeology(setup.ideology);
  }
  game_->SetDifficult(setup.difficult);
  game_->SetIdeologyCustomName("Custom");
  // Runs after the defaults, so a test can overwrite the tutorial flag, and before the level scene
  // loads, so the new level finds these values.
  if (setup.stored) setup.stored(preferences);

  engine_.scenes().LoadScene(kLevelScene);
  level_ = LevelManager::Instance();
  EXPECT_NE(level_, nullptr);
}

// An unknown id fails the test but still returns a nation, the first one, so the caller can go on.
// This fallback needs a world with at least one nation.
Nation& LevelWorld::nation(NationId id) {
  Nation* found = level_->GetNationById(id);
  if (!found) {
    ADD_FAILURE() << "no nation " << NationIdName(id);
    return *level_->nations.front();
  }
  return *found;
}

NewsItem& LevelWorld::news(int id) {
  for (NewsItem& item : news_) {
    if (item.id == id) return item;
  }
  ADD_FAILURE() << "no news " << id;
  return news_.front();
}

void LevelWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    engine_.input().BeginFrame();
    engine_.RunFrame(Clock::kFixedStep);
  }
}

// Checks before each frame, so a condition that already holds costs no frame, and once more at the
// end to see the effect of the last frame.
bool LevelWorld::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

// Each pointer event follows BeginFrame, so it belongs to the snapshot that the next RunFrame
// reads. With holdFrames 3 the press frame and two more pass before the release frame, four frames
// in total.
void LevelWorld::Tap(Vector2 at, int holdFrames) {
  InputState& input = engine_.input();
  input.BeginFrame();
  input.OnPointerPressed(at);
  engine_.RunFrame(Clock::kFixedStep);
  Frames(holdFrames - 1);
  input.BeginFrame();
  input.OnPointerReleased(at);
  engine_.RunFrame(Clock::kFixedStep);
}

}  // namespace manifesto
