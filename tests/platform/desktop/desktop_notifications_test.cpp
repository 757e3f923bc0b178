// The desktop's reminder schedule: kept in its file across runs, a due reminder shown once and moved
// to its next week, and a file that does not read is an empty schedule.
#include "platform/desktop/desktop_notifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace manifesto {
namespace {

constexpr std::int64_t kWeek = 7 * 24 * 3600;

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() / ("notifications-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "reminders.json").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  DesktopNotifications Open() {
    // `true` stands in for notify-send: it is started, and nothing shows.
    return DesktopNotifications(path_, {[this] { return now_; }, "true"});
  }
  std::vector<LocalNotification> Pending(DesktopNotifications& notifications) {
    std::vector<LocalNotification> pending;
    notifications.LoadPending([&](std::vector<LocalNotification> loaded) { pending = std::move(loaded); });
    return pending;
  }

  std::filesystem::path folder_;
  std::string path_;
  std::int64_t now_ = 1'000'000;
};

TEST_F(DesktopNotificationsTest, TheScheduleOutlivesTheRunAndADueReminderMovesToItsNextWeek) {
  {
    auto notifications = Open();
    EXPECT_TRUE(Pending(notifications).empty());
    notifications.Schedule({"Title", "Body", now_ + kWeek, kWeek});
  }
  auto later = Open();
  ASSERT_EQ(Pending(later).size(), 1u);
  EXPECT_EQ(Pending(later)[0].fireAt, now_ + kWeek);

  // Three weeks and a day on, the missed weeks are shown once and the next is the fourth week.
  now_ += 3 * kWeek + 86400;
  auto returning = Open();
  const auto pending = Pending(returning);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].fireAt, 1'000'000 + 4 * kWeek);
  EXPECT_EQ(pending[0].title, "Title");
  EXPECT_EQ(ReadNotificationSchedule(path_)[0].fireAt, 1'000'000 + 4 * kWeek);
}

TEST_F(DesktopNotificationsTest, AScheduleThatDoesNotReadIsEmpty) {
  for (const char* text : {"not json", "{\"fireAt\": 1}", "[{\"title\": 1}]", "[]"}) {
    std::ofstream(path_, std::ios::trunc) << text;
    auto notifications = Open();
    EXPECT_TRUE(Pending(notifications).empty()) << text;
  }
}

}  // namespace
}  // namespace manifesto
