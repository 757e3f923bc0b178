// Settings of the online store: branch names, the reward period, the seasonal gift and the probe.
#pragma once

#include <cstdint>
#include <string>

namespace manifesto {

struct DateTimeData {
  std::int32_t Year = 2000;
  std::int32_t Month = 1;
  std::int32_t Day = 1;
};

struct OnlineDataSettings {
  float connectionTimeOut = 10;  // game seconds between reachability checks
  std::string bonusesUrl = "bonuses";
  std::string userScoresUrl = "userScores";
  // Together the reward period: a daily gift is due when more than this has passed since the last.
  int rewardDays = 1;
  int rewardHours = 0;
  int rewardMinutes = 0;
  bool additionalRewardEnabled = false;
  DateTimeData additionalRewardDateStart;
  DateTimeData additionalRewardDateEnd;
  // Answers a HEAD request with 200 while the internet (here: the service) can be reached.
  std::string reachabilityUrl;
};

}  // namespace manifesto
