/*
 * Zeroes impossible people counts in a stored record, testing each count alone and not their sum,
 * and gathers the offenders for one message.
 */
#include "nations/nation_data_check.h"

#include <string>

#include "platform/log.h"

namespace manifesto {

bool CheckStoredNationData(NationData& data, int population, std::string_view name) {
  std::string wrong;
  auto check = [&](int& count, std::string_view field) {
    // Both ends are allowed: with a population of 100, 100 stays while 101 and -1 become 0.
    if (count >= 0 && count <= population) return;
    wrong += (wrong.empty() ? "" : ", ") + std::string(field) + " " + std::to_string(count);
    count = 0;
  };
  check(data.followers, "followers");
  check(data.followersDead, "followersDead");
  check(data.unfollowersDead, "unfollowersDead");
  if (wrong.empty()) return true;
  LogError("Stored \"" + std::string(name) + "\" holds " + wrong + ", outside 0 to the population " +
           std::to_string(population) + "; using 0");
  return false;
}

}  // namespace manifesto
