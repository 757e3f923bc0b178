#include "app/scenes/level_scene.h"

#include "online/online_data_manager.h"

#include <array>

#include "app/scenes/level_screens.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "nations/cloud_sprite.h"
#include "nations/nation.h"
#include "nations/nation_completed_sprite.h"
#include "nations/nation_content.h"
#include "nations/nation_explosion_sprite.h"
#include "nations/nation_resistance_sprite.h"
#include "nations/pools_manager.h"
#include "news/news_content.h"
#include "perks/perk_content.h"
#include "perks/perk_tree_builder.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "ui/views/common/music_player.h"
#include "app/scenes/world_map_scene.h"

namespace manifesto {

namespace {

// Marker and cloud sizes in map units (the map is 2000 wide).
constexpr float kMarkerSize = 26;
constexpr float kCloudSize = 22;
// The perk tree's hexagon cells, in map units, in a band below the map.
constexpr float kPerkTreeTop = 1400;
constexpr float kPerkCellWidth = 60;
constexpr float kPerkCellHeight = 52;
constexpr float kPerkTapRadius = 26;

// Names the scene's objects in the record from the scene's activation until its objects go.
class LevelSceneRecord : public SceneObject {
 public:
  LevelSceneRecord(LevelSceneObjects& record, LevelSceneObjects objects)
      : SceneObject("LevelSceneRecord"), record_(record), objects_(objects) {}
  void Awake() override { record_ = objects_; }
  void OnDestroy() override {
    if (record_.level == objects_.level) record_ = {};
  }

 private:
  LevelSceneObjects& record_;
  LevelSceneObjects objects_;
};

void ConfigurePools(PoolsManager& pools, SoundId explosionSound) {
  const SpriteLook marker{0, {kMarkerSize, kMarkerSize}, {1, 1}, {1, 1, 1, 1}};
  const SpriteLook explosion{0, {kMarkerSize, kMarkerSize}, {1, 1}, {1, 0.55f, 0.15f, 1}};
  const SpriteLook cloud{0, {kCloudSize, kCloudSize}, {1, 1}, {1, 1, 1, 0}};
  MarkerColliderSettings markerCollider;
  markerCollider.shape = CircleShape{{0, 0}, kMarkerSize * 0.6f};
  markerCollider.tag = kNationCompletedTag;
  markerCollider.layer = kMapLayer;
  const MarkerAnimation animation;
  pools.nationCompletedSpriteTemplate =
      PoolsManager::TemplateOf<NationCompletedSprite>(marker, animation, markerCollider);
  pools.nationResistanceSpriteTemplate =
      PoolsManager::TemplateOf<NationResistanceSprite>(marker, animation, markerCollider);
  pools.explosionSpriteTemplate =
      PoolsManager::TemplateOf<NationExplosionSprite>(explosion, animation, std::vector<SoundId>{explosionSound});
  pools.infoCloudTemplate = PoolsManager::TemplateOf<CloudSprite>(cloud);
  pools.infectedCloudTemplate = PoolsManager::TemplateOf<CloudSprite>(cloud);
  // Enough for a busy map: every nation's completed marker may show at once.
  pools.prewarm = {kNationCount, 6, 6, 6};
}

void ConfigureLevel(LevelManager& level, Audio& audio) {
  level.nationsTag = kNationsTag;
  level.nationCompletedTag = kNationCompletedTag;
  level.perksTag = kPerksTag;
  level.clickableMask = (1u << kMapLayer) | (1u << kPerkLayer);
  level.cloudInfoMovingAnimType = Ease::InOutSine;
  level.destroyResistanceSound = audio.LoadSound("sounds/resistance_destroyed.ogg");
  level.showResistanceIconSound = audio.LoadSound("sounds/resistance.ogg");
  level.nationCompletedClickSound = audio.LoadSound("sounds/coin.ogg");
  level.victorySound = audio.LoadSound("sounds/victory.ogg");
  level.gameOverSound = audio.LoadSound("sounds/defeat.ogg");
  level.coupSound = audio.LoadSound("sounds/coup.ogg");
  level.militaryOperationSound = audio.LoadSound("sounds/military_operation.ogg");
}

// Each part of a level's content, loaded once per run.
const std::array<void (*)(GameContent&, ContentErrors&), 4> kLevelContentLoaders = {
    [](GameContent& content, ContentErrors& errors) {
      if (content.nations.empty()) LoadNations(content, errors);
    },
    [](GameContent& content, ContentErrors& errors) {
      if (!content.map.loaded) LoadWorldMap(content.contentDir, content.map, errors);
    },
    [](GameContent& content, ContentErrors& errors) {
      if (content.news.items.empty()) content.news = LoadNewsContent(content.contentDir, errors);
    },
    [](GameContent& content, ContentErrors& errors) {
      if (content.perks.perks.empty()) LoadPerks(content.contentDir, content.perks, errors);
    },
};

}  // namespace

void AddLevelContentSteps(SceneBuild& build, GameContent& content, ContentErrors& errors) {
  for (auto load : kLevelContentLoaders) build.AddStep([load, &content, &errors] { load(content, errors); });
}

void BuildLevelScene(SceneBuild& build, GameContent& content, ContentErrors& errors, LevelSceneObjects* shown) {
  // Normally loaded behind the menu's loading screen already; a level built first loads it here.
  for (auto load : kLevelContentLoaders) load(content, errors);
  Audio& audio = build.engine().audio();
  build.Create<TimeManager>();
  // The level comes before the nations: a new level's wipe must happen before they read their records.
  auto& level = build.Create<LevelManager>();
  ConfigureLevel(level, audio);
  level.userScoreStore = OnlineDataManager::Instance();
  AttachNewsContent(content.news, level);
  auto& pools = build.Create<PoolsManager>();
  ConfigurePools(pools, audio.LoadSound("sounds/explosion.ogg"));
  const SoundId completedSound = audio.LoadSound("sounds/nation_completed.ogg");
  for (std::size_t i = 0; i < content.nations.size(); ++i) {
    Nation& nation = build.Create<Nation>();
    nation.SetContent(content.nations[i]);
    nation.nationCompletedSound = completedSound;
    nation.tapTag = kNationsTag;
    nation.tapLayer = kMapLayer;
    nation.markers = &pools.nationMarkers;
    const NationShape& shape = content.map.nations[i];
    nation.tapShape = shape.tapShape;
    nation.tr = shape.center;
    level.nations.push_back(&nation);
  }
  // Below the map, out of the nations' way: the perk view draws the tree and routes its taps.
  BuildPerkTree(build, content.perks, {{0, kPerkTreeTop}, {kPerkCellWidth, kPerkCellHeight}, kPerkTapRadius, kPerksTag, kPerkLayer});
  LevelSceneObjects objects{&level};
  // The simulation runs the same level without its screens.
  if (build.engine().options().draw) {
    const WorldMapObjects map = AddWorldMap(build, content.map, level, pools);
    build.Create<MusicPlayer>("sounds/music.ogg");
    objects.hud = &AddHud(build, level, &map.view);
    AddPerkChart(build, level, *objects.hud);
    objects.popups = &AddPopups(build, level, *objects.hud);
  }
  if (shown) build.Create<LevelSceneRecord>(*shown, objects);
}

}  // namespace manifesto
