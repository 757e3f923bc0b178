/*
 * Keeps the player's bonus counts and best scores in memory in step with the realtime database.
 * Awake gets the database and a user; Start launches one coroutine that waits for the player id,
 * attaches the bonus listener and makes the first reads, and another that polls the probe address
 * and refreshes when reachability changes. Reads fill a parsed record and its JSON text, and both
 * must be present before a change is accepted. Bonus grants and uses go out as increments and come
 * back through the listener, while scores change in memory first and are then written whole.
 * Completions test a weak guard before they touch the manager.
 */
#include "online/online_data_manager.h"

#include <ctime>
#include <map>

#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "online/game_services_manager.h"
#include "online/server_time_manager.h"
#include "platform/engine.h"
#include "platform/http_client.h"
#include "platform/log.h"
#include "platform/record_json.h"

namespace manifesto {

namespace {

constexpr float kSettleSeconds = 3;  // real seconds

// The defaulted comparison goes through the fields in declaration order, so year, month and day
// must stay in this order: 2024-12-31 sorts before 2025-01-01 because the year decides first.
struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;
  auto operator<=>(const CalendarDate&) const = default;
};

CalendarDate LocalDate(std::int64_t unixSeconds) {
  const std::time_t time = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&time, &local);
  // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become January 2024.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// The window's bounds are midnight UTC of their dates, taken in local time (a day earlier west of UTC).
CalendarDate LocalDateOfUtcMidnight(const DateTimeData& date) {
  std::tm utc{};
  utc.tm_year = date.Year - 1900;
  utc.tm_mon = date.Month - 1;
  utc.tm_mday = date.Day;
  // timegm reads the fields as UTC, where mktime would read them as local time. At UTC-5, 1
  // January 2025 becomes 31 December 2024, 19:00, so the date returned is 31 December.
  return LocalDate(timegm(&utc));
}

void LogReadFailure(const DatabaseRead& read) {
  LogError("<color=red>Get values from database is fault! Result: " + (read.cancelled ? "cancelled" : read.error) +
           "</color>");
}

}  // namespace

OnlineDataManager::OnlineDataManager(OnlineDataSettings settings)
    : SceneObject("OnlineDataManager"), settings_(std::move(settings)) {}

OnlineDataManager::~OnlineDataManager() = default;

OnlineDataManager* OnlineDataManager::Instance() { return Engine::Current().Instance<OnlineDataManager>(); }

// A duplicate removes itself before it touches the database, so only one instance signs in.
// Without a database the pointer stays null, and the public methods test it before they read or
// write.
void OnlineDataManager::Awake() {
  if (Instance() != this) {
    Destroy();
    return;
  }
  DontDestroyOnLoad();
  database_ = engine().database();
  if (!database_) {
    LogInfo("Online store: no service in this run");
    return;
  }
  database_->GoOnline();
  // A user who is already signed in is reused; the anonymous sign-in is only for when there is
  // none.
  if (auto user = database_->CurrentUser()) {
    user_ = std::move(user);
    return;
  }
  std::weak_ptr<Guard> alive = Alive();
  database_->SignInAnonymously([this, alive](DatabaseSignIn result) {
    if (alive.expired()) return;
    if (result.cancelled) {
      LogError("SignInAnonymouslyAsync was canceled.");
    } else if (!result.error.empty() || !result.user) {
      LogError("SignInAnonymouslyAsync encountered an error: " + result.error);
    } else {
      user_ = std::move(result.user);
      LogInfo("User signed in successfully: " + user_->displayName + " (" + user_->userId + ")");
    }
  });
}

void OnlineDataManager::Start() {
  // The game manager says when a level starts or is restarted: the widgets of the old one go.
  if (MyGameManager* game = MyGameManager::Instance()) {
    delegatesCleared_ = game->onlineDelegatesCleared.AddScoped([this] { ClearDelegates(); });
  }
  // SubscriptionRoutine waits for the server time, and that request waits for IsConnected, which
  // this probe sets on its first success.
  if (!settings_.reachabilityUrl.empty()) StartRoutine(ReachabilityRoutine());
  if (database_) StartRoutine(SubscriptionRoutine());
}

