/*
 * Carries sign-in, score reports and leaderboard reads over HTTP through the account it shares
 * with its owner. Requests that concern the player need a signed-in account, whose authorization
 * header they carry; the top list goes out without one. Replies are checked field by field before
 * use, so a malformed body becomes an error or a gap and not an exception. LoadScores joins two
 * independent replies into a single callback.
 */
#include "platform/desktop/service_game_services.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace manifesto {

namespace {

const char* PeriodName(LeaderboardPeriod period) { return period == LeaderboardPeriod::Week ? "week" : "all"; }

// Each type is checked before its get, which would throw on a mismatch. A missing or non-boolean
// "me" counts as false, but a bad rank, name or score rejects the entry.
std::optional<LeaderboardEntry> ReadEntry(const nlohmann::json& json) {
  if (!json.is_object() || !json.contains("rank") || !json["rank"].is_number_integer() || !json.contains("name") ||
      !json["name"].is_string() || !json.contains("score") || !json["score"].is_number_integer()) {
    return std::nullopt;
  }
  LeaderboardEntry entry;
  entry.rank = json["rank"].get<std::int64_t>();
  entry.name = json["name"].get<std::string>();
  entry.score = json["score"].get<std::int64_t>();
  entry.me = json.contains("me") && json["me"].is_boolean() && json["me"].get<bool>();
  return entry;
}

}  // namespace

void ServiceGameServices::Authenticate(Authenticated done) {
  // An empty error string means success; the caller gets only the bool, and the text goes to the
  // log.
  account_->SignIn([done = std::move(done)](const std::string& error) {
    if (!error.empty()) LogWarning("Game services sign-in failed: " + error);
    done(error.empty());
  });
}

void ServiceGameServices::ReportScore(const std::string& board, std::int64_t score, const std::string& name,
                                      Reported done) {
  // Signed out, the callback runs before ReportScore returns and nothing is sent.
  if (!account_->SignedIn()) {
    done(false);
    return;
  }
  HttpRequest request;
  request.method = HttpMethod::Post;
  request.url = ServiceUrl(account_->BaseUrl(), {"api", "leaderboard"});
  request.headers.push_back(account_->AuthorizationHeader());
  request.headers.push_back({"Content-Type", "application/json"});
  request.body = nlohmann::json{{"board", board}, {"score", score}, {"name", name}}.dump();
  account_->http().Send(std::move(request), [done = std::move(done)](HttpResponse response) {
    if (!response.Succeeded()) LogWarning("The leaderboard did not take the score: " + response.error);
    done(response.Succeeded());
  });
}

void ServiceGameServices::LoadScores(const std::string& board, LeaderboardPeriod period, int limit, ScoresLoaded done) {
  auto scores = std::make_shared<LeaderboardScores>();
  // One count for each half of the answer, shared by every copy of `finish`. Signed out, the early
  // finish takes it from 2 to 1 and the top reply to 0; signed in, whichever reply comes last
  // calls `done`.
  auto remaining = std::make_shared<int>(2);
  auto finish = [scores, remaining, done = std::move(done)]() {
    if (--*remaining == 0) done(std::move(*scores));
  };
  HttpRequest top;
  top.url = ServiceUrl(account_->BaseUrl(), {"api", "leaderboard", board}) + "?period=" + PeriodName(period) +
            "&limit=" + std::to_string(limit);
  account_->http().Send(std::move(top), [scores, finish](HttpResponse response) {
    // With exceptions off, a body that does not parse yields a discarded value, which fails
    // is_object below.
    const auto json = nlohmann::json::parse(response.body, nullptr, false);
    if (!response.Succeeded() || !json.is_object() || !json.contains("entries") || !json["entries"].is_array()) {
      scores->error = response.error.empty() ? "the leaderboard does not read" : response.error;
    } else {
      for (const auto& item : json["entries"]) {
        // Unreadable entries are skipped, so the list may be shorter than the one received.
        if (auto entry = ReadEntry(item)) scores->top.push_back(*entry);
      }
    }
    finish();
  });
  if (!account_->SignedIn()) {
    finish();
    return;
  }
  HttpRequest own;
  own.url = ServiceUrl(account_->BaseUrl(), {"api", "leaderboard", board, "around-me"}) + "?period=" +
            PeriodName(period) + "&count=0";
  own.headers.push_back(account_->AuthorizationHeader());
  account_->http().Send(std::move(own), [scores, finish](HttpResponse response) {
    // 404: no score of this player there yet.
    const auto json = nlohmann::json::parse(response.body, nullptr, false);
    // A failure here leaves `own` empty and does not touch `error`, so the top list still counts
    // as loaded.
    if (response.Succeeded() && json.is_object() && json.contains("rank") && json["rank"].is_number_integer() &&
        json.contains("score") && json["score"].is_number_integer()) {
      LeaderboardEntry entry;
      entry.rank = json["rank"].get<std::int64_t>();
      entry.score = json["score"].get<std::int64_t>();
      entry.me = true;
      if (json.contains("entries") && json["entries"].is_array()) {
        for (const auto& item : json["entries"]) {
          // Rank and score come from the reply itself, the name only from the entry marked as the
          // player's; without one it stays empty.
          if (auto mine = ReadEntry(item); mine && mine->me) entry.name = mine->name;
        }
      }
      scores->own = entry;
    }
    finish();
  });
}

std::string ServiceGameServices::LeaderboardPageUrl(const std::string& board, LeaderboardPeriod period) const {
  // substr(1) drops the first character of the path built on an empty base, so that path must not
  // be empty.
  return ServiceUrl(account_->BaseUrl(), {"leaderboard"}) + "?board=" + ServiceUrl("", {board}).substr(1) +
         "&period=" + PeriodName(period);
}

}  // namespace manifesto
