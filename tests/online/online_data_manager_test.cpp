// The online store's client against the real service, in this process (as the game embeds it) and as
// a separate manifesto-server, both on loopback: sign-in and the first record, the daily gift's
// period, grants, uses, best scores, and a service that is away at start or goes away and comes back.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>

#include "online/support/online_client.h"
#include "server/support/running_service.h"
#include "server/support/server_process.h"
#include "server/support/test_storage.h"

namespace manifesto::testing {
namespace {

using BonusType = BonusItem::BonusType;
using server::testing::RunningService;
using server::testing::ServerProcess;

enum class ServiceKind { Embedded, Separate };

// The service on a port of 127.0.0.1 with SQLite in the test's folder; it can be stopped and started
// again on the same port and file.
class TestService {
 public:
  TestService(ServiceKind kind, std::string storage, std::uint16_t port = 0)
      : kind_(kind), storage_(std::move(storage)), port_(port) {}

  void Start() {
    if (kind_ == ServiceKind::Embedded) {
      auto options = RunningService::TestOptions(storage_);
      options.port = port_;
      embedded_ = std::make_unique<RunningService>(options);
      port_ = embedded_->Port();
    } else {
      separate_ = std::make_unique<ServerProcess>(storage_, port_);
      port_ = separate_->Port();
    }
  }
  // The embedded one stops as the game's does when it quits; the separate one is killed outright.
  void Stop() {
    embedded_.reset();
    if (separate_) separate_->Kill();
    separate_.reset();
  }
  std::uint16_t Port() const { return port_; }
  std::string Url() const { return LoopbackUrl(port_); }
  RunningService& Embedded() { return *embedded_; }

 private:
  ServiceKind kind_;
  std::string storage_;
  std::uint16_t port_;
  std::unique_ptr<RunningService> embedded_;
  std::unique_ptr<ServerProcess> separate_;
};

class OnlineStoreTest : public ::testing::TestWithParam<ServiceKind> {
 protected:
  void SetUp() override {
    folder_ = server::testing::NewTemporaryFolder();
    dataDir_ = folder_ + "/data";
    std::filesystem::create_directories(dataDir_);
    service_ = std::make_unique<TestService>(GetParam(), "sqlite:" + folder_ + "/service.db");
  }
  void TearDown() override {
    service_.reset();
    std::filesystem::remove_all(folder_);
  }

  std::unique_ptr<OnlineClient> StartedClient() {
    auto client = std::make_unique<OnlineClient>(service_->Url(), dataDir_);
    EXPECT_TRUE(client->RunUntilRecordsRead()) << client->LogText();
    return client;
  }

