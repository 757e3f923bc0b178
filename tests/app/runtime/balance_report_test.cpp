// The balance report: the planner plays better than the bots it is measured against, the report
// runs end to end and writes its files, and its targets are read off the runs as stated.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/runtime/balance_report.h"
#include "app/runtime/sim_level.h"
#include "news/news_content.h"
#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

// Plays one level for each seed from 1 to `seeds` and counts those whose outcome is exactly
// "victory"; every other outcome counts as not won. The seeds are the same on every call, so two
// bots with the same ideology, difficulty and seed count are compared on the same seeds.
int Wins(IdeologyType ideology, GameDifficult difficulty, const std::string& bot, int seeds) {
  SimOptions options;
  options.ideology = ideology;
  options.difficulty = difficulty;
  options.bot = bot;
  options.maxDays = 600;
  int wins = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    const SimLevelResult result = PlaySimLevel(options, static_cast<std::uint64_t>(seed), nullptr);
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which gtest allows
    // only in void functions. A level with an error is reported and the loop goes on to the next
    // seed.
    EXPECT_EQ(result.error, "");
    wins += result.report.outcome == "victory";
  }
  return wins;
}

TEST(BalanceReport, ThePlannerWinsMoreThanTheGreedyAndTheIdleBot) {
  struct Case {
    IdeologyType ideology;
    GameDifficult difficulty;
  };
  for (const Case test : {Case{IdeologyType::Communism, GameDifficult::Normal}, Case{IdeologyType::Militarism, GameDifficult::Normal}}) {
    SCOPED_TRACE(IdeologyTypeName(test.ideology));
    // Each of the three bots plays seeds 1 to 10 for both ideologies, 60 levels in all. The
    // comparisons are strict, so a tie fails, and so does a planner without a win.
    constexpr int kSeeds = 10;
    const int planner = Wins(test.ideology, test.difficulty, "planner", kSeeds);
    EXPECT_GT(planner, Wins(test.ideology, test.difficulty, "greedy", kSeeds));
    EXPECT_GT(planner, Wins(test.ideology, test.difficulty, "idle", kSeeds));
  }
}

// Reads the whole file as raw bytes, so that it serves the PNG charts as well as the texts. A file
// that cannot be opened gives an empty text, not an error.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(BalanceReport, RunsEveryCellAndWritesTheSummaryAndItsCharts) {
  TemporaryDirectory directory;
  ASSERT_FALSE(directory.path().empty());
  const std::string dir = directory.File("report");
  // The order of the redirections matters: stdout goes to the file first and stderr then follows
  // it, so out.txt holds both and a failed run can print them.
  const std::string command = std::string("SDL_VIDEODRIVER=offscreen " MANIFESTO_BUILD_DIR "/src/manifesto-sim --report ") +
                              dir + " --runs 1 --seed 7 --jobs 3 --max-days 120 > " + directory.File("out.txt") + " 2>&1";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code; WEXITSTATUS has a meaning only once
  // WIFEXITED holds.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Read(directory.File("out.txt"));
  const std::string summary = Read(dir + "/balance.md");
  // Nine ideologies, three difficulties but one for Freedom mode, four bots; the levels of seed 7.
  EXPECT_EQ(summary.find("# Balance report: seed 7\n"), 0u) << summary.substr(0, 300);
  // Eight ideologies on three difficulties and one on a single difficulty are 25 cells; times four
  // bots and one run each, that makes 100 levels.
  EXPECT_NE(summary.find("100 levels, 1 seeds"), std::string::npos) << summary.substr(0, 300);
  for (const char* heading : {"## Targets", "## Win rate", "## The planner's won levels", "## The planner's early game",
                              "## Reaction of the planner's levels", "## Perks bought", "## News coverage"}) {
    EXPECT_NE(summary.find(heading), std::string::npos) << heading;
  }
  for (const char* chart : {"win-rate.png", "reaction-normal.png", "bots-normal.png"}) {
    // The PNG signature has its three letters at bytes 1 to 3, after a first byte that is not
    // text.
    EXPECT_EQ(Read(dir + "/" + chart).substr(1, 3), "PNG") << chart;
    // The chart must also be the target of a Markdown link or image, as in "](win-rate.png)"; a
    // file that was merely written is not enough.
    EXPECT_NE(summary.find(std::string("](") + chart + ")"), std::string::npos) << chart;
  }
  EXPECT_EQ(Read(directory.File("out.txt")).find("error"), std::string::npos) << Read(directory.File("out.txt"));
}

