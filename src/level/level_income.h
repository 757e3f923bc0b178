// The level's income: what a game second pays, paying for things and the recession's steps
// (level_income.cpp); the level's face stores the money and announces it. Owns: the money, the
// income per second last paid, and the recession's income-decrease mode with the game second of its
// next step.
#pragma once

#include <cstdint>

namespace manifesto {

struct LevelIncome {
  float Money = 200;
  float MoneyPerSecond = 0;
  bool incomeDecreaseMode = false;
  float nextIncomeDecreaseTime = 0;

  // One game second's income: from the community alone, or where followers pay, from the
  // followers too.
  static float PerSecond(bool fromFollowers, float community, float communityAddition, std::int64_t followers);
  void PaySecond(float income) {
    MoneyPerSecond = income;
    Money += income;
  }
  // False, paying nothing, without enough money.
  bool Pay(float price);

  // The mode follows the recession's level unless only a perk switches it on. True when a step of
  // the community's decrease is due at `now`; the next one then waits.
  bool RecessionStepDue(double now, float recession, bool byPerk);
  // The community after one step: a fixed one where only a perk switches the recession on.
  static float CommunityAfterRecession(float community, float recession, bool byPerk);
};

}  // namespace manifesto
