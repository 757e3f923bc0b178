// The platform's game services: the signed-in player and the leaderboards of best scores.
// Every callback runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace manifesto {

enum class LeaderboardPeriod { AllTime, Week };

struct LeaderboardEntry {
  std::int64_t rank = 0;
  std::string name;
  std::int64_t score = 0;
  bool me = false;
};

struct LeaderboardScores {
  std::string error;  // empty on success
  std::vector<LeaderboardEntry> top;
  std::optional<LeaderboardEntry> own;  // none while the player has no score there
};

class GameServices {
 public:
  using Authenticated = std::function<void(bool success)>;
  using Reported = std::function<void(bool success)>;
  using ScoresLoaded = std::function<void(LeaderboardScores)>;

  virtual ~GameServices() = default;

  virtual bool IsAuthenticated() const = 0;
  // Empty until authenticated.
  virtual std::string LocalPlayerId() const = 0;
  virtual void Authenticate(Authenticated done) = 0;

  // Best only: a lower score than the player's own on that board changes nothing.
  virtual void ReportScore(const std::string& board, std::int64_t score, const std::string& name, Reported done) = 0;
  // The top `limit` and the player's own rank.
  virtual void LoadScores(const std::string& board, LeaderboardPeriod period, int limit, ScoresLoaded done) = 0;
  // The public web page of a board; empty when there is none.
  virtual std::string LeaderboardPageUrl(const std::string& board, LeaderboardPeriod period) const = 0;
};

}  // namespace manifesto
