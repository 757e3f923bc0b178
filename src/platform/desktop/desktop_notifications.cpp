/*
 * Keeps the reminder schedule in memory and mirrors it to a JSON file. The constructor reads the
 * file, and Schedule and ShowDue rewrite it whole after a change. ShowDue runs from LoadPending,
 * starts a program for each reminder whose time has come, then drops the reminder or moves it on
 * if it repeats. Started children are remembered by pid for the destructor to reap.
 */
#include "platform/desktop/desktop_notifications.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/desktop/private_file.h"
#include "platform/log.h"

extern char** environ;

namespace manifesto {

std::vector<LocalNotification> ReadNotificationSchedule(const std::string& path) {
  std::vector<LocalNotification> schedule;
  const auto text = ReadWholeFile(path);
  if (!text) return schedule;
  // With exceptions off, a broken text becomes a discarded value, which fails the array test below
  // like any other wrong type.
  const auto json = nlohmann::json::parse(*text, nullptr, false);
  if (!json.is_array()) {
    LogWarning("The reminder schedule " + path + " does not read; it starts empty");
    return schedule;
  }
  // An entry with a missing or mistyped field is skipped alone; a negative repeat is raised to 0,
  // which means shown once.
  for (const auto& item : json) {
    if (!item.is_object() || !item.contains("title") || !item["title"].is_string() || !item.contains("body") ||
        !item["body"].is_string() || !item.contains("fireAt") || !item["fireAt"].is_number_integer() ||
        !item.contains("repeatSeconds") || !item["repeatSeconds"].is_number_integer()) {
      continue;
    }
    schedule.push_back({item["title"].get<std::string>(), item["body"].get<std::string>(),
                        item["fireAt"].get<std::int64_t>(), std::max<std::int64_t>(0, item["repeatSeconds"].get<std::int64_t>())});
  }
  return schedule;
}

DesktopNotifications::DesktopNotifications(std::string schedulePath, Hooks hooks)
    : schedulePath_(std::move(schedulePath)), hooks_(std::move(hooks)), schedule_(ReadNotificationSchedule(schedulePath_)) {}

DesktopNotifications::~DesktopNotifications() {
  // WNOHANG collects children that have ended and leaves running ones alone, so closing the game
  // does not wait for them.
  for (pid_t child : running_) waitpid(child, nullptr, WNOHANG);
}

void DesktopNotifications::LoadPending(PendingLoaded done) {
  ShowDue();
  done(schedule_);
}

void DesktopNotifications::Schedule(LocalNotification notification) {
  schedule_.push_back(std::move(notification));
  Save();
}

void DesktopNotifications::ShowDue() {
  const std::int64_t now = hooks_.now();
  bool changed = false;
  std::erase_if(schedule_, [&](LocalNotification& notification) {
    if (notification.fireAt > now) return false;
    Show(notification);
    changed = true;
    if (notification.repeatSeconds <= 0) return true;
    // Missed weeks are shown once, not once each.
    const std::int64_t missed = (now - notification.fireAt) / notification.repeatSeconds + 1;
    notification.fireAt += missed * notification.repeatSeconds;
    return false;
  });
  if (changed) Save();
}

void DesktopNotifications::Show(const LocalNotification& notification) {
  LogInfo("Reminder: " + notification.title);
  if (hooks_.showProgram.empty()) return;
  std::string program = hooks_.showProgram;
  std::string title = notification.title;
  std::string body = notification.body;
  char* argv[] = {program.data(), title.data(), body.data(), nullptr};
  pid_t child = 0;
  // posix_spawnp returns its error number directly, so errno is not consulted; a failure is logged
  // and ShowDue still counts the reminder as shown.
  if (const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ); error != 0) {
    LogWarning("Cannot show the reminder through " + program + ": " + std::strerror(error));
    return;
  }
  running_.push_back(child);
}

void DesktopNotifications::Save() const {
  nlohmann::json json = nlohmann::json::array();
  for (const auto& notification : schedule_) {
    json.push_back({{"title", notification.title},
                    {"body", notification.body},
                    {"fireAt", notification.fireAt},
                    {"repeatSeconds", notification.repeatSeconds}});
  }
  std::string error;
  if (!WritePrivateFile(schedulePath_, json.dump(), error)) LogWarning("Cannot keep the reminder schedule: " + error);
}

}  // namespace manifesto
