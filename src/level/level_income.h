// The level's income: what a game second pays, paying for things and the recession's steps
// (level_income.cpp); the level's face stores the money and announces it. Owns: the money, the
// income per second last paid, and the recession's income-decrease mode with the game second of its
// next step.
#pragma once

#include <cstdint>

namespace manifesto {

class LevelIncome {
 public:
  float Money() const { return money_; }
  void SetMoney(float value) { money_ = value; }
  float MoneyPerSecond() const { return moneyPerSecond_; }
  void SetMoneyPerSecond(float value) { moneyPerSecond_ = value; }
  bool IncomeDecreaseMode() const { return incomeDecreaseMode_; }
  void SetIncomeDecreaseMode(bool value) { incomeDecreaseMode_ = value; }

  // One game second's income: from the community alone, or where followers pay, from the
  // followers too.
  static float PerSecond(bool fromFollowers, float community, float communityAddition, std::int64_t followers);
  void PaySecond(float income) {
    moneyPerSecond_ = income;
    money_ += income;
  }
  // False, paying nothing, without enough money.
  bool Pay(float price);

  // The mode follows the recession's level unless only a perk switches it on. True when a step of
  // the community's decrease is due at `now`; the next one then waits.
  bool RecessionStepDue(double now, float recession, bool byPerk);
  // The community after one step: a fixed one where only a perk switches the recession on.
  static float CommunityAfterRecession(float community, float recession, bool byPerk);

 private:
  float money_ = 200;
  float moneyPerSecond_ = 0;
  bool incomeDecreaseMode_ = false;
  float nextIncomeDecreaseTime_ = 0;
};

}  // namespace manifesto
