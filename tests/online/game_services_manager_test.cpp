// The weekly reminder: scheduled a week ahead in the current language's texts, and never a second
// one while one is pending. Sign-in, scores and the leaderboard are in the store's tests.
#include "online/game_services_manager.h"

#include <gtest/gtest.h>

#include "platform/local_notifications.h"
#include "support/test_engine.h"

namespace manifesto {
namespace {

class RemindedEngine : public Engine {
 public:
  explicit RemindedEngine(std::unique_ptr<LocalNotifications> notifications)
      : Engine(TestEngineOptions(), Services(std::move(notifications))) {}

 private:
  static EngineServices Services(std::unique_ptr<LocalNotifications> notifications) {
    EngineServices services;
    services.notifications = std::move(notifications);
    return services;
  }
};

TEST(WeeklyReminder, IsScheduledOnceAWeekAheadAndNotAgainWhilePending) {
  auto owned = std::make_unique<MemoryNotifications>();
  MemoryNotifications& notifications = *owned;
  notifications.now = 5000;
  RemindedEngine engine(std::move(owned));
  engine.scenes().Register(0, [](SceneBuild& build) { build.Create<GameServicesManager>(); });
  engine.scenes().LoadScene(0);
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame(Clock::kFixedStep);
  std::vector<LocalNotification> pending;
  notifications.LoadPending([&](std::vector<LocalNotification> loaded) { pending = std::move(loaded); });
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].fireAt, 5000 + 7 * 24 * 3600);
  EXPECT_EQ(pending[0].repeatSeconds, 7 * 24 * 3600);
  EXPECT_EQ(pending[0].title, "Notification/Title");  // no texts loaded: the term itself

  // The next run (a new manager on the same schedule) finds it pending and adds none.
  engine.scenes().Register(1, [](SceneBuild& build) { build.Create<GameServicesManager>(); });
  GameServicesManager* first = GameServicesManager::Instance();
  first->Destroy();
  engine.RunFrame(Clock::kFixedStep);
  engine.scenes().LoadScene(1);
  for (int frame = 0; frame < 3; ++frame) engine.RunFrame(Clock::kFixedStep);
  ASSERT_NE(GameServicesManager::Instance(), nullptr);
  EXPECT_EQ(GameServicesManager::Instance()->leaderboardId, "global");
  notifications.LoadPending([&](std::vector<LocalNotification> loaded) { pending = std::move(loaded); });
  EXPECT_EQ(pending.size(), 1u);
}

}  // namespace
}  // namespace manifesto