// Resetting the only strong pointer expires every guard handed out, so a completion that arrives
// later returns at once.
void OnlineDataManager::OnDestroy() {
  if (database_ && listener_ != 0) database_->StopListening(listener_);
  listener_ = 0;
  alive_.reset();
}

// The path is the branch name followed by the player id. Callers get here only after playerId_ is
// set, since no record can be in memory before that.
DatabasePath OnlineDataManager::BonusesPath() const { return {settings_.bonusesUrl, playerId_}; }
DatabasePath OnlineDataManager::UserScoresPath() const { return {settings_.userScoresUrl, playerId_}; }

// Runs once, and the order matters: the server time is requested before playerId_ is set, and
// reads asked for while that id is empty return at once, so OnBonusesRead does not compare
// timestamps before the request has ended.
Routine OnlineDataManager::SubscriptionRoutine() {
  while (!GameServicesManager::Instance() || GameServicesManager::Instance()->UserId().empty()) co_await NextFrame{};
  if (ServerTimeManager* time = ServerTimeManager::Instance()) co_await time->SendRequest();
  co_await RealSeconds{kSettleSeconds};
  // The id is read again because the waits above may have outlasted the services or their user;
  // with an empty id the routine ends without a listener.
  playerId_ = GameServicesManager::Instance() ? GameServicesManager::Instance()->UserId() : std::string();
  if (playerId_.empty()) co_return;
  std::weak_ptr<Guard> alive = Alive();
  listener_ = database_->ListenForChildChanges(BonusesPath(), [this, alive](const DatabaseChildChange& change) {
    if (!alive.expired()) OnBonusChildChanged(change);
  });
  // The anonymous sign-in of creation fails while the service is away; the account the game
  // services signed in with since then authorises the connection as well.
  while (!user_) {
    // Either the callback of the sign-in in Awake or this poll, once a frame, fills user_ and ends
    // the loop.
    user_ = database_->CurrentUser();
    if (!user_) co_await NextFrame{};
  }
  UpdateBonusesData();
  UpdateUserScoreData();
}

// Sends one probe at a time. The answer lives in a shared pointer that the callback also holds, so
// the callback never refers to the coroutine's own variables.
Routine OnlineDataManager::ReachabilityRoutine() {
  for (;;) {
    auto answer = std::make_shared<std::optional<HttpResponse>>();
    HttpRequest probe;
    probe.method = HttpMethod::Head;
    probe.url = settings_.reachabilityUrl;
    const HttpRequestId id = engine().http().Send(std::move(probe), [answer](HttpResponse response) {
      *answer = std::move(response);
    });
    while (!answer->has_value()) co_await NextFrame{};
    const bool reachable = (*answer)->Succeeded();
    // Reopens a change stream that ended while the service was away (a restart between two checks).
    if (reachable && database_) database_->GoOnline();
    // isConnected_ starts false, so the first successful probe counts as a change and sets off the
    // refresh below.
    if (reachable != isConnected_) {
      isConnected_ = reachable;
      co_await RealSeconds{kSettleSeconds};
      UpdateBonusesData();
      // Tests the member, not the probe's result, because a write confirmed during the pause may
      // have called SetConnected(true) in the meantime.
      if (isConnected_) ResendUnsaved();
      connectionChanged.Raise(isConnected_);
    }
    engine().http().Cancel(id);
    co_await GameSeconds{settings_.connectionTimeOut};
  }
}

