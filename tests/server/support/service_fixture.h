// A service on a fresh store of the test's storage, with a client connected to it.
#pragma once

#include "server/support/http_client.h"
#include "server/support/running_service.h"
#include "server/support/test_storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace manifesto::server::testing {

// Each case gets its own folder, store, service and client. The client must always belong to the
// running service, so a test that needs other options calls Start and does not replace service_
// itself.
class ServiceTest : public ::testing::TestWithParam<StorageKind> {
 protected:
  void SetUp() override {
    MANIFESTO_REQUIRE_STORAGE(GetParam());
    folder_ = NewTemporaryFolder();
    Start(RunningService::TestOptions(FreshStorage(GetParam(), folder_)));
  }
  void TearDown() override {
    // The service stops before its folder is deleted, so it is not running on files that are being
    // removed. The folder name is still empty if SetUp ended before making one.
    service_.reset();
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }

  void Start(ServiceOptions options) {
    // Stops the old service before the new one starts. The client is then made anew, because the
    // new service may have another port.
    service_.reset();
    service_ = std::make_unique<RunningService>(std::move(options));
    client_ = std::make_unique<HttpClient>(service_->Port());
  }
  std::string Node(const Player& player, const std::string& branch = "bonuses") {
    return "/db/" + branch + "/" + player.id;
  }
  // Signs in a new player whose bonus counts are all 5 and whose scores are all 0; tests work out
  // their expected values from these numbers.
  Player PlayerWithRecords() {
    const Player player = SignIn(*client_);
    EXPECT_EQ(client_->Send("PUT", Node(player), BonusRecord(5), player.token).status, 200);
    EXPECT_EQ(client_->Send("PUT", Node(player, "userScores"), ScoreRecord(), player.token).status, 200);
    return player;
  }

  std::string folder_;
  std::unique_ptr<RunningService> service_;
  std::unique_ptr<HttpClient> client_;
};

}  // namespace manifesto::server::testing

// Runs a suite of TEST_P cases once on SQLite and once on PostgreSQL.
#define MANIFESTO_ON_EVERY_STORAGE(suite)                                                          \
  INSTANTIATE_TEST_SUITE_P(Storages, suite,                                                        \
                           ::testing::Values(::manifesto::server::testing::StorageKind::Sqlite,   \
                                             ::manifesto::server::testing::StorageKind::Postgres), \
                           [](const auto& entry) { return ::manifesto::server::testing::StorageName(entry.param); })
