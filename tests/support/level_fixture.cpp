/*
 * Builds a complete level on a test engine and gives tests the means to drive it. The constructor
 * fills the category, news and perk records, registers the scenes, passes through start-up and the
 * menu, writes the stored values, loads the level and runs as much of its start as the setup asks
 * for. The level's objects hold plain pointers to the fixture's records, so those must keep their
 * addresses while the scene lives. Afterwards the helpers change the world directly or advance it
 * in fixed frames.
 */
#include "support/level_fixture.h"

#include <gtest/gtest.h>

#include "game/content_errors.h"
#include "game/game_content.h"
#include "game/stored_keys.h"
#include "nations/cloud_sprite.h"
#include "nations/nation_completed_sprite.h"
#include "nations/nation_content.h"
#include "nations/nation_explosion_sprite.h"
#include "nations/nation_resistance_sprite.h"
#include "perks/perk_tree_builder.h"
#include "platform/clock.h"
#include "platform/input_state.h"
#include "platform/preferences.h"
#include "platform/record_json.h"
#include "support/startup_scenes.h"

namespace manifesto {

namespace {

constexpr int kNationsPerRow = 7;
constexpr float kNationSpacing = 3;
// The reaction warnings (Pacifism's ten above), the propaganda threshold and the appeal thresholds.
constexpr int kAnnouncementIds[] = {901, 902, 903, 904, 905, 911, 912, 913, 914, 915, 921, 922, 923};
constexpr int kPropagandaThresholdId = 921;
constexpr int kFirstAppealThresholdId = 922;
constexpr int kFirstPacifismWarningId = 911;
// Below the announcements, where the perk tree cannot overlap the nations' taps.
constexpr Vector2 kPerkTreeOrigin{0, 100};

// The checks go from high ids to low, so a lower bound is enough for each range: 923 goes to
// appeal, 913 to Pacifism's warnings and 903 to the common ones. 921 needs its own check before
// the Pacifism bound, which it would also pass. The level keeps the item's address, not a copy.
void RouteAnnouncement(LevelManager& level, NewsItem& item) {
  if (item.id == kPropagandaThresholdId) {
    level.propagandaReactionNews = &item;
  } else if (item.id >= kFirstAppealThresholdId) {
    level.appealReactionNews.push_back(&item);
  } else if (item.id >= kFirstPacifismWarningId) {
    level.reactionNewsItemsPacifizm.push_back(&item);
  } else {
    level.reactionNewsItems.push_back(&item);
  }
}

// Writing the stored nations and reading them back both build the key here, so the two cannot
// drift apart.
std::string StoredNationKey(NationId id) { return std::string(keys::NationData.name) + std::string(NationIdName(id)); }

}  // namespace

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

std::vector<NationItem> AuthoredNations() {
  GameContent content;
  content.contentDir = std::string(MANIFESTO_SOURCE_DIR) + "/content";
  ContentErrors errors;
  LoadNations(content, errors);
  // A failed expectation does not stop the test, so the caller still receives whatever was loaded.
  EXPECT_TRUE(errors.Empty()) << "the authored nations have errors";
  return content.nations;
}

std::vector<NationItem> ContinentNations() {
  constexpr int kPopulation = 10'000'000;
  const std::pair<NationId, Continent> placed[] = {
      {NationId::US, Continent::America}, {NationId::CA, Continent::America}, {NationId::BR, Continent::America},
      {NationId::UK, Continent::Europe},  {NationId::FR, Continent::Europe},  {NationId::GR, Continent::Europe},
      {NationId::CH, Continent::Asia},    {NationId::IN, Continent::Asia},    {NationId::JP, Continent::Asia},
      {NationId::NG, Continent::Africa},  {NationId::SA, Continent::Africa},  {NationId::EA, Continent::Africa}};
  std::vector<NationItem> nations;
  for (const auto& [id, continent] : placed) {
    // The reference holds only until the next emplace_back may move the vector, so it is used
    // within this pass alone.
    NationItem& item = nations.emplace_back(TestNation(id, kPopulation));
    item.continent = continent;
  }
  return nations;
}

void InstallTemplates(PoolsManager& pools, const PoolLooks& looks) {
  // Passes a template through the caller's wrapper under its kind, or returns it unchanged when
  // there is none. It captures the looks by reference, which is fine because it is called only
  // inside this function.
  const auto made = [&looks](const char* kind, PoolsManager::Template make) {
    return looks.wrap ? looks.wrap(kind, std::move(make)) : make;
  };
  pools.nationCompletedSpriteTemplate =
      made("completed", PoolsManager::TemplateOf<NationCompletedSprite>(looks.look, looks.animation, looks.collider));
  pools.nationResistanceSpriteTemplate =
      made("resistance", PoolsManager::TemplateOf<NationResistanceSprite>(looks.look, looks.animation, looks.collider));
  pools.infoCloudTemplate = made("info", PoolsManager::TemplateOf<CloudSprite>(looks.look));
  pools.infectedCloudTemplate = made("infected", PoolsManager::TemplateOf<CloudSprite>(looks.look));
  pools.explosionSpriteTemplate = made(
      "explosion", PoolsManager::TemplateOf<NationExplosionSprite>(looks.look, looks.animation, looks.explosionSounds));
}

// Index 9 is column 2 of row 1, so its centre is (6, 3). With a spacing of 3 and tap squares of
// side 1, neighbouring squares stay 2 units apart.
Vector2 LevelFixture::CenterOf(std::size_t index) {
  return {static_cast<float>(index % kNationsPerRow) * kNationSpacing,
          static_cast<float>(index / kNationsPerRow) * kNationSpacing};
}

LevelFixture::LevelFixture(LevelFixtureSetup setup) {
  // Categories are stored in the order of their enum values because category() and AddNews use the
  // value as the index. They must exist before the first news or announcement takes a pointer to
  // one.
  for (int value = 0; value < NewsCategory::kCount; ++value) {
    categories_.push_back(NewsCategory{.category = static_cast<NewsCategory::Category>(value),
                                       .name = "NewsCategories/" + std::to_string(value),
                                       .panelSprite = {},
                                       .icon = 0});
  }
  // No level exists yet, so this only fills the deque; BuildLevel lists the records later.
  for (int id : setup.newsIds) AddNews(id);
  if (setup.announcements) {
    for (int id : kAnnouncementIds) {
      NewsItem& item = announcements_.emplace_back();
      item.id = id;
      item.category = &category(NewsCategory::Category::Technologies);
    }
  }
  for (int id : setup.perkSlots) {
    PerkItem& perk = perks_.emplace_back();
    perk.id = id;
    perk.effect[2] = 0.1f;
  }
  RegisterScenes(setup);
  EnterLevel(setup);
  RunStart(setup);
}

void LevelFixture::RegisterScenes(const LevelFixtureSetup& setup) {
  RegisterStartupScenes(engine_);
  // The builder keeps its own copy of the setup, since the constructor's argument is gone once the
  // fixture is made. Only the pointer to the perk content is copied, not the content itself.
  engine_.scenes().Register(kLevelScene, [this, setup](SceneBuild& build) { BuildLevel(build, setup); });
}

void LevelFixture::BuildLevel(SceneBuild& build, const LevelFixtureSetup& setup) {
  // The level first: its creation step runs before the nations read their records.
  LevelManager& level = build.Create<LevelManager>();
  build.Create<TimeManager>();
  PoolsManager* pools = setup.pools ? &build.Create<PoolsManager>() : nullptr;
  if (pools) InstallTemplates(*pools);
  level.nationsTag = kNationsTag;
  level.nationCompletedTag = kMarkerTag;
  level.perksTag = kPerksTag;
  // The mask must contain the bit of the layer the nations are given below: layer 3 gives 1 << 3,
  // which is 8.
  level.clickableMask = 1u << kTapLayer;
  level.userScoreStore = &scores;
  for (NewsItem& item : news_) level.newsItems.push_back(&item);
  for (NewsItem& item : announcements_) RouteAnnouncement(level, item);
  // All entries of a slot point to the same record, so whichever entry is read gives the same
  // perk.
  for (PerkItem& perk : perks_) build.Create<PerkSlot>().perkData.fill(&perk);
  for (std::size_t i = 0; i < setup.nations.size(); ++i) {
    Nation& nation = build.Create<Nation>();
    nation.SetContent(setup.nations[i]);
    nation.tr = CenterOf(i);
    // Half of side 1 is 0.5, so the square of a nation at (3, 0) runs from 2.5 to 3.5 across and
    // from -0.5 to 0.5 in the other direction. Its corners are listed in order around the edge.
    const float half = kTapSide / 2;
    nation.tapShape = {nation.tr + Vector2{-half, -half}, nation.tr + Vector2{half, -half},
                       nation.tr + Vector2{half, half}, nation.tr + Vector2{-half, half}};
    nation.tapTag = kNationsTag;
    nation.tapLayer = kTapLayer;
    if (pools) nation.markers = &pools->nationMarkers;
    // Comes after the defaults, so a test can replace the position, the tap shape or the markers
    // set above.
    if (setup.configureNation) setup.configureNation(nation);
    level.nations.push_back(&nation);
  }
  if (setup.perks) {
    PerkTreeLayout layout;
    layout.origin = kPerkTreeOrigin;
    layout.tapTag = kPerksTag;
    layout.tapLayer = kTapLayer;
    BuildPerkTree(build, *setup.perks, layout);
  }
  if (setup.addToScene) setup.addToScene(build, level);
}

void LevelFixture::EnterLevel(const LevelFixtureSetup& setup) {
  engine_.scenes().LoadScene(kStartupScene);
  game_ = MyGameManager::Instance();
  // The menu loads behind the loading screen; it must be in before the level replaces it.
  RunUntil([this] { return engine_.scenes().ActiveSceneIndex() == kMenuScene; });

  Preferences& stored = preferences();
  Write(stored, keys::Tutorial, setup.tutorialDone ? 1 : 0);
  // Freedom settings take precedence: when they are given, setup.ideology is not used.
  if (setup.freedom) {
    game_->SetFreedomModeData(setup.freedom);
    game_->SelectIdeology(IdeologyType::FreedomMode);
  } else {
    game_->SelectIdeology(setup.ideology);
  }
  game_->SetDifficult(setup.difficult);
  game_->SetIdeologyCustomName("Custom");
  // Runs after the tutorial flag and can overwrite it, but before the resume flag and the records,
  // which win when they use the same keys. With no records or texts given, a resume flag written
  // here stays as it is.
  if (setup.stored) setup.stored(stored);
  if (!setup.storedNations.empty() || !setup.storedStrings.empty()) Write(stored, keys::ResumeGame, 1);
  for (const auto& [key, text] : setup.storedStrings) stored.SetString(key, text);
  for (const auto& [id, data] : setup.storedNations) stored.SetString(StoredNationKey(id), ToJson(data));
  // level_ is still null at this point, so the callback may add news, which the builder will list,
  // but must not use helpers that reach into the level.
  if (setup.beforeLoad) setup.beforeLoad(*this);

  engine_.scenes().LoadScene(kLevelScene);
  level_ = LevelManager::Instance();
  EXPECT_NE(level_, nullptr);
}

void LevelFixture::RunStart(const LevelFixtureSetup& setup) {
  // Returns before any frame has run, so the perk slots are not handed to the level either.
  if (setup.start == Start::Loaded) return;
  Frames(1);
  if (!setup.perkSlots.empty()) {
    // The level found no perk tree to collect: its slots are these.
    level_->SetSlotsData(engine_.scenes().FindAll<PerkSlot>());
    level_->SetSlotsCount(static_cast<int>(level_->slotsData().size()));
  }
  if (setup.start != Start::Still) return;
  level_->StopAllRoutines();
  // Stopping the level's routines does not stop those of the nations, so they are stopped one by
  // one.
  for (Nation* nation : level_->nations) nation->StopAllRoutines();
}

// ADD_FAILURE records the failure without leaving the method, which must still return a reference,
// so the first nation stands in. That requires a level with at least one nation.
Nation& LevelFixture::nation(NationId id) {
  Nation* found = level_->GetNationById(id);
  if (!found) {
    ADD_FAILURE() << "no nation " << NationIdName(id);
    return *level_->nations.front();
  }
  return *found;
}

// Falls back to the first slot after a failure, so the level must have at least one slot.
PerkSlot& LevelFixture::slot(int perkId) {
  PerkSlot* found = level_->GetPerkSlot(perkId);
  if (!found) {
    ADD_FAILURE() << "no slot carries perk " << perkId;
    return *level_->slotsData().front();
  }
  return *found;
}

// Searches the fixture's own records rather than the level's list. The catalogue comes first, so a
// catalogue news hides an announcement with the same id.
NewsItem& LevelFixture::news(int id) {
  for (std::deque<NewsItem>* records : {&news_, &announcements_}) {
    for (NewsItem& item : *records) {
      if (item.id == id) return item;
    }
  }
  ADD_FAILURE() << "no news " << id;
  return news_.empty() ? announcements_.front() : news_.front();
}

const NewsCategory& LevelFixture::category(NewsCategory::Category category) const {
  return categories_[static_cast<std::size_t>(category)];
}

NewsItem& LevelFixture::AddNews(int id, NewsCategory::Category category) {
  // Appending to a deque leaves existing elements in place, so the level's pointers and references
  // held by tests stay valid. A vector could move the records and break them.
  NewsItem& item = news_.emplace_back();
  item.id = id;
  item.category = &categories_[static_cast<std::size_t>(category)];
  item.descTerm = "News/News_" + std::to_string(id);
  // Before the level exists the builder does the listing. Afterwards the list and the count must
  // change together: with three news listed, one more sets the count to 4.
  if (level_) {
    level_->newsItems.push_back(&item);
    level_->SetNewsCount(static_cast<int>(level_->newsItems.size()));
  }
  return item;
}

void LevelFixture::AddRule(NewsItem& news, RuleName name, std::string params) {
  RuleParam& rule = news.rules.emplace_back();
  rule.RuleName = name;
  rule.Params = std::move(params);
  std::string error;
  // The rule is parsed in place, so a text that fails to parse fails the test but stays in the
  // news as a rule.
  EXPECT_TRUE(ParseRuleParam(rule, error)) << error;
}

void LevelFixture::Follow(NationId id, int followers) {
  Nation& target = nation(id);
  target.nationData.infected = true;
  target.nationData.followers = followers;
  // With a population of 1000, 1000 followers complete the nation and 999 do not. A later call
  // with fewer followers clears the flag again.
  target.IsCompleted = followers >= target.NationItem().population;
  // Adds nobody; it is called so that the level recounts after the direct writes above.
  level_->AddFollowers(0);
}

void LevelFixture::SetDate(int day, int month, int year, int daysFromStart) {
  calendar().Init(day, month, year, daysFromStart, 0);
}

void LevelFixture::Frames(int count) {
  for (int i = 0; i < count; ++i) {
    engine_.input().BeginFrame();
    engine_.RunFrame(Clock::kFixedStep);
  }
}

// Checks before each frame, so a condition that already holds costs no frame, and once more after
// the last one. The default of 600 frames is 10 seconds of 1/60 s steps.
bool LevelFixture::RunUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    Frames(1);
  }
  return done();
}

