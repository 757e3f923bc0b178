#include "ads/ads_manager.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <string>

#include "game/stored_keys.h"
#include "level/level_manager.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace manifesto {

namespace {

// The stored first time of a series; a text that does not read leaves 0.
std::int64_t ParseStartTime(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value;
}

}  // namespace

AdsManager::AdsManager(const AdsSettings& settings, std::unique_ptr<AdNetwork> network)
    : SceneObject("AdsManager"),
      isDirectSdk(settings.isDirectSdk),
      maxViewsForRewarded(settings.maxViewsForRewarded),
      rewardedAdsTimePeriod(settings.rewardedAdsTimePeriod),
      appKey(settings.appKey),
      network_(std::move(network)) {}

AdsManager::~AdsManager() {
  // No callback may reach the listener once it is gone.
  if (network_) network_->SetRewardedVideoListener(nullptr);
}

AdsManager* AdsManager::Instance() { return Engine::Current().Instance<AdsManager>(); }

void AdsManager::Awake() {
  if (Instance() != this) {
    Destroy();
    return;
  }
  DontDestroyOnLoad();
}

void AdsManager::OnEnable() {
  if (!network_) return;
  completedSubscription_ = network_->rewardedCompleted.AddScoped([this] { OnRewardedCompleted(); });
  skippedSubscription_ = network_->rewardedSkipped.AddScoped([this] { OnRewardedSkipped(); });
}

void AdsManager::OnDisable() {
  completedSubscription_.Reset();
  skippedSubscription_.Reset();
}

std::int64_t AdsManager::Now() const {
  if (unixNow) return unixNow();
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// First frame.
void AdsManager::Start() {
  if (isDirectSdk && network_) {
    network_->SetLogLevelNone();
    InitSdk();
  }
  Preferences& preferences = engine().preferences();
  if (Has(preferences, keys::RewarderAdsStartTime)) {
    rewardedAdsStartTime_ = ParseStartTime(ReadString(preferences, keys::RewarderAdsStartTime));
  }
  rewardedAdsCount_ = ReadInt(preferences, keys::RewarderAdsCount);
  CheckCap();
}

void AdsManager::InitSdk() {
  if (!network_) return;
  network_->Init(appKey, true);
  network_->SetRewardedVideoListener(&listener_);
}

void AdsManager::OnTrackingAuthorization(TrackingAuthorization authorization) {
  switch (authorization) {
    case TrackingAuthorization::NotDetermined:
      LogInfo("AdsManager: tracking authorization not determined");
      break;
    case TrackingAuthorization::Restricted:
      LogInfo("AdsManager: tracking authorization restricted");
      break;
    case TrackingAuthorization::Denied:
      LogInfo("AdsManager: tracking authorization denied");
      if (isDirectSdk) InitSdk();
      break;
    case TrackingAuthorization::Authorized:
      LogInfo("AdsManager: tracking authorization authorized");
      if (isDirectSdk) InitSdk();
      break;
  }
}

void AdsManager::Update() {
  // Lowered as it is read, so a callback that comes during the grant is kept for the next frame.
  if (isDirectSdk && rewardedFlag_.exchange(false)) {
    Grant();
    if (LevelManager* level = LevelManager::Instance()) level->RestoreGameSpeed();
  }
  if (!rewardedAdsIsReady_) rewardedAdsIsReady_ = AdLoaded();
}

bool AdsManager::AdLoaded() {
  if (isDirectSdk) return network_ && network_->IsRewardedVideoAvailable();
  return network_ && network_->IsRewardedLoaded();
}

void AdsManager::LoadLayerAd() {
  if (!isDirectSdk && network_) network_->LoadRewarded();
}

void AdsManager::ShowRewardedAds(BonusItem::BonusType type) {
  if (rewardedAdsCount_ >= maxViewsForRewarded || !rewardedAdsIsReady_) return;
  currentBonusType_ = type;
  if (isDirectSdk) {
    if (network_) network_->ShowRewardedVideo();
  } else if (network_) {
    network_->ShowRewarded();
  }
  if (LevelManager* level = LevelManager::Instance()) level->PauseAndMute();
  rewardedAdsIsReady_ = false;
}

void AdsManager::OnRewardedCompleted() {
  LogInfo("Rewarded ad has completed. The user should be rewarded now.");
  Grant();
}

void AdsManager::OnRewardedSkipped() {
  LogInfo("Rewarded ad was skipped. The user should NOT be rewarded.");
  // Counted for this run only: the stored count is left as it was.
  ++rewardedAdsCount_;
  if (rewardedAdsCount_ < maxViewsForRewarded) LoadLayerAd();
}

void AdsManager::Grant() {
  if (addBonus) addBonus(1, currentBonusType_);
  Preferences& preferences = engine().preferences();
  if (rewardedAdsCount_ == 0) {
    rewardedAdsStartTime_ = Now();
    Write(preferences, keys::RewarderAdsStartTime, std::to_string(rewardedAdsStartTime_));
  }
  ++rewardedAdsCount_;
  Write(preferences, keys::RewarderAdsCount, rewardedAdsCount_);
  rewardedAdsIsReady_ = AdLoaded();
  CheckCap();
}

void AdsManager::CheckCap() {
  if (rewardedAdsCount_ < maxViewsForRewarded) return;
  // A first time in the future (a clock put back) counts as now, so the cap never outlasts its
  // period, and one long past as a period ago; whatever was stored, the sum cannot overflow.
  const std::int64_t now = Now();
  const std::int64_t start = std::clamp(rewardedAdsStartTime_, now - rewardedAdsTimePeriod, now);
  remainingSec_ = static_cast<int>(start + rewardedAdsTimePeriod - now);
  if (remainingSec_ <= 0) {
    remainingSec_ = 0;
    ResetSeries();
    return;
  }
  StopRoutine(countdown_);
  countdown_ = StartRoutine(UnblockingCountdown());
}

void AdsManager::ResetSeries() {
  rewardedAdsCount_ = 0;
  Write(engine().preferences(), keys::RewarderAdsCount, 0);
  LoadLayerAd();
}

Routine AdsManager::UnblockingCountdown() {
  countdownRunning_ = true;
  remainingHours_ = remainingSec_ / 3600;
  remainingMin_ = (remainingSec_ % 3600) / 60;
  remainingSec_ %= 60;
  // Each tick waits for the next whole second since the start, so frames that overrun a second
  // never add up: the countdown ends exactly the remaining time after it began.
  const double started = engine().clock().RealTime();
  for (int ticks = 1;; ++ticks) {
    if (remainingHours_ == 0 && remainingMin_ == 0 && remainingSec_ == 0) break;
    co_await RealSeconds{static_cast<float>(started + ticks - engine().clock().RealTime())};
    if (--remainingSec_ < 0) {
      remainingSec_ = 59;
      if (--remainingMin_ < 0) {
        remainingMin_ = 59;
        --remainingHours_;
      }
    }
    rewardedAdsTimerUpdated.Raise();
  }
  countdownRunning_ = false;
  ResetSeries();
}

}  // namespace manifesto
