// Kills manifesto-sim at random moments while it plays a stored level: the store must stay whole,
// hold what the run last flushed, and the next run must resume from exactly those values.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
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

// The lanes run until together they have this many kills; a hang is stopped by the test's timeout.
constexpr int kKills = 100;
// Stores killed side by side, each by its own run after run.
constexpr int kLanes = 4;
// Half the kills fall while a run starts up (menu, level creation, the wipe of a new level), the
// other half within this window of a running level, some fifty calendar days in a debug build.
constexpr double kRunningWindowMilliseconds = 200;

// What one run printed with --trace-store before it died or finished.
struct RunTrace {
  std::map<std::string, std::string> start;  // complete only when `started`
  bool started = false;
  std::optional<int> lastSaved;
  bool finished = false;  // printed its report line
  std::string report;
};

RunTrace ParseTrace(const std::string& output) {
  RunTrace trace;
  std::istringstream lines(output);
  std::string line;
  // A run killed while printing leaves a last line without its newline; it is not trusted.
  const bool lastComplete = !output.empty() && output.back() == '\n';
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  if (!lastComplete && !all.empty()) all.pop_back();
  for (const std::string& text : all) {
    if (text.starts_with("start ")) {
      const std::size_t space = text.find(' ', 6);
      if (space != std::string::npos) trace.start[text.substr(6, space - 6)] = text.substr(space + 1);
    } else if (text == "started") {
      trace.started = true;
    } else if (text.starts_with("saved ")) {
      trace.lastSaved = std::atoi(text.c_str() + 6);
    } else if (text.starts_with("{")) {
      trace.finished = true;
      trace.report = text;
    }
  }
  return trace;
}

std::string LastErrors(const std::string& errorLog) {
  std::ifstream file(errorLog, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(file), {}};
  return text.substr(text.size() > 2000 ? text.size() - 2000 : 0);
}

// The level's start trace is complete.
bool Started(const std::string& output) { return output.find("\nstarted\n") != std::string::npos; }

