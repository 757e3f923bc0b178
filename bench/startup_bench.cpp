// Start-up as a player starts the game: a new process, headless, paced at its frame rate, run until
// the fifth frame (the menu's first: the loading screen hides on it) and quit. Wall time from the
// spawn to the exit, so it also holds the process's loading and quitting; the first start creates
// its data folder, a later one opens the folder an earlier start left.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The menu's first frame: its loading steps take four frames and the fifth hides the loading screen.
constexpr const char* kMenuFrames = "5";

bool RunGame(const std::string& dataDir, bool fixedStep) {
  std::vector<std::string> arguments = {MANIFESTO_GAME_PATH, "--headless", "--data-dir", dataDir, "--frames", kMenuFrames};
  if (fixedStep) arguments.push_back("--fixed-step");
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The game's lines would drown the report.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string NewFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "manifesto_startup_XXXXXX").string();
  return mkdtemp(pattern.data()) ? pattern : std::string();
}

// Arguments: first start (1) or a later one (0), then the fixed frame step without pacing (1) or
// the player's paced frames (0).
void BM_StartToMenu(benchmark::State& state) {
  const bool firstStart = state.range(0) != 0;
  const bool fixedStep = state.range(1) != 0;
  const std::string shared = NewFolder();
  if (shared.empty() || (!firstStart && !RunGame(shared, fixedStep))) {
    state.SkipWithError("the game did not start");
    return;
  }
  std::vector<double> milliseconds;
  for (auto _ : state) {
    const std::string folder = firstStart ? NewFolder() : shared;
    const auto start = std::chrono::steady_clock::now();
    const bool ran = RunGame(folder, fixedStep);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    if (firstStart) std::filesystem::remove_all(folder);
    if (!ran) {
      state.SkipWithError("the game failed");
      break;
    }
    milliseconds.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  std::filesystem::remove_all(shared);
  if (milliseconds.empty()) return;
  std::sort(milliseconds.begin(), milliseconds.end());
  state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
  state.counters["p90_ms"] = milliseconds[milliseconds.size() * 9 / 10];
  state.counters["max_ms"] = milliseconds.back();
}
BENCHMARK(BM_StartToMenu)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);

}  // namespace
