/*
 * Builds a complete level for perk tests and steps it frame by frame. The constructor registers
 * the start-up, menu and level scenes, runs from start-up to the menu, writes the preferences and
 * the chosen ideology, and only then loads the level, which reads them. The lookups afterwards
 * return the level's own objects and report a test failure when one is missing. TestTree supplies
 * hand-written perk content, and ShippedPerks the content used when a test gives none.
 */
#include "perks/support/perk_world.h"

#include <gtest/gtest.h>

#include <utility>

#include "game/content_errors.h"
#include "game/stored_keys.h"
#include "level/time_manager.h"
#include "nations/cloud_sprite.h"
#include "nations/marker_animation.h"
#include "nations/marker_collider.h"
#include "nations/nation_completed_sprite.h"
#include "nations/nation_explosion_sprite.h"
#include "nations/nation_resistance_sprite.h"
#include "nations/pools_manager.h"
#include "perks/perk_tree_builder.h"
#include "platform/clock.h"
#include "platform/input_state.h"

namespace manifesto {

namespace {

constexpr float kNationSpacing = 3;
constexpr Color kColor{0.5f, 0.5f, 0.5f, 1};
// The announcements and follow-ups of the war operations.
constexpr int kWarNews[] = {-9, -10, -11, -12, 295, 296, 297, 298};

NationItem WorldItem(const PerkWorldNation& world) {
  NationItem item;
  item.id = world.id;
  item.continent = world.continent;
  item.languages = {NationLanguage::EN};
  item.name = "Nations/Nation_" + std::string(NationIdName(world.id));
  item.population = world.population;
  item.rich = world.rich;
  item.votes = world.votes;
  item.colors = {kColor, kColor, kColor, kColor, kColor};
  return item;
}

// Fills the templates with empty looks and animations. Only the completed and resistance markers
// get a collider, on the same layer as the level's clickable mask.
void InstallTemplates(PoolsManager& pools) {
  const SpriteLook look{};
  const MarkerAnimation animation{};
  const MarkerColliderSettings collider{.tag = "Marker", .layer = PerkWorld::kTapLayer};
  pools.nationCompletedSpriteTemplate = PoolsManager::TemplateOf<NationCompletedSprite>(look, animation, collider);
  pools.nationResistanceSpriteTemplate = PoolsManager::TemplateOf<NationResistanceSprite>(look, animation, collider);
  pools.infoCloudTemplate = PoolsManager::TemplateOf<CloudSprite>(look);
  pools.infectedCloudTemplate = PoolsManager::TemplateOf<CloudSprite>(look);
  pools.explosionSpriteTemplate =
      PoolsManager::TemplateOf<NationExplosionSprite>(look, animation, std::vector<SoundId>{});
}

}  // namespace

// The categories are created in enum order because Category indexes them by value. Each of the
// five ideologies here gets a branch of its own, while the others share one tree.
TestTree::TestTree() {
  content.categories.resize(kPerkCategoryCount);
  for (std::size_t i = 0; i < content.categories.size(); ++i) {
    content.categories[i].category = static_cast<PerkCategory::Category>(i);
  }
  for (IdeologyType ideology : {IdeologyType::Ecologism, IdeologyType::Communism, IdeologyType::Imperialism,
                                IdeologyType::Anarchy, IdeologyType::Libertarianism}) {
    PerkBranch& branch = content.branches.emplace_back();
    branch.ideology = ideology;
    branch.main.name = "main";
    branch.additional.name = "additional";
    branch.war.name = "war";
  }
  content.shared.name = "nodes";
}

// The record belongs to no tree until Place points a cell at it, so a test can fill it in first.
PerkItem& TestTree::Add(int id) {
  AuthoredPerk& authored = content.perks.emplace_back();
  authored.file = "test";
  authored.item.id = id;
  authored.item.price = 10;
  authored.item.category = Category(PerkCategory::Category::Propaganda);
  return authored.item;
}

// An unknown part name falls back to the main part, and an ideology without a branch gets the
// shared tree.
PerkTreePart& TestTree::PartOf(IdeologyType ideology, const std::string& part) {
  if (!IsClassicIdeology(ideology)) return content.shared;
  for (PerkBranch& branch : content.branches) {
    if (branch.ideology != ideology) continue;
    if (part == "additional") return branch.additional;
    if (part == "war") return branch.war;
    return branch.main;
  }
  return content.shared;
}

// Calling this again for the same perk adds another cell pointing at the same record, so later
// edits to the record show in both.
PerkItem& TestTree::Place(PerkItem& perk, IdeologyType ideology, const std::string& part) {
  PerkTreePart& target = PartOf(ideology, part);
  PerkTreeCell& cell = target.cells.emplace_back();
  cell.column = static_cast<int>(target.cells.size());
  cell.perkData[static_cast<std::size_t>(ideology)] = &perk;
  return perk;
}

PerkItem& TestTree::Perk(int id, IdeologyType ideology) { return Place(Add(id), ideology); }

PerkContent ShippedPerks() {
  PerkContent content;
  ContentErrors errors;
  LoadPerks(std::string(MANIFESTO_SOURCE_DIR) + "/content", content, errors);
  EXPECT_TRUE(errors.Empty()) << "the shipped perks have errors";
  return content;
}

PerkWorld::PerkWorld(PerkWorldSetup setup) {
  // The world owns the shipped content only when it loads it here; a tree passed in stays with the
  // test and has to outlive the world.
  if (!setup.perks) {
    shipped_ = std::make_unique<PerkContent>(ShippedPerks());
    setup.perks = shipped_.get();
  }
  category_.category = NewsCategory::Category::Technologies;
  for (int id : kWarNews) {
    // The level is given pointers to these items, which stay valid because a deque does not move
    // its elements when it grows at the end.
    NewsItem& item = news_.emplace_back();
    item.id = id;
    item.category = &category_;
    item.removeAfterRelease = false;
  }
  for (int id : setup.newsIds) {
    NewsItem& item = news_.emplace_back();
    item.id = id;
    item.category = &category_;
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
  // The setup is captured by copy because the scene is built later, at LoadScene. The pools are
  // created before the nations, which point at the pools' markers.
  engine_.scenes().Register(kLevelScene, [this, setup](SceneBuild& build) {
    LevelManager& level = build.Create<LevelManager>();
    build.Create<TimeManager>();
    PoolsManager& pools = build.Create<PoolsManager>();
    InstallTemplates(pools);
    level.nationsTag = kNationsTag;
    level.perksTag = kPerksTag;
    level.clickableMask = 1u << kTapLayer;
    for (NewsItem& item : news_) level.newsItems.push_back(&item);
    for (std::size_t i = 0; i < setup.nations.size(); ++i) {
      Nation& nation = build.Create<Nation>();
      nation.SetContent(WorldItem(setup.nations[i]));
      // Nations stand in a row, three units apart: the default three are at x 0, 3 and 6. The perk
      // tree starts at y 100, well away from their taps.
      nation.tr = {static_cast<float>(i) * kNationSpacing, 0};
      nation.tapTag = kNationsTag;
      nation.tapLayer = kTapLayer;
      nation.markers = &pools.nationMarkers;
      level.nations.push_back(&nation);
    }
    PerkTreeLayout layout;
    layout.origin = {0, 100};
    layout.tapTag = kPerksTag;
    layout.tapLayer = kTapLayer;
    BuildPerkTree(build, *setup.perks, layout);
  });

  engine_.scenes().LoadScene(kStartupScene);
  game_ = MyGameManager::Instance();
  // The manager found during start-up is used again after the menu has taken over, so it must
  // survive the scene change.
  RunUntil([this] { return engine_.scenes().ActiveSceneIndex() == kMenuScene; });

  Preferences& preferences = engine_.preferences();
  Write(preferences, keys::Tutorial, setup.tutorialDone ? 1 : 0);
  if (setup.freedom) {
    game_->SetFreedomModeData(setup.freedom);
    game_->SelectIdeology(IdeologyType::FreedomMode);
  } else {
    game_->SelectIdeology(setup.ideology);
  }
  game_->SetIdeologyCustomName("Custom");
  // Runs after the tutorial flag is written, so a test can replace that too, and before the level
  // loads, so the level sees the values.
  if (setup.stored) setup.stored(preferences);

  engine_.scenes().LoadScene(kLevelScene);
  level_ = LevelManager::Instance();
  EXPECT_NE(level_, nullptr);
  // The start steps: the tree is collected.
  Frames(1);
}

// After a failure the first nation is returned so that the test can go on; the setup therefore
// needs at least one.
Nation& PerkWorld::nation(NationId id) {
  Nation* found = level_->GetNationById(id);
  if (!found) {
    ADD_FAILURE() << "no nation " << NationIdName(id);
    return *level_->nations.front();
  }
  return *found;
}

PerkSlot& PerkWorld::slot(int perkId) {
  PerkSlot* found = level_->GetPerkSlot(perkId);
  if (!found) {
    ADD_FAILURE() << "no slot carries perk " << perkId;
    return *level_->slotsData.front();
  }
  return *found;
}

NewsItem& PerkWorld::news(int id) {
  for (NewsItem& item : news_) {
    if (item.id == id) return item;
  }
  ADD_FAILURE() << "no news " << id;
  // There is always a first item, since the constructor adds the war news to every world.
  return news_.front();
}

void PerkWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    engine_.input().BeginFrame();
    // Every frame has the same fixed length, so a frame count stands for an exact stretch of game
    // time: 60 frames are one second.
    engine_.RunFrame(Clock::kFixedStep);
  }
}

// The condition is tested before each frame and once more after the last one. If it already holds,
// no frame runs.
bool PerkWorld::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

}  // namespace manifesto