std::vector<std::string> RunArguments(const std::string& dataDir, int seed, const std::vector<std::string>& extra) {
  std::vector<std::string> arguments{"--data-dir", dataDir,  "--ideology", "Communism",  "--difficulty",
                                     "easy",       "--bot",  "greedy",     "--seed",     std::to_string(seed),
                                     "--resume",   "--trace-store", "--json"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  return arguments;
}

const StoredKey* KeyFor(const std::string& name) {
  for (const StoredKey& key : kStoredKeys) {
    if (key.isPrefix ? name.starts_with(key.name) : name == key.name) return &key;
  }
  return nullptr;
}

// The store's value of `name` in the text the trace uses; empty optional when the key is missing.
std::optional<std::string> StoredText(const Preferences& store, const std::string& name) {
  const StoredKey* key = KeyFor(name);
  if (!key || !store.HasKey(name)) return std::nullopt;
  switch (key->type) {
    case StoredType::Int: return std::to_string(store.GetInt(name));
    case StoredType::String: return store.GetString(name);
    case StoredType::Float: {
      char text[32];
      const auto [end, error] = std::to_chars(text, text + sizeof text, store.GetFloat(name));
      return error == std::errc{} ? std::string(text, end) : "nan";
    }
  }
  return std::nullopt;
}

// Everything a resumed level reads back, as the store holds it now.
struct StoreSnapshot {
  bool resumable = false;
  std::optional<int> days;
  std::unique_ptr<SqlitePreferences> store;
};

struct Totals {
  std::atomic<int> kills{0};
  std::atomic<int> resumes{0};
  std::atomic<int> comparedKeys{0};
};

struct Lane {
  std::string executable;
  std::string dataDir;
  std::string errorLog;
  unsigned seed = 0;
  // How long a run takes to start its level: first from a short run left to finish, then as runs go.
  double startupMilliseconds = 0;
};

// One store, killed and resumed over and over until the lanes together have their kills.
void RunLane(Lane lane, Totals& totals) {
  SCOPED_TRACE("lane seed " + std::to_string(lane.seed));
  KillSchedule schedule(lane.seed, 0.5, lane.startupMilliseconds, kRunningWindowMilliseconds);
  const std::string storePath = lane.dataDir + "/preferences.db";
  for (int runIndex = 0; totals.kills < kKills && !testing::Test::HasFailure();
       ++runIndex) {
    SCOPED_TRACE("run " + std::to_string(runIndex));
    StoreSnapshot before;
    if (std::filesystem::exists(storePath)) {
      std::string error;
      before.store = SqlitePreferences::Open(storePath, error);
      ASSERT_TRUE(before.store) << error;
      before.resumable = ReadInt(*before.store, keys::ResumeGame) == 1 && ReadInt(*before.store, keys::Tutorial) == 1;
      if (before.store->HasKey(keys::DaysFromStart.name)) before.days = ReadInt(*before.store, keys::DaysFromStart);
    }

    const std::optional<KillSchedule::Launch> run =
        schedule.Run(lane.executable, RunArguments(lane.dataDir, runIndex + 1, {}), lane.errorLog, Started);
    ASSERT_TRUE(run) << "the simulator could not be spawned";
    const bool killed = run->killed;
    const std::string& output = run->output;
    const RunTrace trace = ParseTrace(output);
    if (!killed) {
      ASSERT_TRUE(WIFEXITED(run->status) && WEXITSTATUS(run->status) == 0)
          << "the simulator failed: " << output << "\nthe end of its errors: " << LastErrors(lane.errorLog);
    }
    if (killed) ++totals.kills;

    // The run resumed exactly what the store held.
    if (trace.started) {
      ASSERT_TRUE(trace.start.contains("DaysFromStart"));
      if (before.resumable) {
        ++totals.resumes;
        for (const auto& [name, value] : trace.start) {
          const std::optional<std::string> stored = StoredText(*before.store, name);
          if (!stored) continue;
          EXPECT_EQ(value, *stored) << name << " was not resumed as stored";
          ++totals.comparedKeys;
        }
      } else {
        EXPECT_EQ(trace.start.at("DaysFromStart"), "0") << "a level that was not stored must start on day 0";
      }
    }
    before.store.reset();
    if (!std::filesystem::exists(storePath)) continue;  // killed before the store was first opened

    // The store is whole, holds the run's last flushed day (or the next one, when the kill came
    // between a flush and its line), and a resumed level never lost days it had stored.
    EXPECT_EQ(RawDatabase(storePath).QueryText("PRAGMA integrity_check"), "ok");
    std::string error;
    std::unique_ptr<SqlitePreferences> after = SqlitePreferences::Open(storePath, error);
    ASSERT_TRUE(after) << error;
    for (const auto& entry : std::filesystem::directory_iterator(lane.dataDir)) {
      ASSERT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos) << "the store was moved aside";
    }
    if (ReadInt(*after, keys::ResumeGame) == 1) {
      const int storedDays = ReadInt(*after, keys::DaysFromStart);
      if (trace.lastSaved) {
        EXPECT_TRUE(storedDays == *trace.lastSaved || storedDays == *trace.lastSaved + 1)
            << "the store holds day " << storedDays << ", the run last flushed day " << *trace.lastSaved;
      }
      if (before.resumable && before.days) {
        EXPECT_GE(storedDays, *before.days) << "the resumed level went back in time";
      }
    }
    // A level that ran to its day limit would only be resumed at its end again; start anew.
    if (trace.finished && trace.report.find("\"outcome\":\"timeout\"") != std::string::npos) {
      after.reset();
      std::filesystem::remove_all(lane.dataDir);
    }
  }
}

TEST(SimKillResumeTest, KilledRunsResumeFromExactlyTheFlushedLevel) {
  const std::string executable = MANIFESTO_BUILD_DIR "/src/manifesto-sim";
  ASSERT_EQ(access(executable.c_str(), X_OK), 0) << executable;
  TemporaryDirectory directory;
  ASSERT_FALSE(directory.path().empty());
  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));

  Lane calibration{executable, directory.File("calibration"), directory.File("sim-errors.log"), seed, 0};
  {
    int readEnd = -1;
    const pid_t child = Spawn(executable, RunArguments(calibration.dataDir, 0, {"--max-days", "1"}), calibration.errorLog, readEnd);
    ASSERT_GT(child, 0);
    const auto spawned = std::chrono::steady_clock::now();
    std::string output;
    int status = 0;
    std::optional<std::chrono::steady_clock::time_point> startedAt;
    ASSERT_FALSE(RunUntilKilled(child, readEnd, spawned + std::chrono::seconds(30), Started, output, status, startedAt));
    ASSERT_TRUE(startedAt.has_value()) << output;
    calibration.startupMilliseconds = std::chrono::duration<double, std::milli>(*startedAt - spawned).count();
  }

  Totals totals;
  std::vector<std::thread> lanes;
  for (int index = 0; index < kLanes; ++index) {
    Lane lane = calibration;
    lane.dataDir = directory.File("data" + std::to_string(index));
    lane.seed = seed + static_cast<unsigned>(index);
    lanes.emplace_back(RunLane, lane, std::ref(totals));
  }
  for (std::thread& lane : lanes) lane.join();
  if (HasFailure()) return;
  EXPECT_GT(totals.resumes, kKills / 8) << "too few kills left a level to resume";
  std::printf("%d kills, %d resumes, %d stored values compared\n", totals.kills.load(), totals.resumes.load(),
              totals.comparedKeys.load());
}

}  // namespace
}  // namespace manifesto
