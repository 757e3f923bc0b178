// The card for watching an advertisement: its buttons follow the cap and whether an advertisement is
// loaded, and at the cap it counts down the time left, "D2" field by field, to the end.
#include "ui/views/bonuses/bonus_rewarded_slot_ui.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "ads/ads_manager.h"
#include "game/stored_keys.h"
#include "ui/button.h"
#include "support/bonus_kind.h"
#include "ui/support/interface_fixture.h"
#include "ui/text.h"
#include "ui/views/ads/house_ad_network.h"
#include "ui/views/ads/house_ad_screen.h"
#include "ui/widget_automation.h"

namespace manifesto {
namespace {

// Checks the rewarded-advertisement card against a real ad manager on the house network. Start
// stores a count and a start time, builds the manager and then shows the card, so each test calls
// it before anything else. The manager's wall clock is fixed at this constant, which makes the
// time left exact. From there the countdown moves only because the engine runs frames. Rewards
// come back through the manager's callback and are collected for the tests.
constexpr std::int64_t kNow = 1'800'000'000;

class RewardedSlotTest : public ui::InterfaceFixture {
 protected:
  // An ad manager on the house network, with `stored` rewarded advertisements since `startedAgo`.
  void Start(int stored, std::int64_t startedAgo) {
    // Written before the manager is created, so that it finds this history whenever it reads the
    // preferences.
    Write(engine_.preferences(), keys::RewarderAdsCount, stored);
    Write(engine_.preferences(), keys::RewarderAdsStartTime, std::to_string(kNow - startedAgo));
    AdsSettings settings;
    settings.appKey = std::string(48, 'e');
    // The manager takes ownership of the network, while the screen the network plays on belongs to
    // the scene.
    ads_ = &engine_.scenes().Instantiate<AdsManager>(settings, std::make_unique<HouseAdNetwork>(screen_));
    ads_->unixNow = [] { return kNow; };
    // The callback passes only a count and a kind, so the kind is checked against the card's item
    // before the grant is recorded with it.
    ads_->addBonus = [this](int count, BonusItem::BonusType type) {
      EXPECT_EQ(type, item_.type);
      grants_.push_back({&item_, count});
    };
    slot_ = &Root().Add<BonusRewardedSlotUI>("slot", ads_);
    // The item is set before the card is shown, and the frame after that lets the card settle
    // before a test looks at it.
    slot_->SetBonusItem(&item_);
    slot_->OnShown();
    Frame();
  }
  std::string Field(const char* name) {
    return static_cast<ui::Text*>(ui::FindWidget(engine_, std::string("slot/timer/") + name))->DisplayedText();
  }
  std::string Clock() { return Field("hours") + ":" + Field("min") + ":" + Field("sec"); }

  BonusItem item_ = BonusOfKind(BonusItem::BonusType::StopReaction);
  HouseAdScreen& screen_ = engine_.scenes().Instantiate<HouseAdScreen>();
  // Null until Start has run, as is slot_.
  AdsManager* ads_ = nullptr;
  BonusRewardedSlotUI* slot_ = nullptr;
  std::vector<BonusReward> grants_;
};

TEST_F(RewardedSlotTest, TheButtonsWaitForALoadedAdvertisementAndAWatchedOneGrantsTheKindShown) {
  Start(0, 0);
  EXPECT_FALSE(slot_->SecondButton().IsInteractable()) << "nothing loaded yet";
  EXPECT_FALSE(slot_->FirstButton().IsInteractable());
  engine_.RunFor(HouseAdNetwork::kLoadSeconds + 0.1);
  ASSERT_TRUE(slot_->SecondButton().IsInteractable());
  EXPECT_TRUE(slot_->FirstButton().IsInteractable());
  EXPECT_FALSE(slot_->TimerPanel().IsVisible());

  ASSERT_TRUE(ui::ClickWidget(engine_, "slot/look"));
  Frame();
  EXPECT_FALSE(slot_->SecondButton().IsInteractable()) << "one advertisement at a time";
  engine_.RunFor(HouseAdScreen::kDuration + 0.5);
  // The network reports from its own thread: each frame leaves it a millisecond to run in.
  for (int frame = 0; frame < 600 && grants_.empty(); ++frame) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(grants_.size(), 1u);
  EXPECT_EQ(grants_[0].count, 1);
  // The watched advertisement counts towards the cap, which started from 0 here.
  EXPECT_EQ(ads_->RewardedAdsCount(), 1);
  engine_.RunFor(HouseAdNetwork::kLoadSeconds + 0.1);
  EXPECT_TRUE(slot_->SecondButton().IsInteractable());
}

TEST_F(RewardedSlotTest, AtTheCapTheCountdownShowsTheTimeLeftFieldByFieldWithTwoDigits) {
  // Five advertisements reach the cap. The window of 14400 seconds began 10675 seconds ago, so
  // 3725 are left: 1 hour, 2 minutes and 5 seconds.
  Start(5, 14400 - 3725);
  EXPECT_TRUE(slot_->TimerPanel().IsVisible());
  EXPECT_FALSE(slot_->SecondButton().IsInteractable());
  EXPECT_FALSE(slot_->FirstButton().IsInteractable());
  EXPECT_EQ(static_cast<ui::Text*>(ui::FindWidget(engine_, "slot/watch/label"))->Term(), slot_->inactiveText);
  EXPECT_EQ(Clock(), "01:02:05");
  engine_.RunFor(6);
  // 3725 - 6 = 3719 seconds, which takes the seconds below zero and so must borrow from the
  // minutes.
  EXPECT_EQ(Clock(), "01:01:59");
}

TEST_F(RewardedSlotTest, TheCountdownRunsDownToZeroAndThenTheButtonsReturn) {
  Start(5, 14400 - 65);
  EXPECT_EQ(Clock(), "00:01:05");
  engine_.RunFor(64);
  EXPECT_EQ(Clock(), "00:00:01");
  // One second is left, and the cap alone holds the button back: there has been ample time to load
  // an advertisement.
  EXPECT_FALSE(slot_->SecondButton().IsInteractable());
  // Brings the total to 65.05 seconds, just past the 65 that were left.
  engine_.RunFor(1.05);
  EXPECT_EQ(Clock(), "00:00:00");
  EXPECT_EQ(ads_->RewardedAdsCount(), 0);
  // The count is already reset; the card is checked one frame later, when it has followed.
  Frame();
  EXPECT_FALSE(slot_->TimerPanel().IsVisible());
  EXPECT_TRUE(slot_->SecondButton().IsInteractable());
  EXPECT_EQ(static_cast<ui::Text*>(ui::FindWidget(engine_, "slot/watch/label"))->Term(), slot_->activeText);
}

}  // namespace
}  // namespace manifesto
