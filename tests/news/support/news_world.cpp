/*
 * Builds a running level around records that the fixture owns. The constructor registers three
 * scene builders, loads the start-up scene, runs frames until the menu is active, then stores the
 * settings and selects the ideology, so that both are in place when the level scene is built.
 * News, perks and categories sit in deques, whose elements stay put as more are appended, so the
 * level can hold plain pointers to them. The helpers then change the world through level_, which
 * is null until that last load.
 */
#include "news/support/news_world.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "game/stored_keys.h"
#include "news/rule.h"
#include "platform/clock.h"
#include "platform/preferences.h"

namespace manifesto {

namespace {

NationItem WorldItem(const WorldNation& world) {
  NationItem item;
  item.id = world.id;
  item.continent = world.continent;
  item.languages = {NationLanguage::EN};
  item.name = "Nations/Nation_" + std::string(NationIdName(world.id));
  item.population = world.population;
  item.rich = world.rich;
  return item;
}

}  // namespace

NewsWorld::NewsWorld(NewsWorldSetup setup) {
  // Filled in enum order, so that position equals enum value: category() and AddNews index the
  // deque with the enum directly.
  for (int value = 0; value < NewsCategory::kCount; ++value) {
    categories_.push_back(NewsCategory{.category = static_cast<NewsCategory::Category>(value),
                                       .name = "NewsCategories/" + std::to_string(value),
                                       .panelSprite = {},
                                       .icon = 0});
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
  for (int id : setup.perks) {
    PerkItem& perk = perks_.emplace_back();
    perk.id = id;
    perk.effect[2] = 0.1f;
  }
  // The nations are copied into the builder, which outlives the constructor's parameter. News and
  // perks are reached through this when the scene is built.
  engine_.scenes().Register(kLevelScene, [this, nations = setup.nations](SceneBuild& build) {
    LevelManager& level = build.Create<LevelManager>();
    build.Create<TimeManager>();
    // Takes the records added by beforeLoad. It has to come before the loop below, whose blank
    // records would otherwise land in newsItems too.
    for (NewsItem& item : news_) level.newsItems.push_back(&item);
    // The level's own announcements are not under test here.
    for (int band = 0; band < 5; ++band) {
      level.reactionNewsItems.push_back(&news_.emplace_back());
      level.reactionNewsItemsPacifizm.push_back(&news_.back());
    }
    for (PerkItem& perk : perks_) build.Create<PerkSlot>().perkData.fill(&perk);
    for (const WorldNation& world : nations) {
      Nation& nation = build.Create<Nation>();
      nation.SetContent(WorldItem(world));
      level.nations.push_back(&nation);
    }
  });

  engine_.scenes().LoadScene(kStartupScene);
  game_ = MyGameManager::Instance();
  // 600 frames of 1/60 s give start-up ten seconds to reach the menu.
  RunUntil([this] { return engine_.scenes().ActiveSceneIndex() == kMenuScene; }, 600);

  Write(preferences(), keys::Tutorial, setup.tutorialDone ? 1 : 0);
  if (setup.freedom) {
    game_->SetFreedomModeData(setup.freedom);
    game_->SelectIdeology(IdeologyType::FreedomMode);
  } else {
    game_->SelectIdeology(setup.ideology);
  }
  // Runs while level_ is still null, so AddNews here just stores the record and the scene builder
  // passes it to the level.
  if (setup.beforeLoad) setup.beforeLoad(*this);

  engine_.scenes().LoadScene(kLevelScene);
  level_ = LevelManager::Instance();
  EXPECT_NE(level_, nullptr);
  Frames(1);
  // The level found no perk tree to collect: its slots are these.
  level_->slotsData = engine_.scenes().FindAll<PerkSlot>();
  level_->SlotsCount = static_cast<int>(level_->slotsData.size());
  // Only what a test runs changes the world from here on.
  level_->StopAllRoutines();
  for (Nation* nation : level_->nations) nation->StopAllRoutines();
}

// An unknown id fails the test without stopping it; the first nation stands in so that the caller
// still gets a reference.
Nation& NewsWorld::nation(NationId id) {
  Nation* found = level_->GetNationById(id);
  if (!found) {
    ADD_FAILURE() << "no nation " << NationIdName(id);
    return *level_->nations.front();
  }
  return *found;
}

PerkSlot& NewsWorld::slot(int perkId) {
  PerkSlot* found = level_->GetPerkSlot(perkId);
  if (!found) {
    ADD_FAILURE() << "no slot for perk " << perkId;
    return *level_->slotsData.front();
  }
  return *found;
}

const NewsCategory& NewsWorld::category(NewsCategory::Category category) const {
  return categories_[static_cast<std::size_t>(category)];
}

NewsItem& NewsWorld::AddNews(int id, NewsCategory::Category category) {
  NewsItem& item = news_.emplace_back();
  item.id = id;
  item.category = &categories_[static_cast<std::size_t>(category)];
  item.descTerm = "News/News_" + std::to_string(id);
  if (level_) {
    level_->newsItems.push_back(&item);
    level_->newsCount = static_cast<int>(level_->newsItems.size());
  }
  return item;
}

void NewsWorld::AddRule(NewsItem& news, RuleName name, std::string params) {
  RuleParam& rule = news.rules.emplace_back();
  rule.RuleName = name;
  rule.Params = std::move(params);
  std::string error;
  EXPECT_TRUE(ParseRuleParam(rule, error)) << error;
}

void NewsWorld::Follow(NationId id, int followers) {
  Nation& target = nation(id);
  target.nationData.infected = true;
  target.nationData.followers = followers;
  // With the default population of 10,000,000, that many followers complete the nation and
  // 9,999,999 do not. Calling again with fewer clears the flag.
  target.IsCompleted = followers >= target.NationItem().population;
  level_->AddFollowers(0);
}

void NewsWorld::SetDate(int day, int month, int year, int daysFromStart) {
  calendar().Init(day, month, year, daysFromStart, 0);
}

void NewsWorld::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    engine_.input().BeginFrame();
    engine_.RunFrame(Clock::kFixedStep);
  }
}

bool NewsWorld::RunUntil(const std::function<bool()>& done, int maxFrames) {
  // The condition is tested before each frame and once after the last, so one that already holds
  // costs no frame and maxFrames 0 still tests it.
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

}  // namespace manifesto
