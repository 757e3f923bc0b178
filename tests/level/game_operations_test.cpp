// The player's commands that can fail say why.
#include "level/game_operations.h"

#include <gtest/gtest.h>

#include "level/level_manager.h"
#include "nations/nation.h"
#include "support/level_fixture.h"

namespace manifesto {
namespace {

TEST(GameOperationsTest, AWarOperationThatCannotBeArmedSaysWhy) {
  LevelFixture world({.start = LevelFixtureSetup::Start::FirstFrame});
  LevelManager& level = world.level();
  GameOperations operations(level);
  struct Case {
    float money;
    bool resistant;
    bool ok;
    UseFailure reason;
  };
  // The rows pin the price at 40: with a resistant nation 39 is refused and 40 is accepted. The
  // first row has enough money, so the lack of a resistant nation must be the reason given. The
  // row that succeeds comes last, so the refusals are tried before this loop has armed anything.
  const Case cases[] = {
      {40, false, false, UseFailure::NoResistantNation},
      {39, true, false, UseFailure::NotEnoughMoney},
      {40, true, true, UseFailure::None},
  };
  for (const Case& c : cases) {
    level.SetMoney(c.money);
    world.nation(NationId::US).nationData.resistanced = c.resistant;
    const UseResult used = operations.UseResistanceRemoval();
    EXPECT_EQ(used.ok, c.ok) << c.money;
    EXPECT_EQ(used.reason, c.reason) << c.money;
  }
  // One short of the coup's price, a sum that is also too little for the military operation.
  level.SetMoney(level.StateCoupPrice() - 1);
  EXPECT_EQ(operations.UseStateCoup().reason, UseFailure::NotEnoughMoney);
  EXPECT_EQ(operations.UseMilitaryOperation().reason, UseFailure::NotEnoughMoney);
  EXPECT_FALSE(level.stateCoupPerkIsActive());
}

}  // namespace
}  // namespace manifesto