// Builds a run by hand, without playing a level. Nation days, perks and reaction are the same in
// every run, so differences between the targets come from the arguments alone.
BalanceRun LevelRun(const char* bot, const char* ideology, const char* difficulty, bool won, int days, std::int64_t score) {
  BalanceRun run;
  run.bot = bot;
  run.ideology = ideology;
  run.difficulty = difficulty;
  run.outcome = won ? "victory" : "defeat";
  run.days = days;
  run.score = score;
  run.secondNationDay = 20;
  run.firstNationCompletedDay = 100;
  run.perks = {1, 2};
  run.reaction = {0, 0.5f};
  return run;
}

// The line of the targets table that starts with `target`.
std::string TargetLine(const std::string& summary, const std::string& target) {
  // The "| " before the name ties the match to the start of a table cell, so the same words in
  // running text are passed over. Without such a row the result is empty.
  const std::size_t start = summary.find("| " + target);
  return start == std::string::npos ? "" : summary.substr(start, summary.find('\n', start) - start);
}

TEST(BalanceReport, TargetsAreReadOffTheRuns) {
  std::vector<BalanceRun> runs;
  // Communism: two seeds on each difficulty, won 2, 1 and 0 times; everything else unplayed.
  for (int seed = 0; seed < 2; ++seed) {
    runs.push_back(LevelRun("planner", "Communism", "easy", true, 200, 100));
    runs.push_back(LevelRun("planner", "Communism", "normal", seed == 0, 300, 80));
    runs.push_back(LevelRun("planner", "Communism", "hard", false, 100, 0));
    runs.push_back(LevelRun("planner", "Capitalism", "easy", true, 60, 1000));
    // The idle bot wins one of its two levels on hard, which gives the 50 % expected in its own
    // row below.
    runs.push_back(LevelRun("idle", "Communism", "hard", seed == 0, 400, 10));
    // Normal: Communism's winner scores 80, Capitalism's none at all.
    runs.push_back(LevelRun("planner", "Capitalism", "normal", true, 300, 0));
  }
  const NewsContent catalogue;
  // First seed 1001 and two seeds give the range 1001–1002 in the title. The last argument makes
  // perk 1 the only root.
  const std::string summary = BalanceMarkdown(runs, 1001, 2, "manifesto-sim --report out", {}, catalogue, {1});
  const std::string easy = TargetLine(summary, "planner on easy");
  EXPECT_EQ(easy.find("Communism"), std::string::npos) << easy;
  EXPECT_NE(easy.find("Imperialism 0 %"), std::string::npos) << "an ideology without a level has won none: " << easy;
  EXPECT_EQ(TargetLine(summary, "planner on normal").find("Communism"), std::string::npos) << "50 % is inside the band";
  EXPECT_NE(TargetLine(summary, "planner on hard").find("Communism 0 %"), std::string::npos);
  EXPECT_NE(TargetLine(summary, "idle bot").find("Communism hard 50 %"), std::string::npos) << TargetLine(summary, "idle bot");
  // Capitalism's easy wins take 60 days, against 200 for Communism's.
  EXPECT_NE(TargetLine(summary, "no won level shorter").find("shortest 60 days"), std::string::npos);
  // On easy the winning medians are 1000 for Capitalism and 100 for Communism, a ratio of 10.0.
  EXPECT_NE(TargetLine(summary, "median winning scores").find("easy 10.0×"), std::string::npos)
      << TargetLine(summary, "median winning scores");
  // Capitalism's median on normal is 0, which cannot be divided by, so the row has to name the
  // zero median instead of a ratio.
  EXPECT_NE(TargetLine(summary, "median winning scores").find("normal a median of 0"), std::string::npos)
      << TargetLine(summary, "median winning scores");
  EXPECT_NE(TargetLine(summary, "no perk but a root").find("Communism 2"), std::string::npos)
      << "perk 2 is in every won level and not a root; perk 1 is a root";
  EXPECT_EQ(TargetLine(summary, "no perk but a root").find("Communism 1,"), std::string::npos);
  // The planner won 2 of 2, 1 of 2 and 0 of 2. The idle bot's win on hard must not leak into this
  // row, or the last number would not be 0.
  EXPECT_NE(summary.find("| Communism | 100 | 50 | 0 |"), std::string::npos) << "the win-rate row";
  EXPECT_EQ(summary.find("# Balance report: seeds 1001–1002\n"), 0u) << summary.substr(0, 100);
}

}  // namespace
}  // namespace manifesto