// A change comes in two shapes: with children it carries a whole record, otherwise its key names
// one count and its JSON is the bare number. With the key of AddMoney and the text 7, only that
// count becomes 7.
void OnlineDataManager::OnBonusChildChanged(const DatabaseChildChange& change) {
  if (!change.error.empty()) {
    LogError(change.error);
    return;
  }
  if (change.hasChildren) {
    bonusesJson_ = change.json;
    BonusesData parsed;
    // Parsed into a local first, so a record that does not read leaves the counts in memory as
    // they were.
    if (FromJson(change.json, parsed, "bonus record")) bonusesData_ = parsed;
  } else if (bonusesData_) {
    // A count with no record in memory has nothing to update; the next read brings it.
    bonusesJson_ = ToJson(*bonusesData_);
    for (auto type : {BonusItem::BonusType::MaximumPropaganda, BonusItem::BonusType::MaximumAppeal,
                      BonusItem::BonusType::StopReaction, BonusItem::BonusType::AddMoney}) {
      // A key that matches none of the four counts changes no count, though bonusesChanged is
      // still raised below.
      if (change.key != BonusKey(type)) continue;
      std::int32_t value = 0;
      // The last argument turns exceptions off, so malformed text gives a discarded value instead
      // of throwing.
      const auto parsed = nlohmann::json::parse(change.json, nullptr, false);
      record_json_detail::ReadFailure failure;
      if (record_json_detail::ReadInteger(parsed, value, failure)) {
        bonusesData_->Count(type) = value;
        bonusesJson_ = ToJson(*bonusesData_);
      } else {
        LogError("Online store: the count \"" + change.key + "\" " + failure.problem);
      }
    }
  }
  bonusesChanged.Raise();
}

void OnlineDataManager::UpdateBonusesData() {
  // The flag is shared with UseBonus: no read starts while a use is being written, and no use
  // starts during a read. A request turned away here is dropped, not queued.
  if (!database_ || bonusUpdateProccess || playerId_.empty()) return;
  bonusUpdateProccess = true;
  std::weak_ptr<Guard> alive = Alive();
  database_->GetValue(BonusesPath(), [this, alive](DatabaseRead read) {
    if (!alive.expired()) OnBonusesRead(read);
  });
}

// A failed read keeps what memory holds and raises no event. Otherwise there are three cases: a
// readable record, no record, and a record that does not read. Each way out must clear the flag,
// or later reads and uses would be refused.
void OnlineDataManager::OnBonusesRead(const DatabaseRead& read) {
  if (read.Failed()) {
    LogReadFailure(read);
    bonusUpdateProccess = false;
    return;
  }
  const ServerTimeManager* time = ServerTimeManager::Instance();
  const std::int64_t now = time ? time->ServerTime() : 0;
  MyGameManager* game = MyGameManager::Instance();
  bonusesJson_ = read.json;
  BonusesData parsed;
  if (read.json && FromJson(*read.json, parsed, "bonus record")) {
    bonusesData_ = parsed;
    const std::int64_t period = std::int64_t{settings_.rewardDays} * 86400 + std::int64_t{settings_.rewardHours} * 3600 +
                                std::int64_t{settings_.rewardMinutes} * 60;
    // The comparison is strict. With the default period of 86400 seconds and a stamp of 1000000, a
    // gift is due at 1086401 but not at 1086400. While the server time is still 0, the difference
    // from a positive stamp is negative and no gift falls due.
    if (period < now - bonusesData_->timeStamp) {
      // The stamp moves before the record is written, so the next read within the same period
      // grants nothing.
      bonusesData_->timeStamp = now;
      WriteBonuses();
      if (game) game->BonusReward = true;
      LogInfo("<color=green>New timestamp: " + std::to_string(now) + "</color>");
    }
    LogInfo("<color=green>Recieved json: " + *read.json + "</color>");
  } else if (!read.json) {
    // A player without a record starts with 5 of each bonus, and the gift flag is set at once.
    BonusesData created;
    created.addMoney = created.maximumAppeal = created.maximumPropaganda = created.stopReaction = 5;
    created.timeStamp = now;
    bonusesData_ = created;
    WriteBonuses();
    if (game) game->BonusReward = true;
  } else {
    // A stored record that does not read keeps what memory holds; FromJson logged why.
    bonusesJson_.reset();
  }
  // Has to follow the branches above, because the additional gift is given only when BonusReward
  // is set.
  CheckAdditionalReward(now);
  bonusesChanged.Raise();
  // Cleared after the event, so a handler that asks for a read or a use from inside it is refused
  // and cannot recurse.
  bonusUpdateProccess = false;
}

