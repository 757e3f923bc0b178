// Kills the real game (headless, playing through the tutorial by its highlighted targets) at random
// moments of the menu's and the level's tutorial, and relaunches it on the same data folder: the
// store stays whole, and the relaunch starts the tutorial again from its first step, no later
// than the step that was shown, with every part of its overlay in place.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/support/child_process.h"
#include "app/support/kill_schedule.h"
#include "game/stored_keys.h"
#include "platform/sqlite_preferences.h"
#include "platform/support/raw_database.h"
#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

constexpr int kKills = 20;
// Half the kills fall before the level's tutorial starts (start-up and the menu's tutorial), the
// rest within this window of it: most of the level's tutorial in a sanitizer build.
constexpr double kBeforeLevelShare = 0.5;
constexpr double kLevelWindowMilliseconds = 6000;

// The whole walk, from the menu's first step to the level's last.
constexpr const char* kWalk =
    "click tutorial/continue\ntap-highlight\ntap-highlight\nclick tutorial/continue\ntap-highlight\n"
    "click tutorial/continue\ntap-highlight\nclick tutorial/continue\nclick tutorial/continue\n"
    "click tutorial/continue\nclick tutorial/continue\nwait 6\ntap-highlight\nclick tutorial/continue\n"
    "tap-highlight\ntap-highlight\ntap-highlight\ntap-highlight\ntap-highlight\nclick tutorial/continue\n"
    "tap-highlight\nclick tutorial/continue\ntap-highlight\nclick tutorial/continue\n";

// The relaunch shows the menu's first step whole, and its walk leads to the level's first step.
constexpr const char* kCheck =
    "expect tutorial/text text=Welcome to Manifesto! Pick an idea and spread it over all 35 nations of the world. "
    "Let's start your first game.\n"
    "expect tutorial/continue visible\nexpect tutorial/skip visible\nexpect tutorial/skipPanel hidden\n"
    "click tutorial/continue\ntap-highlight\ntap-highlight\nclick tutorial/continue\ntap-highlight\n"
    "expect tutorial/text text=Welcome, leader! You have an idea the world needs to hear. Let's spread it together, "
    "one nation at a time.\n"
    "expect tutorial/continue visible\nexpect tutorial/skip visible\nexpect-speed paused\n";

// A player who chose a language and has not played yet.
void SeedProfile(const std::string& storePath, bool firstStart) {
  std::string error;
  auto store = SqlitePreferences::Open(storePath, error);
  ASSERT_TRUE(store) << error;
  if (firstStart) {
    Write(*store, keys::FirstEnter, 1);
    Write(*store, keys::LanguageIsSet, 1);
  }
  // A walk that ended before its kill completed the tutorial; the next round starts it anew.
  Write(*store, keys::Tutorial, 0);
  Write(*store, keys::ResumeGame, 0);
  ASSERT_TRUE(store->Save());
}

// The last level step the launch showed ("Tutorial step N"); 0 before the level's first.
int LastShownStep(const std::string& output) {
  int step = 0;
  for (std::size_t at = output.find("Tutorial step "); at != std::string::npos; at = output.find("Tutorial step ", at + 1)) {
    step = std::atoi(output.c_str() + at + 14);
  }
  return step;
}

TEST(TutorialKillResumeTest, ARelaunchAfterAKillShowsTheTutorialFromItsFirstStepWhole) {
  TemporaryDirectory folder;
  const std::string dataDir = (folder.path() / "data").string();
  const std::string storePath = dataDir + "/preferences.db";
  const std::string walkPath = (folder.path() / "walk.txt").string();
  const std::string checkPath = (folder.path() / "check.txt").string();
  std::filesystem::create_directories(dataDir);
  std::ofstream(walkPath) << kWalk;
  std::ofstream(checkPath) << kCheck;
  SeedProfile(storePath, true);
  KillSchedule schedule(14, kBeforeLevelShare, 3000, kLevelWindowMilliseconds);
  const auto levelTutorialStarted = [](const std::string& output) {
    return output.find("Tutorial started") != std::string::npos;
  };
  int kills = 0;
  for (int launch = 0; kills < kKills && !testing::Test::HasFailure(); ++launch) {
    SCOPED_TRACE("launch " + std::to_string(launch));
    const std::optional<KillSchedule::Launch> run = schedule.Run(
        kGameExecutable,
        {"--headless", "--fixed-step", "--seed", std::to_string(launch), "--data-dir", dataDir, "--tutorial", "--script",
         walkPath},
        "", levelTutorialStarted);
    ASSERT_TRUE(run);
    const bool killed = run->killed;
    const std::string& output = run->output;
    const bool completed = output.find("Tutorial completed") != std::string::npos;
    if (killed && !completed) ++kills;
    if (completed || !killed) SeedProfile(storePath, false);
    EXPECT_EQ(RawDatabase(storePath).QueryText("PRAGMA integrity_check"), "ok");
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
      ASSERT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << "the store was moved aside";
    }
    const ChildResult check = RunChild(kGameExecutable, {"--headless", "--fixed-step", "--seed", "1", "--data-dir", dataDir,
                                                         "--tutorial", "--script", checkPath});
    ASSERT_EQ(check.exitCode, 0) << "killed after step " << LastShownStep(output) << "\n" << check.output;
    // The relaunch's level began at the first step, whichever was shown when the kill came.
    EXPECT_EQ(LastShownStep(check.output), 10);
  }
  EXPECT_EQ(kills, kKills);
}

}  // namespace
}  // namespace manifesto
