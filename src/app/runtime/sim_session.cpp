#include "app/runtime/sim_session.h"

#include <utility>

#include "app/bots/level_bots.h"
#include "app/runtime/data_folder.h"
#include "app/scenes/game_scenes.h"
#include "game/content_errors.h"
#include "game/freedom_mode_setup.h"
#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "game/stored_level.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/memory_preferences.h"
#include "platform/record_json.h"
#include "platform/sqlite_preferences.h"

namespace manifesto {

namespace {

// Frames the start-up scene may take to bring up the menu behind its loading screen.
constexpr int kMaxMenuFrames = 60 * 60;
// A level's timers count game time from the engine's start, so a seed plays the same level only if
// its level starts on the same frame. The recorded levels started on the ninth, when the menu took
// nine frames to load; it now takes four (five loading steps, the first run as the load starts),
// and the engine idles for the others first.
constexpr int kLevelStartFrame = 9;
constexpr int kMenuLoadFrames = 4;

// The map is 1.7 MB of JSON: parsing it for every level of a sweep would cost more than playing
// most of them. It is read once per process (or handed over by the content check) and copied, as
// nothing changes it; the rest of the content is read for each level, since its news records keep
// run-time state. Its errors are reported with the first level.
struct LoadedWorldMap {
  std::string contentDir;
  WorldMap map;
};

LoadedWorldMap& ProcessWorldMap() {
  static LoadedWorldMap loaded;
  return loaded;
}

const WorldMap& SharedWorldMap(const std::string& contentDir, ContentErrors& errors) {
  LoadedWorldMap& loaded = ProcessWorldMap();
  if (!loaded.map.loaded || loaded.contentDir != contentDir) {
    loaded.map = WorldMap{};
    LoadWorldMap(contentDir, loaded.map, errors);
    loaded.contentDir = contentDir;
  }
  return loaded.map;
}

// The texts too are read once per process (or handed over by the content check) and copied for
// each level's engine: copying them costs a fraction of reading the files again.
struct LoadedTexts {
  std::string contentDir;
  std::optional<Localization> texts;
};

LoadedTexts& ProcessTexts() {
  static LoadedTexts loaded;
  return loaded;
}

const Localization& SharedTexts(const std::string& contentDir) {
  LoadedTexts& loaded = ProcessTexts();
  if (!loaded.texts || loaded.contentDir != contentDir) {
    loaded.texts.emplace();
    loaded.texts->Load(contentDir);
    loaded.contentDir = contentDir;
  }
  return *loaded.texts;
}

// Null always comes with the error set by the call that failed. The folder is made first, since
// the database file is opened inside it.
std::unique_ptr<Preferences> OpenStore(const SimOptions& options, std::string& error) {
  if (options.dataDir.empty()) return std::make_unique<MemoryPreferences>();
  if (!EnsureFolder(options.dataDir, error)) return nullptr;
  return SqlitePreferences::Open(options.dataDir + "/preferences.db", error);
}

// The game's own lines ("News: 12") would drown the report; problems still reach stderr.
void QuietLog(Log& log) {
  log.SetEchoToStderr(false);
  log.AddSink([](LogLevel level, std::string_view line) {
    // The sink gets the lines of every level, so information is dropped here; the echo was
    // switched off above so that problems do not appear twice.
    if (level == LogLevel::Info) return;
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "warning: ", static_cast<int>(line.size()),
                 line.data());
  });
}

// The menu's start button continues a stored level at its stored difficulty, under the ideology
// the game manager restored; a new level first abandons any stored one, so that its values are
// never restored under another ideology.
void StartGame(const SimOptions& options, MyGameManager& game, Preferences& store) {
  const bool stored = HasStoredLevel(store);
  if (options.resume && !stored) {
    LogWarning("--resume: no level is stored in " + options.dataDir + "; starting a new one");
  }
  if (options.resume && stored) {
    const int difficulty = ReadInt(store, keys::Difficult);
    game.SetDifficult(difficulty >= 0 && difficulty < kDifficultyCount ? static_cast<GameDifficult>(difficulty)
                                                                        : GameDifficult::Easy);
  } else {
    if (stored) game.ResetLevelData();
    game.SelectIdeology(options.ideology);
    game.SetDifficult(options.difficulty);
    if (options.ideology == IdeologyType::FreedomMode) {
      // A content problem is the content check's to report; the panel's own defaults stand in.
      ContentErrors ignored;
      const FreedomModeData settings =
          options.freedom ? *options.freedom : InitialSettings(LoadFreedomModeSetup(ContentFolder(), ignored));
      game.SetFreedomModeData(settings);
      Write(store, keys::FreedomModeData, ToJson(settings));
    }
  }
  game.StartGame();
}

}  // namespace

