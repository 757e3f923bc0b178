/*
 * Spawns a child process and draws the moment of its kill, either inside the estimated start-up
 * time or in a window after it. Each run feeds the next: the estimate is a member that a run
 * corrects from what it saw. The generator is a member too, so draws continue from one run to the
 * next.
 */
#include "app/support/kill_schedule.h"

#include <algorithm>
#include <chrono>

#include "app/support/child_process.h"

namespace manifesto {

KillSchedule::KillSchedule(unsigned seed, double startupShare, double startupMilliseconds,
                           double runningWindowMilliseconds)
    : random_(seed),
      duringStartup_(startupShare),
      startupMilliseconds_(startupMilliseconds),
      runningWindowMilliseconds_(runningWindowMilliseconds) {}

std::optional<KillSchedule::Launch> KillSchedule::Run(const std::string& executable,
                                                      const std::vector<std::string>& arguments,
                                                      const std::string& errorLog,
                                                      const std::function<bool(const std::string&)>& started) {
  int readEnd = -1;
  const pid_t child = Spawn(executable, arguments, errorLog, readEnd);
  if (child <= 0) return std::nullopt;
  const auto spawned = std::chrono::steady_clock::now();
  const bool early = duringStartup_(random_);
  const double startup = startupMilliseconds_;
  // With an estimate of 3000 and a window of 6000, an early kill falls between 0 and 3000 ms, a
  // late one between 3000 and 9000 ms.
  std::uniform_real_distribution<double> delay(early ? 0 : startup,
                                               early ? startup : startup + runningWindowMilliseconds_);
  const auto deadline = spawned + std::chrono::microseconds(static_cast<long long>(delay(random_) * 1000));
  Launch launch;
  std::optional<std::chrono::steady_clock::time_point> startedAt;
  launch.killed = RunUntilKilled(child, readEnd, deadline, started, launch.output, launch.status, startedAt);
  if (startedAt) {
    const double took = std::chrono::duration<double, std::milli>(*startedAt - spawned).count();
    // A slower start is taken over at once, a faster one lowers the estimate by at most a tenth:
    // from 3000, a start of 4000 ms gives 4000, one of 2000 ms gives 2700.
    startupMilliseconds_ = std::max(startupMilliseconds_ * 0.9, took);
  } else if (launch.killed && !early) {
    // Meant for a running level, it fell before the start: on a machine shared by the lanes (or
    // slower than a lone calibration run) start-up takes longer than measured.
    startupMilliseconds_ *= 1.5;
  }
  return launch;
}

}  // namespace manifesto
