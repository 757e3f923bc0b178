// The game services on the game's own service: the signed-in player is the service's account, and
// the leaderboards are its boards (one per ideology and a global one, all-time and weekly).
#pragma once

#include <memory>

#include "platform/desktop/service_account.h"
#include "platform/game_services.h"

namespace manifesto {

class ServiceGameServices final : public GameServices {
 public:
  explicit ServiceGameServices(std::shared_ptr<ServiceAccount> account) : account_(std::move(account)) {}

  bool IsAuthenticated() const override { return account_->SignedIn(); }
  std::string LocalPlayerId() const override { return account_->PlayerId(); }
  void Authenticate(Authenticated done) override;

  void ReportScore(const std::string& board, std::int64_t score, const std::string& name, Reported done) override;
  void LoadScores(const std::string& board, LeaderboardPeriod period, int limit, ScoresLoaded done) override;
  std::string LeaderboardPageUrl(const std::string& board, LeaderboardPeriod period) const override;

 private:
  std::shared_ptr<ServiceAccount> account_;
};

}  // namespace manifesto
