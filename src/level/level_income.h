// The level's income (the code is in level_loop.cpp). Owns: the money, the income per second
// last paid, and the recession's income-decrease mode with the game second of its next step.
#pragma once

namespace manifesto {

struct LevelIncome {
  float Money = 200;
  float MoneyPerSecond = 0;
  bool incomeDecreaseMode = false;
  float nextIncomeDecreaseTime = 0;
};

}  // namespace manifesto