  std::string folder_;
  std::string dataDir_;
  std::unique_ptr<TestService> service_;
};

TEST_P(OnlineStoreTest, ANewPlayerSignsInAndGetsFiveOfEachBonusAndTheFirstGift) {
  service_->Start();
  auto client = StartedClient();
  OnlineDataManager& store = client->store();
  EXPECT_TRUE(store.IsConnected());
  EXPECT_FALSE(store.PlayerId().empty());
  EXPECT_EQ(store.PlayerId(), client->services().UserId());
  for (auto type : {BonusType::MaximumPropaganda, BonusType::MaximumAppeal, BonusType::StopReaction, BonusType::AddMoney}) {
    EXPECT_EQ(store.GetBonusCount(type), 5);
  }
  EXPECT_TRUE(client->game().BonusReward);
  EXPECT_FALSE(client->game().AdditionalReward);
  EXPECT_GT(store.bonusesData()->timeStamp, 0);

  // The records reached the service: the bonuses whole, the scores as eight default entries.
  ASSERT_TRUE(client->RunUntil([&] { return ReadRecord(service_->Port(), dataDir_, "bonuses").is_object(); }));
  const auto bonuses = ReadRecord(service_->Port(), dataDir_, "bonuses");
  EXPECT_EQ(bonuses["stopReaction"], 5);
  EXPECT_EQ(bonuses["timeStamp"], store.bonusesData()->timeStamp);
  ASSERT_TRUE(client->RunUntil([&] { return ReadRecord(service_->Port(), dataDir_, "userScores").is_object(); }));
  const auto scores = ReadRecord(service_->Port(), dataDir_, "userScores");
  EXPECT_EQ(scores.size(), 8u);
  EXPECT_EQ(scores["consumerism"]["ideologyName"], "-");

  // The account stays with the user alone and its token never reaches the log.
  struct stat status {};
  ASSERT_EQ(stat((dataDir_ + "/online-account.json").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  const ServiceCredentials account = StoredAccount(dataDir_);
  EXPECT_EQ(account.playerId, store.PlayerId());
  for (const std::string& line : client->LogLines()) EXPECT_EQ(line.find(account.token), std::string::npos) << line;

  // The next run is the same player, and with the gift of this period given it flags none.
  client.reset();
  auto again = StartedClient();
  EXPECT_EQ(again->store().PlayerId(), account.playerId);
  EXPECT_FALSE(again->game().BonusReward);
}

TEST_P(OnlineStoreTest, TwoGrantsInOneFrameBothCount) {
  service_->Start();
  auto client = StartedClient();
  OnlineDataManager& store = client->store();
  store.AddBonus(1, BonusType::AddMoney);
  store.AddBonus(1, BonusType::AddMoney);
  // A pack names a kind twice: it gains twice.
  store.AddBonusPack(2, {BonusType::StopReaction, BonusType::StopReaction, BonusType::MaximumAppeal});
  ASSERT_TRUE(client->RunUntil([&] {
    return store.GetBonusCount(BonusType::AddMoney) == 7 && store.GetBonusCount(BonusType::StopReaction) == 9 &&
           store.GetBonusCount(BonusType::MaximumAppeal) == 7 && client->Logged("The bonus pack has been added");
  }));
  const auto stored = ReadRecord(service_->Port(), dataDir_, "bonuses");
  EXPECT_EQ(stored["addMoney"], 7);
  EXPECT_EQ(stored["stopReaction"], 9);
  EXPECT_EQ(stored["maximumAppeal"], 7);
  EXPECT_EQ(stored["maximumPropaganda"], 5);
  EXPECT_TRUE(client->Logged("The bonus has been added to the database."));
  EXPECT_TRUE(client->Logged("The bonus pack has been added to the database."));
}

TEST_P(OnlineStoreTest, AStartedLevelRemovesTheHandlersOfTheScreensBeforeIt) {
  service_->Start();
  auto client = StartedClient();
  OnlineDataManager& store = client->store();
  int changes = 0;
  store.bonusesChanged.Add([&] { ++changes; });
  client->game().onlineDelegatesCleared.Raise();
  store.AddBonus(1, BonusType::AddMoney);
  ASSERT_TRUE(client->RunUntil([&] { return store.GetBonusCount(BonusType::AddMoney) == 6; }));
  EXPECT_EQ(changes, 0);
}

TEST_P(OnlineStoreTest, AUseTakesEffectOnlyWhenConfirmedAndIsRefusedAtZero) {
  service_->Start();
  auto client = StartedClient();
  OnlineDataManager& store = client->store();
  int empty = 0;
  auto emptySubscription = store.bonusIsEmpty.AddScoped([&] { ++empty; });
  std::vector<std::string> applied;
  for (int use = 0; use < 5; ++use) {
    ASSERT_TRUE(store.UseBonus(BonusType::StopReaction, [&](const BonusItem& item) { applied.push_back(item.name); }));
    // While the first is written, a second use is refused without saying the count is empty.
    EXPECT_FALSE(store.UseBonus(BonusType::StopReaction, [&](const BonusItem&) { applied.push_back("twice"); }));
    EXPECT_EQ(applied.size(), static_cast<std::size_t>(use));
    ASSERT_TRUE(client->RunUntil([&] {
      return applied.size() == static_cast<std::size_t>(use + 1) && store.GetBonusCount(BonusType::StopReaction) == 4 - use;
    }));
  }
  EXPECT_EQ(applied, std::vector<std::string>(5, "stopReaction"));
  EXPECT_EQ(empty, 0);
  EXPECT_FALSE(store.UseBonus(BonusType::StopReaction, [&](const BonusItem&) { applied.push_back("at zero"); }));
  EXPECT_EQ(empty, 1);
  client->RunFrames(30);
  EXPECT_EQ(applied.size(), 5u);
  EXPECT_EQ(ReadRecord(service_->Port(), dataDir_, "bonuses")["stopReaction"], 0);
  EXPECT_EQ(store.GetBonusCount(BonusType::AddMoney), 5);
}

TEST_P(OnlineStoreTest, OnlyAHigherScoreIsKeptAndReported) {
  service_->Start();
  auto client = StartedClient();
  OnlineDataManager& store = client->store();
  store.AddUserScore(1000, IdeologyType::Libertarianism, "Free market");
  // The record and the board are two writes; under load either may land first.
  ASSERT_TRUE(client->RunUntil([&] {
    return OwnEntry(service_->Port(), dataDir_, "capitalism").contains("score") &&
           ReadRecord(service_->Port(), dataDir_, "userScores")["capitalism"]["score"] == 1000;
  }));
  // Equal and lower scores change nothing, neither the record nor the board (whose name would change).
  store.AddUserScore(1000, IdeologyType::Libertarianism, "Equal");
  store.AddUserScore(10, IdeologyType::Libertarianism, "Lower");
  client->RunFrames(60);
  auto stored = ReadRecord(service_->Port(), dataDir_, "userScores");
  EXPECT_EQ(stored["capitalism"]["score"], 1000);
  EXPECT_EQ(stored["capitalism"]["ideologyName"], "Free market");
  EXPECT_EQ(store.GetUserScore(IdeologyType::Libertarianism)->ideologyName, "Free market");
  auto own = OwnEntry(service_->Port(), dataDir_, "capitalism");
  EXPECT_EQ(own["score"], 1000);
  EXPECT_EQ(own["entries"][0]["name"], "Free market");

  store.AddUserScore(1500, IdeologyType::Libertarianism, "Higher");
  ASSERT_TRUE(client->RunUntil([&] {
    return OwnEntry(service_->Port(), dataDir_, "capitalism")["score"] == 1500 &&
           ReadRecord(service_->Port(), dataDir_, "userScores")["capitalism"]["score"] == 1500;
  }));
  stored = ReadRecord(service_->Port(), dataDir_, "userScores");
  EXPECT_EQ(stored["capitalism"]["score"], 1500);
  EXPECT_EQ(stored["capitalism"]["ideologyName"], "Higher");
  EXPECT_EQ(stored["consumerism"]["score"], 0);
  EXPECT_EQ(OwnEntry(service_->Port(), dataDir_, "global")["score"], 1500);
}

TEST_P(OnlineStoreTest, AFreedomModeScoreGoesToTheLeaderboardOnly) {
  service_->Start();
  auto client = StartedClient();
  client->store().AddUserScore(777, IdeologyType::FreedomMode, "Mine");
  ASSERT_TRUE(client->RunUntil([&] { return OwnEntry(service_->Port(), dataDir_, "freedomMode").contains("score"); }));
  EXPECT_EQ(OwnEntry(service_->Port(), dataDir_, "freedomMode")["rank"], 1);
  EXPECT_FALSE(client->store().GetUserScore(IdeologyType::FreedomMode).has_value());
  client->RunFrames(30);
  const auto scores = ReadRecord(service_->Port(), dataDir_, "userScores");
  for (const auto& [key, entry] : scores.items()) {
    EXPECT_EQ(entry["score"], 0) << key;
  }
}

TEST_P(OnlineStoreTest, AServiceAwayAtStartIsCaughtUpWithWhenItComes) {
  service_ = std::make_unique<TestService>(GetParam(), "sqlite:" + folder_ + "/service.db", FreeLoopbackPort());
  OnlineClient client(service_->Url(), dataDir_);
  client.RunFrames(300);
  EXPECT_FALSE(client.store().IsConnected());
  EXPECT_EQ(client.store().GetBonusCount(BonusType::AddMoney), 0);
  EXPECT_FALSE(client.store().UseBonus(BonusType::AddMoney));
  EXPECT_TRUE(client.services().UserId().empty());

  service_->Start();
  ASSERT_TRUE(client.RunUntilRecordsRead());
  EXPECT_TRUE(client.store().IsConnected());
  EXPECT_EQ(client.store().GetBonusCount(BonusType::AddMoney), 5);
  EXPECT_TRUE(client.game().BonusReward);
}

TEST_P(OnlineStoreTest, AServiceThatGoesAwayLosesNothingAndIsResumedWhenItComesBack) {
  service_ = std::make_unique<TestService>(GetParam(), "sqlite:" + folder_ + "/service.db", FreeLoopbackPort());
  service_->Start();
  auto client = StartedClient();
  OnlineDataManager& store = client->store();
  int disconnections = 0;
  auto connection = store.connectionChanged.AddScoped([&](bool connected) { disconnections += !connected; });
  // The first records are stored before the service goes.
  ASSERT_TRUE(client->RunUntil([&] {
    return ReadRecord(service_->Port(), dataDir_, "bonuses").is_object() &&
           ReadRecord(service_->Port(), dataDir_, "userScores").is_object();
  }));

  service_->Stop();
  ASSERT_TRUE(client->RunUntil([&] { return disconnections == 1; }));
  EXPECT_FALSE(store.IsConnected());
  // A best score made while it is away is kept in memory and written once it is back.
  store.AddUserScore(4242, IdeologyType::Communism, "Offline");
  client->RunFrames(60);
  EXPECT_EQ(store.GetUserScore(IdeologyType::Communism)->score, 4242);

  service_->Start();
  ASSERT_TRUE(client->RunUntil([&] { return store.IsConnected(); }));
  ASSERT_TRUE(client->RunUntil([&] {
    return ReadRecord(service_->Port(), dataDir_, "userScores")["communism"]["score"] == 4242 &&
           OwnEntry(service_->Port(), dataDir_, "communism")["score"] == 4242;
  }));
  // The change stream is back: a grant made now reaches memory through it.
  store.AddBonus(3, BonusType::MaximumPropaganda);
  ASSERT_TRUE(client->RunUntil([&] { return store.GetBonusCount(BonusType::MaximumPropaganda) == 8; })) << client->LogText();
  // And a change made elsewhere (another device of the player) too.
  WriteRecord(service_->Port(), dataDir_, "bonuses",
              R"({"addMoney":1,"maximumAppeal":2,"maximumPropaganda":3,"stopReaction":4,"timeStamp":5})");
  ASSERT_TRUE(client->RunUntil([&] { return store.GetBonusCount(BonusType::StopReaction) == 4; }));
}

INSTANTIATE_TEST_SUITE_P(Services, OnlineStoreTest, ::testing::Values(ServiceKind::Embedded, ServiceKind::Separate),
                         [](const auto& test) { return test.param == ServiceKind::Embedded ? "Embedded" : "Separate"; });

// The daily gift is judged by the service's clock, which only the service in this process lets a test move.
class RewardPeriodTest : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(RewardPeriodTest, AGiftIsDueOnlyOnceMoreThanThePeriodHasPassed) {
  const std::string folder = server::testing::NewTemporaryFolder();
  const std::string dataDir = folder + "/data";
  std::filesystem::create_directories(dataDir);
  {
    RunningService service(RunningService::TestOptions("sqlite:" + folder + "/service.db"));
    const std::string url = LoopbackUrl(service.Port());
    std::int64_t created = 0;
    {
      OnlineClient first(url, dataDir);
      ASSERT_TRUE(first.RunUntilRecordsRead());
      created = first.store().bonusesData()->timeStamp;
    }
    const std::int64_t period = 86400;  // the default: one day
    service.AdvanceClock(period + GetParam());
    OnlineClient next(url, dataDir);
    ASSERT_TRUE(next.RunUntilRecordsRead());
    const bool due = GetParam() > 0;
    EXPECT_EQ(next.game().BonusReward, due);
    EXPECT_EQ(next.store().bonusesData()->timeStamp, due ? created + period + GetParam() : created);
    EXPECT_EQ(next.Logged("New timestamp: "), due) << next.LogText();
    EXPECT_TRUE(next.Logged("Recieved json: "));
    EXPECT_EQ(next.store().GetBonusCount(BonusType::AddMoney), 5);
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Elapsed, RewardPeriodTest, ::testing::Values(0, 1),
                         [](const auto& test) { return test.param == 0 ? "ExactlyThePeriod" : "OneSecondMore"; });

}  // namespace
}  // namespace manifesto::testing

namespace manifesto::testing {
namespace {

TEST(OnlineAccount, AStoredPlayerTheServiceNoLongerKnowsIsReplacedByANewOne) {
  const std::string folder = server::testing::NewTemporaryFolder();
  const std::string dataDir = folder + "/data";
  std::filesystem::create_directories(dataDir);
  std::string first;
  {
    RunningService service(RunningService::TestOptions("sqlite:" + folder + "/first.db"));
    OnlineClient client(LoopbackUrl(service.Port()), dataDir);
    ASSERT_TRUE(client.RunUntilRecordsRead());
    first = client.store().PlayerId();
  }
  // The same address with its database lost: the stored token is refused, so a new player starts.
  RunningService service(RunningService::TestOptions("sqlite:" + folder + "/second.db"));
  OnlineClient client(LoopbackUrl(service.Port()), dataDir);
  ASSERT_TRUE(client.RunUntilRecordsRead()) << client.LogText();
  EXPECT_NE(client.store().PlayerId(), first);
  EXPECT_EQ(StoredAccount(dataDir).playerId, client.store().PlayerId());
  EXPECT_EQ(client.store().GetBonusCount(BonusType::AddMoney), 5);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace manifesto::testing