void OnlineDataManager::CheckAdditionalReward(std::int64_t now) {
  MyGameManager* game = MyGameManager::Instance();
  if (!game || !game->BonusReward || !settings_.additionalRewardEnabled) return;
  const CalendarDate today = LocalDate(now);
  // Both ends are inclusive and whole days are compared, so the hour of the last day does not
  // matter.
  if (LocalDateOfUtcMidnight(settings_.additionalRewardDateStart) <= today &&
      today <= LocalDateOfUtcMidnight(settings_.additionalRewardDateEnd)) {
    game->AdditionalReward = true;
  }
}

// The whole bonus record replaces the node; the outcome is not observed.
void OnlineDataManager::WriteBonuses() {
  // bonusesData_ must hold a record here; both callers in OnBonusesRead fill it first.
  bonusesJson_ = ToJson(*bonusesData_);
  database_->SetRawJsonValue(BonusesPath(), *bonusesJson_, [](DatabaseWrite) {});
}

// A confirmed write proves the connection without waiting for the next probe. The event is raised
// only when the value really changes.
void OnlineDataManager::SetConnected(bool connected) {
  if (isConnected_ == connected) return;
  isConnected_ = connected;
  connectionChanged.Raise(connected);
}

void OnlineDataManager::AddBonus(std::int32_t count, BonusItem::BonusType type) {
  if (!database_) return;
  if (!BonusesRead()) {
    UpdateBonusesData();
    return;
  }
  std::weak_ptr<Guard> alive = Alive();
  DatabasePath path = BonusesPath();
  path.emplace_back(BonusKey(type));
  // The count in memory is not touched here; the new value arrives through the listener as a
  // change of this one child.
  database_->Increment(path, count, [this, alive, count, type](DatabaseWrite write) {
    if (alive.expired()) return;
    if (write.Failed()) {
      LogError("<color=red>Adding a bonus to the database failed! </color>");
      LogError("Online store: " + write.error);
      // A grant that never reached the service is made again once it is back, so none is lost.
      if (write.unreached) unsentGrants_.push_back({type, count});
      return;
    }
    LogInfo("<color=green>The bonus has been added to the database.</color>");
    SetConnected(true);
  });
}

void OnlineDataManager::AddBonusPack(std::int32_t count, const std::vector<BonusItem::BonusType>& types) {
  if (!database_ || types.empty()) return;
  if (!BonusesRead()) {
    UpdateBonusesData();
    return;
  }
  // A kind listed twice gains twice; each kind is one atomic addition, so no grant made meanwhile
  // (another device, an ad's reward) is overwritten.
  std::map<BonusItem::BonusType, std::int64_t> additions;
  // A new key starts at 0, so a count of 2 for AddMoney, AddMoney and StopReaction gives 4 and 2,
  // sent as two increments.
  for (auto type : types) additions[type] += count;
  // The completions share this countdown and the failure mark, so the last one to arrive reports
  // once for the whole pack.
  auto remaining = std::make_shared<std::size_t>(additions.size());
  auto failed = std::make_shared<bool>(false);
  std::weak_ptr<Guard> alive = Alive();
  for (const auto& [type, by] : additions) {
    DatabasePath path = BonusesPath();
    path.emplace_back(BonusKey(type));
    database_->Increment(path, by, [this, alive, remaining, failed, type = type, by = by](DatabaseWrite write) {
      *failed = *failed || write.Failed();
      // Queued kind by kind, so a resend repeats only the parts that never arrived and not those
      // already added.
      if (!alive.expired() && write.unreached) unsentGrants_.push_back({type, static_cast<std::int32_t>(by)});
      // The decrement stands first so that it happens in every completion, even once the manager
      // has gone.
      if (--*remaining != 0 || alive.expired()) return;
      if (*failed) {
        LogError("<color=red>Adding a bonus pack to the database failed! </color>");
        return;
      }
      LogInfo("<color=green>The bonus pack has been added to the database.</color>");
      SetConnected(true);
    });
  }
}

