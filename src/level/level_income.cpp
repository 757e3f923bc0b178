// The money rules: a second's income, payments and the recession.
#include "level/level_income.h"

#include <algorithm>

namespace manifesto {

namespace {

// Game seconds between two steps of the recession.
constexpr float kRecessionStep = 5;
constexpr float kRecessionStart = 0.7f;
constexpr float kImperialRecessionStep = 0.02f;
constexpr float kImperialRecessionFloor = 0.01f;
constexpr float kRecessionFloor = 0.1f;

}  // namespace

float LevelIncome::PerSecond(bool fromFollowers, float community, float communityAddition,
                             std::int64_t followers) {
  if (!fromFollowers) return community * 8;
  // The integer division drops followers short of a full thousand: 2,500 count as 2 and give
  // 0.002.
  const float thousands = static_cast<float>(followers / 1000) * 0.001f;
  const float millions = static_cast<float>(followers) / 1000000.0f;
  // With community 0.5, no addition and 2,000,000 followers: 1 (capped) + 0.05 + 0.0015 + 0.6 =
  // 1.6515.
  return communityAddition + (std::min(thousands, 1.0f) * (2 * community) + 0.05f + (1.5f * community) * millions * 0.001f) +
         0.6f;
}

bool LevelIncome::Pay(float price) {
  if (money_ < price) return false;
  money_ -= price;
  return true;
}

bool LevelIncome::RecessionStepDue(double now, float recession, bool byPerk) {
  if (!byPerk) {
    // The two thresholds lie apart on purpose: once on at 0.7, the mode stays on at 0.3 and ends
    // only at 0 or below.
    if (!incomeDecreaseMode_ && recession >= kRecessionStart) {
      incomeDecreaseMode_ = true;
    } else if (incomeDecreaseMode_ && recession <= 0) {
      incomeDecreaseMode_ = false;
    }
  }
  if (!incomeDecreaseMode_ || !(now > nextIncomeDecreaseTime_)) return false;
  // The wait counts from now, not from the missed due time, so a long frame causes one step and no
  // burst.
  nextIncomeDecreaseTime_ = static_cast<float>(now) + kRecessionStep;
  return true;
}

float LevelIncome::CommunityAfterRecession(float community, float recession, bool byPerk) {
  // From community 0.5, a perk's step gives 0.48; a recession of 0.8 gives 0.42.
  return byPerk ? std::max(community - kImperialRecessionStep, kImperialRecessionFloor)
                : std::max(community - recession / 10, kRecessionFloor);
}

}  // namespace manifesto
