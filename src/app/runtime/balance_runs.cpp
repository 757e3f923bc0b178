/*
 * Plays a list of levels on forked worker processes and gathers the results in the list's order.
 * Levels are numbered cell by cell, seed by seed, and that number alone decides which worker plays
 * a level, with which cell and seed, and on which line of the worker's file it lands. Each worker
 * writes one JSON line per level; the parent waits for the workers, then reads the files and
 * interleaves their lines.
 */
#include "app/runtime/balance_runs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string_view>

#include "app/runtime/sim_level.h"
#include "platform/record_json.h"

namespace manifesto {

namespace {

std::string WorkerFile(const std::string& workDir, int worker) {
  return workDir + "/.balance-worker-" + std::to_string(worker) + ".jsonl";
}

BalanceRun ToRun(const SimLevelResult& result) {
  BalanceRun run;
  run.ideology = result.report.ideology;
  run.difficulty = result.report.difficulty;
  run.bot = result.report.bot;
  run.seed = result.report.seed;
  run.outcome = result.report.outcome;
  run.days = result.report.days;
  run.score = result.report.score;
  run.secondNationDay = result.secondNationDay;
  run.firstNationCompletedDay = result.firstNationCompletedDay;
  run.perks = result.boughtPerkIds;
  // Keeps one share in ten from index 0: a level with 25 shares leaves three, those at indices 0,
  // 10 and 20.
  for (std::size_t day = 0; day < result.reactionShares.size(); day += BalanceRun::kReactionStepDays) {
    run.reaction.push_back(result.reactionShares[day]);
  }
  run.news = result.releasedNewsIds;
  return run;
}

// The worker's share of the levels: every jobs-th one from its own index, one JSON line each.
int RunWorker(const SimOptions& base, const std::vector<BalanceCell>& cells, int seeds, int jobs, int worker,
              const std::string& file) {
  std::FILE* out = std::fopen(file.c_str(), "w");
  if (!out) return 1;
  const long long total = static_cast<long long>(cells.size()) * seeds;
  // With 5 seeds and 4 jobs, worker 1 plays levels 1, 5, 9, 13 and so on. Level 13 is cell 13 / 5
  // = 2 with seed base.seed + 3, since 13 % 5 = 3.
  for (long long index = worker; index < total; index += jobs) {
    const BalanceCell& cell = cells[static_cast<std::size_t>(index / seeds)];
    SimOptions options = base;
    options.ideology = cell.ideology;
    options.difficulty = cell.difficulty;
    options.bot = cell.bot;
    const SimLevelResult result = PlaySimLevel(options, base.seed + static_cast<std::uint64_t>(index % seeds), nullptr);
    if (!result.error.empty()) {
      std::fprintf(stderr, "manifesto-sim: %s\n", result.error.c_str());
      std::fclose(out);
      return 1;
    }
    const std::string line = ToJson(ToRun(result)) + "\n";
    std::fputs(line.c_str(), out);
  }
  // fclose writes out what is still buffered, so its failure has to fail the worker too.
  return std::fclose(out) == 0 ? 0 : 1;
}

}  // namespace

const std::vector<std::string>& BalanceBots() {
  static const std::vector<std::string> kBots{"planner", "greedy", "random", "idle"};
  return kBots;
}

std::vector<BalanceCell> BalanceCells() {
  std::vector<BalanceCell> cells;
  for (const std::string& bot : BalanceBots()) {
    for (int ideology = 0; ideology < kIdeologyCount; ++ideology) {
      const auto type = static_cast<IdeologyType>(ideology);
      for (int difficulty = 0; difficulty < kDifficultyCount; ++difficulty) {
        const auto level = static_cast<GameDifficult>(difficulty);
        if (type == IdeologyType::FreedomMode && level != GameDifficult::Normal) continue;
        cells.push_back({type, level, bot});
      }
    }
  }
  return cells;
}

bool PlayBalanceRuns(const SimOptions& base, const std::vector<BalanceCell>& cells, int seeds, int jobs,
                     const std::string& workDir, std::vector<BalanceRun>& runs, std::string& error) {
  // fork copies unwritten stdio text into the child; emptying the buffers first keeps a worker
  // from printing the parent's text again.
  std::fflush(stdout);
  std::fflush(stderr);
  std::vector<pid_t> workers;
  for (int worker = 0; worker < jobs; ++worker) {
    const pid_t pid = fork();
    // _exit ends the child here, without the parent's exit handlers and without going on with this
    // loop.
    if (pid == 0) _exit(RunWorker(base, cells, seeds, jobs, worker, WorkerFile(workDir, worker)));
    if (pid < 0) {
      error = "cannot start a worker process";
      break;
    }
    workers.push_back(pid);
  }
  bool failed = !error.empty();
  // Workers already started are waited for even when a later fork failed, so that no file is read
  // or removed while it is still being written.
  for (const pid_t pid : workers) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) failed = true;
  }
  if (failed) {
    if (error.empty()) error = "a worker process failed";
  }

  // Level i of the whole list went to worker i % jobs as its (i / jobs)-th line.
  std::vector<std::vector<BalanceRun>> byWorker(workers.size());
  for (std::size_t worker = 0; worker < workers.size(); ++worker) {
    const std::string file = WorkerFile(workDir, static_cast<int>(worker));
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
      BalanceRun run;
      if (!FromJson(line, run, "balance run")) {
        error = "a worker wrote a line that does not read: " + file;
        failed = true;
        break;
      }
      byWorker[worker].push_back(std::move(run));
    }
    std::remove(file.c_str());
  }
  if (failed) return false;
  const std::size_t total = cells.size() * static_cast<std::size_t>(seeds);
  runs.clear();
  runs.reserve(total);
  for (std::size_t index = 0; index < total; ++index) {
    std::vector<BalanceRun>& lines = byWorker[index % workers.size()];
    const std::size_t line = index / workers.size();
    if (line >= lines.size()) {
      error = "a worker played fewer levels than it was given";
      return false;
    }
    runs.push_back(std::move(lines[line]));
  }
  return true;
}

}  // namespace manifesto
