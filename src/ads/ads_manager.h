// Rewarded advertisements: the player watches one and earns one bonus of a chosen kind, at most
// `maxViewsForRewarded` per `rewardedAdsTimePeriod` seconds counted from the first of a series.
// It drives either the ad network's SDK (direct mode: its callbacks, from any thread, only raise a
// flag that the next frame handles) or the advertising layer (layer mode: events on the main
// thread). Created in the first scene and kept for the whole run.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "ads/ads_settings.h"
#include "ads/ad_network.h"
#include "bonuses/bonus_item.h"
#include "platform/event.h"
#include "platform/scene_object.h"

namespace manifesto {

class AdsManager : public SceneObject {
 public:
  // Without a network no advertisement is ever ready.
  AdsManager(const AdsSettings& settings, std::unique_ptr<AdNetwork> network);
  ~AdsManager() override;

  static AdsManager* Instance();

  // Settings.
  bool isDirectSdk = true;
  int maxViewsForRewarded = 5;
  int rewardedAdsTimePeriod = 14400;
  std::string appKey;

  // Credits `count` bonuses of a kind to the online store (its `AddBonus`).
  std::function<void(int count, BonusItem::BonusType type)> addBonus;
  // Unix seconds now; the system clock unless a test sets it.
  std::function<std::int64_t()> unixNow;

  int MaxViewsForRewarded() const { return maxViewsForRewarded; }
  int RewardedAdsCount() const { return rewardedAdsCount_; }
  bool RewardedAdsIsReady() const { return rewardedAdsIsReady_; }
  int RemainingHours() const { return remainingHours_; }
  int RemainingMin() const { return remainingMin_; }
  // Before the countdown starts: the whole remaining time in seconds.
  int RemainingSec() const { return remainingSec_; }
  bool CountdownRunning() const { return countdownRunning_; }

  // Raised after each second of the unblocking countdown.
  Event<> rewardedAdsTimerUpdated;

  // Does nothing at the cap or while no advertisement is loaded.
  void ShowRewardedAds(BonusItem::BonusType type);
  // The platform's advertising-tracking permission callback.
  void OnTrackingAuthorization(TrackingAuthorization authorization);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  class SdkListener final : public RewardedVideoListener {
   public:
    explicit SdkListener(std::atomic<bool>& rewarded) : rewarded_(rewarded) {}
    void OnRewardedVideoFinished() override { rewarded_.store(true); }

   private:
    std::atomic<bool>& rewarded_;
  };

  void InitSdk();
  void OnRewardedCompleted();
  void OnRewardedSkipped();
  // An advertisement was watched to its end.
  void Grant();
  // At the cap: works out the time left and resets the series or starts the countdown.
  void CheckCap();
  void ResetSeries();
  bool AdLoaded();
  void LoadLayerAd();
  Routine UnblockingCountdown();
  std::int64_t Now() const;

  std::unique_ptr<AdNetwork> network_;
  // Raised by the SDK's callback on whatever thread it comes; lowered by the next frame.
  std::atomic<bool> rewardedFlag_{false};
  SdkListener listener_{rewardedFlag_};
  Subscription completedSubscription_;
  Subscription skippedSubscription_;
  RoutineHandle countdown_;
  bool countdownRunning_ = false;

  BonusItem::BonusType currentBonusType_ = BonusItem::BonusType::MaximumPropaganda;
  std::int64_t rewardedAdsStartTime_ = 0;
  int rewardedAdsCount_ = 0;
  bool rewardedAdsIsReady_ = false;
  int remainingHours_ = 0;
  int remainingMin_ = 0;
  int remainingSec_ = 0;
};

}  // namespace manifesto
