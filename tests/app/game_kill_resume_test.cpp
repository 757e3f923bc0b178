// Kills the real game (headless, greedy bot, fast-forward) at random moments of its start-up and of
// a running level, and relaunches it on the same data folder each time: the store stays whole,
// every relaunch continues the stored level from the day it last flushed, and a level never goes
// back in time.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/support/child_process.h"
#include "app/support/kill_schedule.h"
#include "game/stored_keys.h"
#include "platform/sqlite_preferences.h"
#include "platform/support/raw_database.h"
#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

// The lanes run until together they have this many kills, however long the machine takes; a hang
// is stopped by the test's timeout.
constexpr int kKills = 200;
// Data folders killed side by side, each by its own launch after launch.
constexpr int kLanes = 4;
// Nearly half the kills fall while the game starts (menu, level creation), the rest within this
// window of a running level: a few calendar days of fast-forward even in a sanitizer build, and well
// inside a whole level in a release build, whose fast-forward no longer lays the HUD out every frame.
constexpr double kStartupShare = 0.45;
constexpr double kRunningWindowMilliseconds = 200;

constexpr const char* kNewLevel =
    "click menu/start\nclick menu/ideology/Communism\nclick menu/difficulty/Easy\nbot greedy\nfast-forward 100000\n";
constexpr const char* kContinueLevel = "click menu/start\nbot greedy\nfast-forward 100000\n";
constexpr const char* kCloseWonLevel = "click menu/completedPanel/ok\n";

// A player who chose a language and finished the tutorial long ago: every level is resumable.
void SeedProfile(const std::string& storePath) {
  std::string error;
  auto store = SqlitePreferences::Open(storePath, error);
  ASSERT_TRUE(store) << error;
  Write(*store, keys::FirstEnter, 1);
  Write(*store, keys::LanguageIsSet, 1);
  Write(*store, keys::Tutorial, 1);
  ASSERT_TRUE(store->Save());
}

struct Stored {
  bool resumable = false;
  int days = 0;
  // A level won just before a kill: the menu first shows the won level's panel.
  bool wonLevelToShow = false;
};

Stored ReadStored(const std::string& storePath) {
  Stored stored;
  std::string error;
  auto store = SqlitePreferences::Open(storePath, error);
  EXPECT_TRUE(store) << error;
  if (!store) return stored;
  stored.resumable = ReadInt(*store, keys::ResumeGame) == 1 && ReadInt(*store, keys::Tutorial) == 1;
  stored.days = ReadInt(*store, keys::DaysFromStart);
  stored.wonLevelToShow = Has(*store, keys::PrevIdeologyIndex) && ReadInt(*store, keys::PrevIdeologyIndex) >= 0;
  return stored;
}

// The day in "Level resumed on day N", if the launch got that far.
std::optional<int> ResumedDay(const std::string& output) {
  const std::size_t at = output.find("Level resumed on day ");
  if (at == std::string::npos) return std::nullopt;
  return std::atoi(output.c_str() + at + 21);
}

bool NewLevel(const std::string& output) { return output.find("\nNew level\n") != std::string::npos; }

bool LevelStarted(const std::string& output) { return NewLevel(output) || ResumedDay(output); }

struct Totals {
  std::atomic<int> kills{0};
  std::atomic<int> resumes{0};
  std::atomic<int> midLevelKills{0};
  std::atomic<int> levelsEnded{0};
  std::atomic<long long> daysPlayed{0};
};

struct Lane {
  std::string dataDir;
  unsigned seed = 0;
  double startupMilliseconds = 1000;
};

void RunLane(Lane lane, Totals& totals) {
  SCOPED_TRACE("lane seed " + std::to_string(lane.seed));
  KillSchedule schedule(lane.seed, kStartupShare, lane.startupMilliseconds, kRunningWindowMilliseconds);
  const std::string storePath = lane.dataDir + "/preferences.db";
  const std::string scriptPath = lane.dataDir + "/../" + std::filesystem::path(lane.dataDir).filename().string() + ".txt";
  std::filesystem::create_directories(lane.dataDir);
  SeedProfile(storePath);
  for (int launch = 0; totals.kills < kKills && !testing::Test::HasFailure();
       ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    const Stored before = ReadStored(storePath);
    std::ofstream(scriptPath, std::ios::trunc) << (before.wonLevelToShow ? kCloseWonLevel : "")
                                               << (before.resumable ? kContinueLevel : kNewLevel);

    const std::optional<KillSchedule::Launch> run =
        schedule.Run(kGameExecutable,
                     {"--headless", "--fixed-step", "--seed", std::to_string(lane.seed + launch), "--data-dir",
                      lane.dataDir, "--script", scriptPath},
                     "", LevelStarted);
    ASSERT_TRUE(run) << "the game could not be spawned";
    const bool killed = run->killed;
    const int status = run->status;
    const std::string& output = run->output;
    if (!killed) {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the game failed:\n" << output;
    } else {
      ++totals.kills;
    }

    // The relaunch continued exactly the stored level, from the day it last flushed.
    const std::optional<int> resumed = ResumedDay(output);
    if (before.resumable && resumed) {
      EXPECT_EQ(*resumed, before.days) << "the level was not continued from its stored day";
      ++totals.resumes;
    }
    if (!before.resumable) {
      EXPECT_FALSE(resumed) << "a level that was not stored was resumed";
    } else {
      EXPECT_FALSE(NewLevel(output)) << "a stored level was started anew";
    }

    // The store is whole and a continued level never lost days it had stored.
    EXPECT_EQ(RawDatabase(storePath).QueryText("PRAGMA integrity_check"), "ok");
    for (const auto& entry : std::filesystem::directory_iterator(lane.dataDir)) {
      ASSERT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << "the store was moved aside";
    }
    const Stored after = ReadStored(storePath);
    if (before.resumable && after.resumable) {
      EXPECT_GE(after.days, before.days) << "the continued level went back in time";
    }
    const int gained = after.resumable ? after.days - (before.resumable ? before.days : 0) : 0;
    if (killed && gained > 0) {
      ++totals.midLevelKills;
      totals.daysPlayed += gained;
    }
    // A level that reached its end panel is over; the next launch plays a new one.
    if (!killed) {
      ++totals.levelsEnded;
      std::filesystem::remove_all(lane.dataDir);
      std::filesystem::create_directories(lane.dataDir);
      SeedProfile(storePath);
    }
  }
}

TEST(GameKillResumeTest, EveryRelaunchContinuesTheLevelFromItsLastFlushedDay) {
  ASSERT_EQ(access(kGameExecutable.c_str(), X_OK), 0) << kGameExecutable;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
  TemporaryDirectory directory;
  ASSERT_FALSE(directory.path().empty());
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));

  Totals totals;
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::thread> lanes;
  for (int index = 0; index < kLanes; ++index) {
    Lane lane;
    lane.dataDir = directory.File("data" + std::to_string(index));
    lane.seed = seed + static_cast<unsigned>(index) * 1000;
    lanes.emplace_back(RunLane, lane, std::ref(totals));
  }
  for (std::thread& lane : lanes) lane.join();
  if (HasFailure()) return;
  EXPECT_GE(totals.resumes, kKills / 4) << "too few launches continued a stored level";
  EXPECT_GE(totals.midLevelKills, kKills / 4) << "too few kills fell in a running level";
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%d kills (%d in a running level, %lld days played between them), %d resumes checked, %d levels ended, %.1f s\n",
              totals.kills.load(), totals.midLevelKills.load(), totals.daysPlayed.load(), totals.resumes.load(),
              totals.levelsEnded.load(), seconds);
}

}  // namespace
}  // namespace manifesto