std::unique_ptr<SimSession> SimSession::Start(const SimOptions& options, std::uint64_t seed, std::string& error) {
  EngineServices services;
  services.preferences = OpenStore(options, error);
  if (!services.preferences) return nullptr;
  EngineOptions engineOptions;
  engineOptions.seed = seed;
  engineOptions.fixedStep = true;
  engineOptions.draw = false;
  // The bot plays as someone who finished the tutorial long ago (below).
  engineOptions.showTutorial = false;
  engineOptions.contentDir = ContentFolder();
  engineOptions.dataDir = options.dataDir;

  std::unique_ptr<SimSession> session(new SimSession());
  session->engine_ = std::make_unique<Engine>(engineOptions, std::move(services));
  Engine& engine = *session->engine_;
  QuietLog(engine.log());
  if (!options.dataDir.empty()) engine.log().OpenFile(options.dataDir + "/manifesto-sim.log");
  session->content_.contentDir = engineOptions.contentDir;
  session->content_.map = SharedWorldMap(engineOptions.contentDir, session->contentErrors_);
  engine.localization().TakeTexts(Localization(SharedTexts(engineOptions.contentDir)));
  RegisterGameScenes(engine, session->content_, session->contentErrors_, &session->shownLevel_);
  session->bot_ = MakeLevelBot(options.bot, seed);
  if (!session->bot_) {
    error = "no bot named '" + options.bot + "'";
    return nullptr;
  }
  if (!session->EnterLevel(options, error)) return nullptr;
  return session;
}

void SimSession::ShareWorldMap(const std::string& contentDir, WorldMap map) {
  if (map.loaded) ProcessWorldMap() = LoadedWorldMap{contentDir, std::move(map)};
}

void SimSession::ShareTexts(const std::string& contentDir, Localization texts) {
  ProcessTexts() = LoadedTexts{contentDir, std::move(texts)};
}

// Members go in reverse order of declaration: the subscription first, then the bot, the engine and
// last the content.
SimSession::~SimSession() = default;


bool SimSession::EnterLevel(const SimOptions& options, std::string& error) {
  Engine& engine = *engine_;
  // The bot plays as someone who finished the tutorial long ago.
  Write(engine.preferences(), keys::Tutorial, 1);
  for (int frame = kMenuLoadFrames; frame < kLevelStartFrame; ++frame) engine.RunFrame(Clock::kFixedStep);
  engine.scenes().LoadScene(kStartupScene);
  int menuFrames = 0;
  for (; engine.scenes().ActiveSceneIndex() != kMenuScene || engine.scenes().IsLoading(); ++menuFrames) {
    if (menuFrames == kMaxMenuFrames) {
      error = "the main menu never loaded";
      return false;
    }
    engine.input().BeginFrame();
    engine.RunFrame(Clock::kFixedStep);
  }
  if (menuFrames != kMenuLoadFrames) {
    LogWarning("The menu took " + std::to_string(menuFrames) + " frames to load, not " + std::to_string(kMenuLoadFrames) +
               ": seeds no longer play the levels they played");
  }
  MyGameManager* game = MyGameManager::Instance();
  if (!game) {
    error = "the start-up scene has no game manager";
    return false;
  }
  StartGame(options, *game, engine.preferences());
  level_ = shownLevel_.level;
  calendar_ = TimeManager::Instance();
  if (!level_ || !calendar_ || !InLevel()) {
    error = "the level scene has no level or no calendar";
    return false;
  }
  ended_ = level_->endGameCallback.AddScoped([this](bool isVictory, std::int64_t score) {
    outcome_ = isVictory;
    score_ = score;
  });
  return true;
}

bool SimSession::InLevel() const {
  return engine_->scenes().ActiveSceneIndex() == kLevelScene && shownLevel_.level == level_;
}

void SimSession::Step() {
  engine_->input().BeginFrame();
  // The bot acts between the two calls so that its input belongs to the frame about to run. It
  // follows the level pointer unchecked, so callers test InLevel before each step.
  bot_->Act(*engine_, *level_);
  engine_->RunFrame(Clock::kFixedStep);
}

}  // namespace manifesto
