// The gifts against the real service: the additional gift is due only inside its date window, and
// the gift panel's lines, two of them of one kind, credited in one frame before the service has
// reported any change, each count in the stored record.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <memory>

#include "online/support/online_client.h"
#include "server/support/running_service.h"
#include "server/support/test_storage.h"
#include "support/bonus_kind.h"
#include "ui/canvas.h"
#include "ui/views/bonuses/ui_day_reward_behaviour.h"

namespace manifesto::testing {
namespace {

using BonusType = BonusItem::BonusType;

// The UTC calendar day `days` from today.
DateTimeData Day(int days) {
  const std::time_t at = std::time(nullptr) + static_cast<std::time_t>(days) * 86400;
  std::tm utc{};
  gmtime_r(&at, &utc);
  return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday};
}

TEST(BonusGiftsTest, TheAdditionalGiftComesWithTheFirstDailyOneOnlyInsideItsDateWindow) {
  struct Case {
    int firstDay;
    int lastDay;
    bool due;
  };
  // A day of margin on each side: the window's bounds are taken in local time.
  for (const Case& test : {Case{-2, 2, true}, Case{-10, -5, false}, Case{5, 10, false}}) {
    SCOPED_TRACE(std::to_string(test.firstDay) + ".." + std::to_string(test.lastDay));
    const std::string folder = server::testing::NewTemporaryFolder();
    std::filesystem::create_directories(folder + "/data");
    {
      server::testing::RunningService service(server::testing::RunningService::TestOptions("sqlite:" + folder + "/service.db"));
      OnlineDataSettings settings = TestOnlineSettings(LoopbackUrl(service.Port()));
      settings.additionalRewardEnabled = true;
      settings.additionalRewardDateStart = Day(test.firstDay);
      settings.additionalRewardDateEnd = Day(test.lastDay);
      OnlineClient client(LoopbackUrl(service.Port()), folder + "/data", settings);
      ASSERT_TRUE(client.RunUntilRecordsRead()) << client.LogText();
      EXPECT_TRUE(client.game().BonusReward) << "a new player's first daily gift";
      EXPECT_EQ(client.game().AdditionalReward, test.due);
    }
    std::filesystem::remove_all(folder);
  }
}

TEST(BonusGiftsTest, GiftLinesCreditedInOneFrameAllCountAlsoTwoOfOneKind) {
  const std::string folder = server::testing::NewTemporaryFolder();
  std::filesystem::create_directories(folder + "/data");
  {
    server::testing::RunningService service(server::testing::RunningService::TestOptions("sqlite:" + folder + "/service.db"));
    OnlineClient client(LoopbackUrl(service.Port()), folder + "/data");
    ASSERT_TRUE(client.RunUntilRecordsRead()) << client.LogText();
    OnlineDataManager& store = client.store();
    ASSERT_EQ(store.GetBonusCount(BonusType::MaximumAppeal), 5);

    const BonusItem appeal = BonusOfKind(BonusType::MaximumAppeal);
    const BonusItem money = BonusOfKind(BonusType::AddMoney);
    auto& canvas = client.engine().scenes().Instantiate<ui::Canvas>("Gift");
    auto& gift = canvas.Root().Add<UIDayRewardBehaviour>("gift", &store);
    gift.Show({{&appeal, 1}, {&appeal, 2}, {&money, 1}}, "Daily gift", "Your Free Entry Bonus");
    gift.Collect();

    ASSERT_TRUE(client.RunUntil([&] {
      return store.GetBonusCount(BonusType::MaximumAppeal) == 8 && store.GetBonusCount(BonusType::AddMoney) == 6;
    })) << client.LogText();
    const nlohmann::json record = ReadRecord(service.Port(), folder + "/data", "bonuses");
    EXPECT_EQ(record["maximumAppeal"], 8);
    EXPECT_EQ(record["addMoney"], 6);
    EXPECT_EQ(record["stopReaction"], 5);
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace manifesto::testing
