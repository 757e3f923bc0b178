// The desktop's local notifications: the schedule is a file in the data folder, and a reminder that
// came due while the game was closed is shown at the next start through the desktop's notification
// service (notify-send, started directly without a shell) when a session bus runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/local_notifications.h"

namespace manifesto {

class DesktopNotifications final : public LocalNotifications {
 public:
  struct Hooks {
    std::function<std::int64_t()> now;
    // Empty: nothing is shown (headless runs, or no session bus).
    std::string showProgram = "notify-send";
  };

  DesktopNotifications(std::string schedulePath, Hooks hooks);
  ~DesktopNotifications() override;

  bool IsInitialized() const override { return true; }
  std::int64_t Now() const override { return hooks_.now(); }
  void LoadPending(PendingLoaded done) override;
  void Schedule(LocalNotification notification) override;

  // Shows what has come due and moves a repeating one to its next time; LoadPending does it first.
  void ShowDue();

 private:
  void Save() const;
  void Show(const LocalNotification& notification);

  std::string schedulePath_;
  Hooks hooks_;
  std::vector<LocalNotification> schedule_;
  std::vector<pid_t> running_;
};

// The schedule file: a JSON array of {"title", "body", "fireAt", "repeatSeconds"}; one that does not
// read is an empty schedule.
std::vector<LocalNotification> ReadNotificationSchedule(const std::string& path);

}  // namespace manifesto
