// The game's client of the online store: the player's bonus and score records in memory and in the
// realtime database, the listener on the bonus record, the reachability check and the daily gift.
// Created in the start-up scene, it lives for the whole run; the rest of the game reaches it through
// Instance() and its events. Everything here runs on the main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bonuses/bonus_item.h"
#include "level/user_score_store.h"
#include "online/bonuses_data.h"
#include "online/online_data_settings.h"
#include "online/user_score_source.h"
#include "online/user_scores_data.h"
#include "platform/event.h"
#include "platform/realtime_database.h"
#include "platform/scene_object.h"

namespace manifesto {

class OnlineDataManager final : public SceneObject, public UserScoreSource, public UserScoreStore {
 public:
  explicit OnlineDataManager(OnlineDataSettings settings = {});
  ~OnlineDataManager() override;

  static OnlineDataManager* Instance();

  const OnlineDataSettings& Settings() const { return settings_; }
  // False when the game plays without a service (`--server off`): nothing is read or written,
  // every count is 0 and every use is refused, so the bonus buttons show as disabled.
  bool HasService() const { return database_ != nullptr; }
  bool IsConnected() const { return isConnected_; }
  // The records in memory; none until read.
  const std::optional<BonusesData>& bonusesData() const { return bonusesData_; }
  const std::optional<UserScoresData>& userScoresData() const { return userScoresData_; }
  // The player id of the records (the game services' user id); empty until known.
  const std::string& PlayerId() const { return playerId_; }

  // Reads the bonus record; may raise the daily and the additional gift flags of MyGameManager.
  void UpdateBonusesData();
  // Adds to one count through the database's atomic increment, so every grant counts; a grant made
  // before the record was read only starts a read.
  void AddBonus(std::int32_t count, BonusItem::BonusType type);
  // Adds the count to each listed kind (twice for a kind listed twice) and writes the whole record.
  void AddBonusPack(std::int32_t count, const std::vector<BonusItem::BonusType>& types);

  // Called when the database confirmed a use, with the first bonus record of the kind. It must not
  // hold a widget that can go before it: look the level up (LevelManager::Instance()) instead.
  using BonusConfirmed = std::function<void(const BonusItem&)>;
  // Starts consuming one bonus and answers whether it started. The bonus takes effect only when the
  // database confirms the write: then `confirmed` runs, or without one the bonus is applied to the
  // loaded level. Refused while another use is being written, before the record was read (a read
  // starts) and at count 0 (raises bonusIsEmpty).
  bool UseBonus(BonusItem::BonusType type, BonusConfirmed confirmed = {});
  // The count in memory; 0 (and a read starts) while the record has not been read.
  std::int32_t GetBonusCount(BonusItem::BonusType type);

  // Removes every handler of the three events (a level starts or is restarted).
  void ClearDelegates();

  void UpdateUserScoreData();
  // Keeps a new best score of a classic ideology and reports it to the leaderboard; a Freedom mode
  // score goes to the leaderboard only.
  void AddUserScore(std::int64_t score, IdeologyType ideology, const std::string& ideologyCustomName) override;
  std::optional<UserScoreEntry> GetUserScore(IdeologyType ideology) override;

  // The bonus record in memory may have changed.
  Event<> bonusesChanged;
  // A use was refused because the count is 0.
  Event<> bonusIsEmpty;
  // IsConnected changed; carries the new value.
  Event<bool> connectionChanged;
  // The score record in memory may have changed (read, or a new best kept). Not removed by
  // ClearDelegates: the menu's best-score screen holds it with a scoped subscription.
  Event<> userScoresChanged;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  struct Guard {};
  // Completions hold a weak pointer to this, so one that comes after the manager went does nothing.
  std::weak_ptr<Guard> Alive() const { return alive_; }
  bool BonusesRead() const { return bonusesData_.has_value() && bonusesJson_.has_value(); }
  bool UserScoresRead() const { return userScoresData_.has_value() && userScoresJson_.has_value(); }
  DatabasePath BonusesPath() const;
  DatabasePath UserScoresPath() const;
  void SetConnected(bool connected);

  Routine SubscriptionRoutine();
  Routine ReachabilityRoutine();
  void OnBonusChildChanged(const DatabaseChildChange& change);
  void OnBonusesRead(const DatabaseRead& read);
  void OnUserScoresRead(const DatabaseRead& read);
  void CheckAdditionalReward(std::int64_t now);
  void WriteBonuses();
  void WriteUserScores();
  // What failed while the service was away: the best scores, grants that never reached it, and
  // the leaderboard's reports.
  void ResendUnsaved();

  OnlineDataSettings settings_;
  RealtimeDatabase* database_ = nullptr;
  std::shared_ptr<Guard> alive_ = std::make_shared<Guard>();
  bool isConnected_ = false;
  std::optional<BonusesData> bonusesData_;
  std::optional<UserScoresData> userScoresData_;
  std::optional<std::string> bonusesJson_;
  std::optional<std::string> userScoresJson_;
  std::string playerId_;
  std::optional<DatabaseUser> user_;
  bool bonusUpdateProccess = false;
  bool userscoreUpdateProccess = false;
  DatabaseListenerId listener_ = 0;
  Subscription delegatesCleared_;
  // A use's confirmation waits here until the write ends; ClearDelegates drops it with the level.
  BonusConfirmed pendingConfirmation_;
  bool pendingUseDropped_ = false;
  struct UnsentGrant {
    BonusItem::BonusType type;
    std::int32_t count;
  };
  std::vector<UnsentGrant> unsentGrants_;
  bool userScoresUnsaved_ = false;
};

}  // namespace manifesto
