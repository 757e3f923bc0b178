// Grants in quick succession against the real service: the gift panel's lines, two of them of one
// kind, all credited in one frame before the service has reported any change, each count in the
// stored record.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "online/support/online_client.h"
#include "server/support/running_service.h"
#include "server/support/test_storage.h"
#include "ui/canvas.h"
#include "ui/views/bonuses/ui_day_reward_behaviour.h"

namespace manifesto::testing {
namespace {

using BonusType = BonusItem::BonusType;

BonusItem Kind(BonusType type) {
  BonusItem item;
  item.type = type;
  return item;
}

TEST(BonusGrantsTest, GiftLinesCreditedInOneFrameAllCountAlsoTwoOfOneKind) {
  const std::string folder = server::testing::NewTemporaryFolder();
  std::filesystem::create_directories(folder + "/data");
  {
    server::testing::RunningService service(server::testing::RunningService::TestOptions("sqlite:" + folder + "/service.db"));
    OnlineClient client(LoopbackUrl(service.Port()), folder + "/data");
    ASSERT_TRUE(client.RunUntilRecordsRead()) << client.LogText();
    OnlineDataManager& store = client.store();
    ASSERT_EQ(store.GetBonusCount(BonusType::MaximumAppeal), 5);

    const BonusItem appeal = Kind(BonusType::MaximumAppeal);
    const BonusItem money = Kind(BonusType::AddMoney);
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
