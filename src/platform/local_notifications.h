// Notifications the platform shows at a set time, also while the game is not running.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace manifesto {

struct LocalNotification {
  std::string title;
  std::string body;
  std::int64_t fireAt = 0;          // Unix seconds of the first showing
  std::int64_t repeatSeconds = 0;   // 0: shown once
};

class LocalNotifications {
 public:
  using PendingLoaded = std::function<void(std::vector<LocalNotification>)>;

  virtual ~LocalNotifications() = default;

  virtual bool IsInitialized() const = 0;
  // Unix seconds by the clock the schedule is kept in.
  virtual std::int64_t Now() const = 0;
  // The notifications still to be shown (a repeating one stays pending); the answer comes on the
  // main thread.
  virtual void LoadPending(PendingLoaded done) = 0;
  virtual void Schedule(LocalNotification notification) = 0;
};

// Headless runs and tests: keeps the schedule in memory.
class MemoryNotifications final : public LocalNotifications {
 public:
  bool IsInitialized() const override { return true; }
  std::int64_t Now() const override { return now; }
  void LoadPending(PendingLoaded done) override { done(pending_); }
  void Schedule(LocalNotification notification) override { pending_.push_back(std::move(notification)); }

  std::int64_t now = 0;

 private:
  std::vector<LocalNotification> pending_;
};

}  // namespace manifesto