bool OnlineDataManager::UseBonus(BonusItem::BonusType type, BonusConfirmed confirmed) {
  if (!database_ || bonusUpdateProccess) return false;
  if (!BonusesRead()) {
    LogError("<color=red> Check the Internet connection! </color>");
    UpdateBonusesData();
    return false;
  }
  if (bonusesData_->Count(type) <= 0) {
    bonusIsEmpty.Raise();
    return false;
  }
  const BonusItem* item = nullptr;
  if (const MyGameManager* game = MyGameManager::Instance()) {
    for (const BonusItem& candidate : game->BonusItems()) {
      if (candidate.type == type) {
        item = &candidate;
        break;
      }
    }
  }
  // Held until the write completes, so at most one use is pending and a single stored confirmation
  // is enough.
  bonusUpdateProccess = true;
  pendingConfirmation_ = std::move(confirmed);
  // Clears a mark that ClearDelegates may have left, which would otherwise suppress the effect of
  // this use.
  pendingUseDropped_ = false;
  DatabasePath path = BonusesPath();
  path.emplace_back(BonusKey(type));
  std::weak_ptr<Guard> alive = Alive();
  // One atomic subtraction rather than writing count - 1, so a grant under way is not overwritten.
  database_->Increment(path, -1, [this, alive, item](DatabaseWrite write) {
    if (alive.expired()) return;
    bonusUpdateProccess = false;
    // The flag is cleared and the callback moved to a local before it runs, so a confirmation that
    // starts another use is not refused as busy and does not overwrite itself.
    BonusConfirmed confirmation = std::move(pendingConfirmation_);
    pendingConfirmation_ = nullptr;
    if (write.Failed()) {
      LogError("<color=red>Use a bonus is failed! </color>");
      LogError("Online store: " + write.error);
      return;
    }
    LogInfo("<color=green>The bonus has been used.</color>");
    if (item && !pendingUseDropped_) {
      if (confirmation) {
        confirmation(*item);
      } else if (LevelManager* level = LevelManager::Instance()) {
        level->ApplyBonus(item);
      }
    }
    SetConnected(true);
  });
  return true;
}

std::int32_t OnlineDataManager::GetBonusCount(BonusItem::BonusType type) {
  // Tests only the parsed record, so after a stored record that does not read, the last known
  // counts are still returned.
  if (!bonusesData_) {
    UpdateBonusesData();
    return 0;
  }
  return bonusesData_->Count(type);
}

void OnlineDataManager::ClearDelegates() {
  bonusesChanged.Clear();
  bonusIsEmpty.Clear();
  connectionChanged.Clear();
  // A use confirmed after its level went must not reach the next one.
  pendingConfirmation_ = nullptr;
  // Clearing the callback alone is not enough: the completion would take the empty one as a
  // request to apply the bonus to the loaded level, by then the new one. If the flag stands for a
  // read, the mark does no harm, as UseBonus resets it.
  pendingUseDropped_ = bonusUpdateProccess;
}

void OnlineDataManager::UpdateUserScoreData() {
  // Scores have their own flag, so a score read and a bonus read may overlap.
  if (!database_ || userscoreUpdateProccess || playerId_.empty()) return;
  userscoreUpdateProccess = true;
  std::weak_ptr<Guard> alive = Alive();
  database_->GetValue(UserScoresPath(), [this, alive](DatabaseRead read) {
    if (!alive.expired()) OnUserScoresRead(read);
  });
}

