/*
 * Plays one simulated level to its end and gathers its report. A session started from the options
 * and a seed is stepped frame by frame until the level has an outcome or a limit stops the loop.
 * Each change of the calendar day adds a sample to the result on the way, and the closing totals
 * are read from the level, the calendar and the session's bot while the session is still alive.
 */
#include "app/runtime/sim_level.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <memory>

#include "app/runtime/sim_session.h"
#include "app/runtime/sim_store_trace.h"
#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "news/released_news_data.h"
#include "platform/log.h"

namespace manifesto {

namespace {

// A calendar that stands still this long (ten minutes of frames) has stopped for good: a level
// that never got its first nation, or one paused by something no bot closes.
constexpr std::int64_t kStallFrames = 60 * 60 * 10;

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  // The cast keeps a negative char out of tolower, whose behaviour is undefined for it.
  for (char& character : lower) character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
  return lower;
}

// The two day fields are written while still negative, so each keeps the first day its condition
// was seen: one nation on day 12 and three on day 13 records 13.
void RecordDay(const LevelManager& level, int day, SimLevelResult& result) {
  result.reactionShares.push_back(level.MaxReaction() > 0 ? level.Reaction() / level.MaxReaction() : 0);
  if (result.secondNationDay < 0 && level.InfectedNationCount() >= 2) result.secondNationDay = day;
  if (result.firstNationCompletedDay < 0 && level.FirstNationIsCompleted()) result.firstNationCompletedDay = day;
}

}  // namespace

SimLevelResult PlaySimLevel(const SimOptions& options, std::uint64_t seed, std::FILE* trace) {
  using Steady = std::chrono::steady_clock;
  const auto started = Steady::now();
  SimLevelResult result;
  LevelReport& report = result.report;
  report.seed = seed;
  report.bot = options.bot;
  std::unique_ptr<SimSession> session = SimSession::Start(options, seed, result.error);
  // A failed start returns with the error, the seed and the bot name filled in and nothing played.
  if (!session) return result;
  LevelManager& level = session->level();
  const TimeManager& calendar = session->calendar();
  const MyGameManager* game = MyGameManager::Instance();
  report.ideology = IdeologyTypeName(game->Ideology().ideologyType);
  report.difficulty = LowerCase(GameDifficultName(game->Difficult()));
  if (options.traceStore) TraceLevelStart(trace, level, calendar);

  Preferences& store = session->engine().preferences();
  // The starting day counts as handled, so the first sample is taken at the first day change.
  int flushedDay = calendar.DaysFromStart;
  std::int64_t dayChangedFrame = 0;
  // If the day last changed at frame 5000, the stall limit ends the loop at frame 41000.
  while (!session->Outcome() && calendar.DaysFromStart < options.maxDays && report.frames - dayChangedFrame < kStallFrames &&
         session->InLevel() && !session->engine().QuitRequested()) {
    session->Step();
    ++report.frames;
    if (calendar.DaysFromStart == flushedDay) continue;
    dayChangedFrame = report.frames;
    flushedDay = calendar.DaysFromStart;
    RecordDay(level, flushedDay, result);
    // A killed run resumes at most a day back, as if the game went to the background every day.
    if (!options.dataDir.empty() && store.Save() && options.traceStore) TraceFlush(trace, flushedDay);
  }
  if (report.frames - dayChangedFrame >= kStallFrames) {
    LogWarning("The calendar stood still on day " + std::to_string(calendar.DaysFromStart) + "; the level timed out");
  }

  const std::optional<bool>& outcome = session->Outcome();
  // Without an outcome the level is a timeout, whether days ran out, the calendar stalled, the
  // level was left or a quit was requested.
  report.outcome = !outcome ? "timeout" : *outcome ? "victory" : "defeat";
  report.score = session->Score();
  report.days = calendar.DaysFromStart;
  report.followers = level.Followers();
  report.reaction = level.Reaction();
  report.maxReaction = level.MaxReaction();
  report.newsReleased = level.releasedNewsData() ? static_cast<int>(level.releasedNewsData()->news.size()) : 0;
  if (level.releasedNewsData()) {
    for (const ReleasedNewsEntry& entry : level.releasedNewsData()->news) result.releasedNewsIds.push_back(entry.newsId);
  }
  report.perksBought = session->bot().PerksBought();
  result.boughtPerkIds = session->bot().BoughtPerks();
  const double wallMs = std::chrono::duration<double, std::milli>(Steady::now() - started).count();
  // Rounds to hundredths of a millisecond: 12.3456 becomes 12.35. Session start is included.
  report.wallMs = std::round(wallMs * 100) / 100;
  return result;
}

}  // namespace manifesto
