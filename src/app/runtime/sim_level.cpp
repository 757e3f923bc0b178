#include "app/runtime/sim_level.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

#include "app/bots/level_bots.h"
#include "app/runtime/data_folder.h"
#include "app/runtime/sim_store_trace.h"
#include "app/scenes/game_scenes.h"
#include "game/content_errors.h"
#include "game/game_content.h"
#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/memory_preferences.h"
#include "platform/record_json.h"
#include "platform/sqlite_preferences.h"

namespace manifesto {

namespace {

// Frames the start-up scene may take to bring up the menu (its loading screen included).
constexpr int kMaxMenuFrames = 60 * 60;
// A calendar that stands still this long (ten minutes of frames) has stopped for good: a level
// that never got its first nation, or one paused by something no bot closes.
constexpr std::int64_t kStallFrames = 60 * 60 * 10;

std::unique_ptr<Preferences> OpenStore(const SimOptions& options, std::string& error) {
  if (options.dataDir.empty()) return std::make_unique<MemoryPreferences>();
  if (!EnsureFolder(options.dataDir, error)) return nullptr;
  return SqlitePreferences::Open(options.dataDir + "/preferences.db", error);
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& character : lower) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
  return lower;
}

// The menu's start button continues a stored level at its stored difficulty, under the ideology
// the game manager restored; a new level first abandons any stored one, so that its values are
// never restored under another ideology.
void StartLevel(const SimOptions& options, MyGameManager& game, Preferences& store) {
  const bool stored = ReadInt(store, keys::ResumeGame) == 1;
  if (options.resume && stored) {
    const int difficulty = ReadInt(store, keys::Difficult);
    game.SetDifficult(difficulty >= 0 && difficulty < kDifficultyCount ? static_cast<GameDifficult>(difficulty)
                                                                        : GameDifficult::Easy);
  } else {
    if (stored) game.ResetLevelData();
    game.SelectIdeology(options.ideology);
    game.SetDifficult(options.difficulty);
    if (options.ideology == IdeologyType::FreedomMode) {
      game.SetFreedomModeData(options.freedom);
      Write(store, keys::FreedomModeData, ToJson(options.freedom));
    }
  }
  game.StartGame();
}

}  // namespace

SimLevelResult PlaySimLevel(const SimOptions& options, std::uint64_t seed, std::FILE* trace) {
  using Steady = std::chrono::steady_clock;
  const auto started = Steady::now();
  SimLevelResult result;
  LevelReport& report = result.report;
  report.seed = seed;
  report.bot = options.bot;

  EngineServices services;
  services.preferences = OpenStore(options, result.error);
  if (!services.preferences) return result;
  EngineOptions engineOptions;
  engineOptions.seed = seed;
  engineOptions.fixedStep = true;
  engineOptions.draw = false;
  engineOptions.contentDir = ContentFolder();
  engineOptions.dataDir = options.dataDir;
  Engine engine(engineOptions, std::move(services));
  // The game's own lines ("News: 12") would drown the report; problems still reach stderr.
  engine.log().SetEchoToStderr(false);
  engine.log().AddSink([](LogLevel level, std::string_view line) {
    if (level == LogLevel::Info) return;
    std::fprintf(stderr, "%s%.*s\n", level == LogLevel::Error ? "error: " : "warning: ", static_cast<int>(line.size()),
                 line.data());
  });
  if (!options.dataDir.empty()) engine.log().OpenFile(options.dataDir + "/manifesto-sim.log");

  GameContent content;
  content.contentDir = engineOptions.contentDir;
  ContentErrors contentErrors;
  engine.localization().Load(content.contentDir);
  RegisterGameScenes(engine, content, contentErrors);
  Preferences& store = engine.preferences();
  Write(store, keys::Tutorial, 1);

  engine.scenes().LoadScene(kStartupScene);
  for (int frame = 0; engine.scenes().ActiveSceneIndex() != kMenuScene || engine.scenes().IsLoading(); ++frame) {
    if (frame == kMaxMenuFrames) {
      result.error = "the main menu never loaded";
      return result;
    }
    engine.input().BeginFrame();
    engine.RunFrame(Clock::kFixedStep);
  }
  MyGameManager* game = MyGameManager::Instance();
  if (!game) {
    result.error = "the start-up scene has no game manager";
    return result;
  }
  StartLevel(options, *game, store);
  LevelManager* level = LevelManager::Instance();
  TimeManager* calendar = TimeManager::Instance();
  if (!level || !calendar || engine.scenes().ActiveSceneIndex() != kLevelScene) {
    result.error = "the level scene has no level or no calendar";
    return result;
  }
  report.ideology = IdeologyTypeName(game->Ideology().ideologyType);
  report.difficulty = LowerCase(GameDifficultName(game->Difficult()));
  if (options.traceStore) TraceLevelStart(trace, *level, *calendar);

  std::optional<bool> victory;
  Subscription ended = level->endGameCallback.AddScoped([&](bool isVictory, std::int64_t score) {
    victory = isVictory;
    report.score = score;
  });
  std::unique_ptr<LevelBot> bot = MakeLevelBot(options.bot);
  int flushedDay = calendar->DaysFromStart;
  std::int64_t dayChangedFrame = 0;
  while (!victory && calendar->DaysFromStart < options.maxDays && !engine.QuitRequested() &&
         report.frames - dayChangedFrame < kStallFrames && engine.scenes().ActiveSceneIndex() == kLevelScene) {
    engine.input().BeginFrame();
    bot->Act(engine, *level);
    engine.RunFrame(Clock::kFixedStep);
    ++report.frames;
    if (calendar->DaysFromStart == flushedDay) continue;
    dayChangedFrame = report.frames;
    flushedDay = calendar->DaysFromStart;
    // A killed run resumes at most a day back: as if the game went to the background each day.
    if (!options.dataDir.empty() && store.Save() && options.traceStore) TraceFlush(trace, flushedDay);
  }
  if (report.frames - dayChangedFrame >= kStallFrames) {
    LogWarning("The calendar stood still on day " + std::to_string(calendar->DaysFromStart) + "; the level timed out");
  }

  report.outcome = !victory ? "timeout" : *victory ? "victory" : "defeat";
  report.days = calendar->DaysFromStart;
  report.followers = level->Followers();
  report.reaction = level->Reaction();
  report.maxReaction = level->MaxReaction;
  report.perksBought = bot->PerksBought();
  const double wallMs = std::chrono::duration<double, std::milli>(Steady::now() - started).count();
  report.wallMs = std::round(wallMs * 100) / 100;
  return result;
}

}  // namespace manifesto
