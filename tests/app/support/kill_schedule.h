// When a kill test kills its next launch: at random, during start-up or within a window of the
// running level, with the start-up time learnt from the launches before.
#pragma once

#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace manifesto {

class KillSchedule {
 public:
  struct Launch {
    // False when the child ended by itself first (`status` says how).
    bool killed = false;
    int status = 0;
    std::string output;
  };

  // `startupShare` of the kills fall during start-up, first estimated at `startupMilliseconds`.
  KillSchedule(unsigned seed, double startupShare, double startupMilliseconds, double runningWindowMilliseconds);

  // Spawns the executable (see Spawn) and kills it at the next moment drawn; `started` tells from
  // its output when its start-up is over. None when it could not be spawned.
  std::optional<Launch> Run(const std::string& executable, const std::vector<std::string>& arguments,
                            const std::string& errorLog, const std::function<bool(const std::string&)>& started);

 private:
  std::mt19937 random_;
  std::bernoulli_distribution duringStartup_;
  double startupMilliseconds_;
  double runningWindowMilliseconds_;
};

}  // namespace manifesto