bool LevelFixture::RunUntilTick(Nation& nation, int maxFrames) {
  bool ticked = false;
  const int id = nation.followersChanged.Add([&ticked](int) { ticked = true; });
  const bool done = RunUntil([&ticked] { return ticked; }, maxFrames);
  // The listener refers to a local variable, so it has to be removed before returning, also when
  // no tick came.
  nation.followersChanged.Remove(id);
  return done;
}

void LevelFixture::RunNationsOnly() {
  Frames(1);
  level_->StopAllRoutines();
  // Set after the first frame, so a time scale changed during that frame does not remain.
  engine_.clock().SetTimeScale(1);
}

// Runs holdFrames + 1 frames: a hold of 3 is the press frame, two more with the pointer down, and
// the release frame. Press and release call RunFrame themselves because Frames would begin a new
// snapshot after the event was fed in.
void LevelFixture::Tap(Vector2 at, int holdFrames) {
  InputState& input = engine_.input();
  input.BeginFrame();
  input.OnPointerPressed(at);
  engine_.RunFrame(Clock::kFixedStep);
  Frames(holdFrames - 1);
  input.BeginFrame();
  input.OnPointerReleased(at);
  engine_.RunFrame(Clock::kFixedStep);
}

std::string LevelFixture::StoredJson(NationId id) { return preferences().GetString(StoredNationKey(id)); }

NationData LevelFixture::StoredData(NationId id) {
  NationData data;
  // A text that cannot be read fails the test, but the method still returns a record, so the test
  // carries on.
  EXPECT_TRUE(FromJson(StoredJson(id), data, "stored nation record"));
  return data;
}

}  // namespace manifesto
