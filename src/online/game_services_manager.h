// The game's link to the platform's game services (the signed-in player, whose id keys the online
// records, and the leaderboards) and the weekly reminder notification.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/ideology_item.h"
#include "platform/event.h"
#include "platform/game_services.h"
#include "platform/scene_object.h"

namespace manifesto {

class LocalNotifications;

struct GameServicesSettings {
  std::string notificationTitleTerm = "Notification/Title";
  std::string notificationBodyTerm = "Notification/Body";
  float waitAuthDelay = 15;  // real seconds between sign-in attempts
  std::int64_t reminderSeconds = 7 * 24 * 3600;
};

// The leaderboard of an ideology: its score-record key, or "freedomMode".
std::string LeaderboardBoard(IdeologyType ideology);

class GameServicesManager final : public SceneObject {
 public:
  explicit GameServicesManager(GameServicesSettings settings = {});
  ~GameServicesManager() override;

  static GameServicesManager* Instance();

  // The signed-in player's id; empty until a sign-in succeeded.
  const std::string& UserId() const { return userId_; }
  // The board the next ShowLeaderboard opens, and who reports what where.
  std::string leaderboardId;

  // Opens the in-game leaderboard (raises leaderboardRequested with the board) when signed in.
  void ShowLeaderboard();
  void ShowLeaderboard(const std::string& board);
  void AddScoreToLeaderboard(std::int64_t score);
  void AddScoreToLeaderboard(std::int64_t score, const std::string& board, const std::string& name);
  // Reports again the scores the leaderboard did not take while the service was away.
  void ResendScores();
  // The top ten and the player's own rank of a board; the answer comes on the main thread.
  void LoadScores(const std::string& board, LeaderboardPeriod period, GameServices::ScoresLoaded done);
  std::string LeaderboardPageUrl(const std::string& board, LeaderboardPeriod period) const;

  // The menu's leaderboard panel listens; carries the board to show.
  Event<const std::string&> leaderboardRequested;

  void Awake() override;
  void Start() override;

 private:
  Routine SignInRoutine();
  Routine ScheduleReminderWhenReady();
  void SignIn();
  void ScheduleReminder();

  GameServicesSettings settings_;
  GameServices* services_ = nullptr;
  LocalNotifications* notifications_ = nullptr;
  std::string userId_;
  struct Report {
    std::int64_t score;
    std::string board;
    std::string name;
  };
  std::vector<Report> unsentReports_;
  int attempts_ = 0;
  bool attemptRunning_ = false;
  std::shared_ptr<int> alive_ = std::make_shared<int>();
};

}  // namespace manifesto
