// The planner under Militarism, where a level is won the moment the reaction reaches zero: a cut
// that takes it there is bought with the money it otherwise keeps for the next resistance removal.
#include <gtest/gtest.h>

#include <memory>

#include "app/runtime/sim_session.h"
#include "level/time_manager.h"
#include "level/level_manager.h"
#include "perks/perk_slot.h"

namespace manifesto {
namespace {

constexpr int kFramesPerDay = 120;

std::unique_ptr<SimSession> MilitarismSession() {
  SimOptions options;
  options.ideology = IdeologyType::Militarism;
  options.difficulty = GameDifficult::Normal;
  options.bot = "planner";
  std::string error;
  std::unique_ptr<SimSession> session = SimSession::Start(options, 1, error);
  EXPECT_TRUE(session) << error;
  return session;
}

// Plays until the level runs and has counted the six days a victory needs.
void PlayTheFirstWeek(SimSession& session) {
  for (int frame = 0; frame < 10 * kFramesPerDay && session.calendar().DaysFromStart < 7; ++frame) session.Step();
}

bool Purchased(const LevelManager& level, int perkId) {
  const PerkSlot* slot = level.GetPerkSlot(perkId);
  return slot && slot->SlotState() == PerkSlot::State::Purchased;
}

TEST(SimPlanner, UnderMilitarismBuysTheCutThatTakesTheReactionToZero) {
  std::unique_ptr<SimSession> session = MilitarismSession();
  ASSERT_TRUE(session);
  LevelManager& level = session->level();
  PlayTheFirstWeek(*session);
  ASSERT_TRUE(level.ResumeGame());
  ASSERT_FALSE(session->Outcome().has_value());

  // The reaction slots open with the first resistance; the cheapest first cut, Secret Prisons
  // (1014), takes 4 % of the limit, 3 % is left, and the money is its price: the one purchase
  // that may spend the price of the next resistance removal, which the planner otherwise keeps.
  level.SetFirstResistanceNation(true);
  level.SetReaction(level.MaxReaction() * 0.03f);
  level.SetMoney(130);
  for (int frame = 0; frame < 2 * kFramesPerDay && !session->Outcome(); ++frame) session->Step();

  ASSERT_TRUE(session->Outcome().has_value()) << "the level did not end";
  EXPECT_TRUE(*session->Outcome()) << "the level was lost";
  EXPECT_TRUE(Purchased(level, 1014)) << "the cut that reaches zero was not bought";
}

}  // namespace
}  // namespace manifesto