void OnlineDataManager::OnUserScoresRead(const DatabaseRead& read) {
  // Cleared first, so a handler of userScoresChanged may start another read.
  userscoreUpdateProccess = false;
  if (read.Failed()) {
    LogReadFailure(read);
    return;
  }
  if (read.json) {
    UserScoresData parsed;
    // A record that does not read changes nothing in memory and is not overwritten in the
    // database.
    if (!FromJson(*read.json, parsed, "score record")) return;
    userScoresJson_ = read.json;
    userScoresData_ = parsed;
    LogInfo("<color=green>Recieved json: " + *read.json + "</color>");
    userScoresChanged.Raise();
    return;
  }
  // No stored record: scores already in memory are kept, otherwise an empty record is made, and
  // the whole is written so that the next read finds it.
  if (!userScoresData_) userScoresData_ = UserScoresData{};
  userScoresJson_ = ToJson(*userScoresData_);
  database_->SetRawJsonValue(UserScoresPath(), *userScoresJson_, [](DatabaseWrite) {});
  userScoresChanged.Raise();
}

void OnlineDataManager::AddUserScore(std::int64_t score, IdeologyType ideology, const std::string& ideologyCustomName) {
  if (!database_) return;
  if (!UserScoresRead()) {
    UpdateUserScoreData();
    return;
  }
  if (UserScoreEntry* entry = userScoresData_->Entry(ideology)) {
    // Only a strictly better score goes on. With 120 kept, another 120 is neither written nor
    // reported to the leaderboard, while 121 is both. Freedom mode has no entry, so it skips this
    // test.
    if (entry->score >= score) return;
    entry->score = score;
    // The record keeps a name of at least one character.
    entry->ideologyName = ideologyCustomName.empty() ? "-" : ideologyCustomName;
  }
  userScoresJson_ = ToJson(*userScoresData_);
  userScoresChanged.Raise();
  if (GameServicesManager* services = GameServicesManager::Instance()) {
    services->AddScoreToLeaderboard(score, LeaderboardBoard(ideology), ideologyCustomName);
  }
  std::weak_ptr<Guard> alive = Alive();
  WriteUserScores();
}

void OnlineDataManager::WriteUserScores() {
  std::weak_ptr<Guard> alive = Alive();
  // Set before sending and cleared only on success, so a write that fails stays marked for
  // ResendUnsaved.
  userScoresUnsaved_ = true;
  database_->SetRawJsonValue(UserScoresPath(), *userScoresJson_, [this, alive](DatabaseWrite write) {
    if (alive.expired()) return;
    if (write.Failed()) {
      // The best score stays in memory and is written again once the service is back.
      LogError("<color=red>Adding a user score to the database failed! </color>");
      LogError("Online store: " + write.error);
      return;
    }
    userScoresUnsaved_ = false;
    LogInfo("<color=green>The user score has been added to the database.</color>");
    SetConnected(true);
  });
}

void OnlineDataManager::ResendUnsaved() {
  if (userScoresUnsaved_ && UserScoresRead()) WriteUserScores();
  // The list is emptied before the loop because AddBonus may queue a grant again when it fails;
  // looping over the member itself could invalidate the iteration.
  for (const UnsentGrant& grant : std::exchange(unsentGrants_, {})) AddBonus(grant.count, grant.type);
  if (GameServicesManager* services = GameServicesManager::Instance()) services->ResendScores();
}

std::optional<UserScoreEntry> OnlineDataManager::GetUserScore(IdeologyType ideology) {
  if (!userScoresData_) {
    UpdateUserScoreData();
    return std::nullopt;
  }
  const UserScoreEntry* entry = userScoresData_->Entry(ideology);
  if (!entry) return std::nullopt;
  // Returns a copy, so the caller's value does not follow later changes of the record.
  return *entry;
}

}  // namespace manifesto
