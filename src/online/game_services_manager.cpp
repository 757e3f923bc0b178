/*
 * Signs the player in, keeps their id, passes scores to the platform's leaderboards and schedules
 * a repeating reminder. Awake fetches the services, then Start launches the sign-in and reminder
 * routines. Score calls do nothing useful until the player id is known. Reports the service
 * refuses are kept in memory until ResendScores is called.
 */
#include "online/game_services_manager.h"

#include "online/online_data_manager.h"
#include "online/user_scores_data.h"
#include "platform/engine.h"
#include "platform/local_notifications.h"
#include "platform/localization.h"
#include "platform/log.h"

namespace manifesto {

namespace {
constexpr int kSignInAttempts = 2;
constexpr int kLeaderboardRows = 10;
}  // namespace

std::string LeaderboardBoard(IdeologyType ideology) {
  const auto key = ScoreKey(ideology);
  return key ? std::string(*key) : std::string("freedomMode");
}

GameServicesManager::GameServicesManager(GameServicesSettings settings)
    : SceneObject("GameServicesManager"), settings_(std::move(settings)) {}

GameServicesManager::~GameServicesManager() = default;

GameServicesManager* GameServicesManager::Instance() { return Engine::Current().Instance<GameServicesManager>(); }

void GameServicesManager::Awake() {
  // A second instance removes itself before it takes any service.
  if (Instance() != this) {
    Destroy();
    return;
  }
  DontDestroyOnLoad();
  services_ = engine().gameServices();
  notifications_ = &engine().notifications();
}

void GameServicesManager::Start() {
  // The callbacks hold a weak reference to `alive_`, which dies with this object. Once it has
  // expired `this` must not be touched.
  std::weak_ptr<int> alive = alive_;
  notifications_->LoadPending([this, alive](std::vector<LocalNotification> pending) {
    // Schedules only when nothing is pending, so that restarts do not pile up reminders.
    if (!alive.expired() && pending.empty()) StartRoutine(ScheduleReminderWhenReady());
  });
  leaderboardId = "global";
  if (services_) StartRoutine(SignInRoutine());
}

Routine GameServicesManager::ScheduleReminderWhenReady() {
  while (!notifications_->IsInitialized()) co_await NextFrame{};
  ScheduleReminder();
}

void GameServicesManager::ScheduleReminder() {
  const Localization& texts = engine().localization();
  LocalNotification reminder;
  reminder.title = texts.Translate(settings_.notificationTitleTerm);
  reminder.body = texts.Translate(settings_.notificationBodyTerm);
  // The first reminder comes one interval from now and then repeats at that interval, by default
  // 604800 seconds.
  reminder.fireAt = engine().notifications().Now() + settings_.reminderSeconds;
  reminder.repeatSeconds = settings_.reminderSeconds;
  notifications_->Schedule(std::move(reminder));
}

Routine GameServicesManager::SignInRoutine() {
  // Until the player id is known rather than while unauthenticated: the database's sign-in shares
  // the account and may have authenticated it already.
  while (userId_.empty() && attempts_ < kSignInAttempts) {
    while (!OnlineDataManager::Instance() || !OnlineDataManager::Instance()->IsConnected()) co_await NextFrame{};
    SignIn();
    ++attempts_;
    // Authenticate may answer later, so the delay gives it time before the id is tested again. An
    // answer after the last attempt still sets the id.
    if (userId_.empty()) co_await RealSeconds{settings_.waitAuthDelay};
  }
}

void GameServicesManager::SignIn() {
  if (services_->IsAuthenticated()) {
    userId_ = services_->LocalPlayerId();
    return;
  }
  std::weak_ptr<int> alive = alive_;
  services_->Authenticate([this, alive](bool success) {
    if (alive.expired() || !success) return;
    userId_ = services_->LocalPlayerId();
  });
}

void GameServicesManager::ShowLeaderboard() { ShowLeaderboard(leaderboardId); }

void GameServicesManager::ShowLeaderboard(const std::string& board) {
  if (userId_.empty()) return;
  leaderboardRequested.Raise(board);
}

void GameServicesManager::AddScoreToLeaderboard(std::int64_t score) {
  AddScoreToLeaderboard(score, leaderboardId, "-");
}

void GameServicesManager::AddScoreToLeaderboard(std::int64_t score, const std::string& board, const std::string& name) {
  if (userId_.empty() || !services_) return;
  std::weak_ptr<int> alive = alive_;
  // The callback keeps its own copy of the report, since the caller's strings may be gone by the
  // time the answer comes.
  Report report{score, board, name.empty() ? "-" : name};
  services_->ReportScore(report.board, score, report.name, [this, alive, report](bool reported) {
    // Best only on the board, so a report made twice changes nothing.
    if (!alive.expired() && !reported) unsentReports_.push_back(report);
  });
}

void GameServicesManager::ResendScores() {
  // The list is emptied before the loop because a report that fails again is appended to it;
  // looping over the member itself could invalidate the iteration.
  for (const Report& report : std::exchange(unsentReports_, {})) AddScoreToLeaderboard(report.score, report.board, report.name);
}

void GameServicesManager::LoadScores(const std::string& board, LeaderboardPeriod period,
                                     GameServices::ScoresLoaded done) {
  if (userId_.empty() || !services_) {
    // Here `done` runs before LoadScores returns, so callers must be ready for an immediate
    // answer.
    done(LeaderboardScores{"not signed in", {}, std::nullopt});
    return;
  }
  services_->LoadScores(board, period, kLeaderboardRows, std::move(done));
}

std::string GameServicesManager::LeaderboardPageUrl(const std::string& board, LeaderboardPeriod period) const {
  return services_ ? services_->LeaderboardPageUrl(board, period) : std::string();
}

}  // namespace manifesto
