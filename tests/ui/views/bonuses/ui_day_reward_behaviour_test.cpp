// The gift panel: each showing reuses the cards of the one before, shows only its own lines, and
// one click takes only the gift on show before running what follows it.
#include "ui/views/bonuses/ui_day_reward_behaviour.h"

#include <gtest/gtest.h>

#include "support/bonus_kind.h"
#include "ui/support/interface_fixture.h"
#include "ui/views/bonuses/ui_reward_bonus_slot.h"
#include "ui/widget_automation.h"

namespace manifesto {
namespace {

class DayRewardTest : public ui::InterfaceFixture {
 protected:
  BonusItem money_ = BonusOfKind(BonusItem::BonusType::AddMoney);
  BonusItem appeal_ = BonusOfKind(BonusItem::BonusType::MaximumAppeal);
  UIDayRewardBehaviour& panel_ = Root().Add<UIDayRewardBehaviour>("gift", nullptr);
};

TEST_F(DayRewardTest, ShowingsReuseTheCardsAndOneClickTakesOnlyTheGiftOnShow) {
  int after = 0;
  panel_.Show({{&money_, 2}, {&appeal_, 1}, {&money_, 3}}, "Daily gift", "Your Free Entry Bonus", [&] { ++after; });
  Frame();
  const auto first = panel_.ShownCards();
  ASSERT_EQ(first.size(), 3u);
  EXPECT_EQ(first[2]->CountText(), "3");

  panel_.Show({{&appeal_, 4}}, "AdditionalReward/Title", "AdditionalReward/Desc");
  Frame();
  const auto second = panel_.ShownCards();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], first[0]) << "the card shown before is used again";
  EXPECT_EQ(second[0]->CountText(), "4");
  EXPECT_FALSE(first[1]->IsVisible());
  EXPECT_FALSE(first[2]->IsVisible());

  ASSERT_TRUE(ui::ClickWidget(engine_, "gift/ok"));
  EXPECT_EQ(after, 0) << "the earlier showing's action went with it";
  EXPECT_FALSE(panel_.IsVisible());
}

}  // namespace
}  // namespace manifesto
