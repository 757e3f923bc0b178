// The level's bonus buttons: interactive during the tutorial or with a connection, and the burst,
// lightning and shake a use plays, on the game's clock for the first two.
#include "ui/views/bonuses/use_bonus_slot_ui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/stored_keys.h"
#include "platform/tween_manager.h"
#include "ui/support/interface_fixture.h"
#include "ui/views/bonuses/bonus_bar.h"
#include "ui/views/bonuses/bonus_fx.h"

namespace manifesto {
namespace {

// Builds a bar of four bonus buttons and checks when they take taps and which effects a use plays.
// A button's kind serves as its index in both the item list and the bar, so tests pick buttons by
// kind. Effects are advanced by running frames: the burst and lightning belong to one button,
// while the shake turns the bar that all of them share. That is why a use of one button can end a
// shake started by another.
class UseBonusSlotTest : public ui::InterfaceFixture {
 protected:
  UseBonusSlotTest() {
    items_.resize(4);
    for (int kind = 0; kind < 4; ++kind) {
      // Item k gets kind k, which is what lets Slot turn a kind into an index.
      items_[static_cast<std::size_t>(kind)].type = static_cast<BonusItem::BonusType>(kind);
      items_[static_cast<std::size_t>(kind)].effectValue = 30;
    }
    target_.Place({1, 0}, {100, 20});
    // All four buttons share one target widget, and the null arguments leave the bar without a
    // store, so its counts read 0.
    bar_ = &AddBonusBar(Root(), "bar", items_, nullptr, nullptr, {&target_, &target_, &target_, &target_});
    // Passes the bar's own size back, so only its position changes.
    bar_->Place({0, 0.5f}, bar_->SizeDelta(), {20, 0});
    Frame();
  }
  UseBonusSlotUI& Slot(BonusItem::BonusType type) { return *bar_->slots[static_cast<std::size_t>(type)]; }
  // Counts fixed steps, not the clock's scaled time, so the frames still run when the time scale
  // is 0. A part of a step is rounded up to a whole frame.
  void GameSeconds(float seconds) {
    for (float passed = 0; passed < seconds; passed += Clock::kFixedStep) Frame();
  }

  std::vector<BonusItem> items_;
  ui::Widget& target_ = Root().Add<ui::Widget>("target");
  BonusBar* bar_ = nullptr;
};

TEST_F(UseBonusSlotTest, ButtonsTakeTapsDuringTheTutorialOrWithAConnectionOnly) {
  UseBonusSlotUI& slot = Slot(BonusItem::BonusType::StopReaction);
  EXPECT_FALSE(slot.IsInteractable()) << "non-interactive until shown";
  // 0 means the tutorial is still running and 1 that it is over. The button takes this up in
  // OnShown, hence the second call after the second write.
  Write(engine_.preferences(), keys::Tutorial, 0);
  slot.OnShown();
  EXPECT_TRUE(slot.IsInteractable()) << "free during the tutorial, even without a connection";
  Write(engine_.preferences(), keys::Tutorial, 1);
  slot.OnShown();
  EXPECT_FALSE(slot.IsInteractable());
  // Stands for a connection: with the tutorial over, this alone makes the button interactive.
  slot.SetActive(true);
  EXPECT_TRUE(slot.IsInteractable());
  EXPECT_EQ(slot.CountText(), "0") << "no store, no count";
}

TEST_F(UseBonusSlotTest, TheBurstAndLightningPlayForTheirGameSecondsAndWaitWhileTimeStands) {
  UseBonusSlotUI& slot = Slot(BonusItem::BonusType::MaximumAppeal);
  slot.ShowFx(BonusItem::BonusType::AddMoney);
  EXPECT_FALSE(slot.BonusParticleObject->IsVisible()) << "another kind's effect is not this card's";
  // The wrong kind must not shake the bar either.
  EXPECT_EQ(bar_->Rotation(), 0);

  slot.ShowFx(BonusItem::BonusType::MaximumAppeal);
  ASSERT_EQ(slot.Lightings.size(), 1u);
  EXPECT_TRUE(slot.BonusParticleObject->IsVisible());
  EXPECT_TRUE(slot.Lightings[0]->IsVisible());
  engine_.clock().SetTimeScale(0);
  // A full second of frames passes with the time scale at 0, and neither effect may run out.
  GameSeconds(1);
  EXPECT_TRUE(slot.BonusParticleObject->IsVisible()) << "the game's clock stands still";
  EXPECT_TRUE(slot.Lightings[0]->IsVisible());
  engine_.clock().SetTimeScale(1);
  GameSeconds(UseBonusSlotUI::kLightningSeconds + 0.05f);
  EXPECT_FALSE(slot.Lightings[0]->IsVisible());
  EXPECT_TRUE(slot.BonusParticleObject->IsVisible());
  // Together with the wait above this comes to kBurstSeconds + 0.05, just past the end of the
  // burst.
  GameSeconds(UseBonusSlotUI::kBurstSeconds - UseBonusSlotUI::kLightningSeconds);
  EXPECT_FALSE(slot.BonusParticleObject->IsVisible());
}

TEST_F(UseBonusSlotTest, ASecondUseEndsTheRunningShakeAtOnceBeforeItsOwnStarts) {
  UseBonusSlotUI& first = Slot(BonusItem::BonusType::MaximumPropaganda);
  UseBonusSlotUI& second = Slot(BonusItem::BonusType::AddMoney);
  first.ShowFx(BonusItem::BonusType::MaximumPropaganda);
  GameSeconds(0.05f);
  EXPECT_GT(std::abs(bar_->Rotation()), 2.0f) << "the bar swings";
  first.ShowFx(BonusItem::BonusType::MaximumPropaganda);
  // Checked with no frame in between: starting a shake first puts the bar back at rest, so an
  // interrupted swing cannot leave a lasting tilt.
  EXPECT_EQ(bar_->Rotation(), 0) << "the earlier shake ended in its end state";
  GameSeconds(0.05f);
  EXPECT_NE(bar_->Rotation(), 0);
  // Another button's use while the first one's shake is running; both turn the same bar.
  second.ShowFx(BonusItem::BonusType::AddMoney);
  GameSeconds(1.05f);
  EXPECT_EQ(bar_->Rotation(), 0);
  // No tween is left behind, neither from the interrupted shakes nor from the last one.
  EXPECT_EQ(engine_.tweens().ActiveCount(), 0u);
  // The swing carries the buttons sideways, the more the farther they are from the bar's centre.
  bar_->SetRotation(5);
  // With no tween running, the angle set by hand stays put. At 5 a button left of the centre
  // shifts to the positive side, its mirror image shifts equally far the other way, and the centre
  // stays still.
  EXPECT_GT(bar_->SwayAt(-100), 0);
  EXPECT_FLOAT_EQ(bar_->SwayAt(-100), -bar_->SwayAt(100));
  EXPECT_EQ(bar_->SwayAt(0), 0);
}

}  // namespace
}  // namespace manifesto
