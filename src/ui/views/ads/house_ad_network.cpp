/*
 * Plays one screen's advertisement for two callers' interfaces that share a single load timer.
 * Init or LoadRewarded starts the timer, Ready turns true once it has run out and the screen is
 * idle, and showing through either face spends the load. When the screen ends, Ended begins the
 * next load and reports the result, through events for one face and through the listener on
 * callbackThread_ for the other.
 */
#include "ui/views/ads/house_ad_network.h"

#include "ads/ads_settings.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "ui/views/ads/house_ad_screen.h"

namespace manifesto {

HouseAdNetwork::HouseAdNetwork(HouseAdScreen& screen) : screen_(screen) {}

HouseAdNetwork::~HouseAdNetwork() {
  // Destroying a joinable std::thread terminates the program, and the callback still uses this
  // object's mutex and listener.
  if (callbackThread_.joinable()) callbackThread_.join();
}

double HouseAdNetwork::RealNow() const { return screen_.InScene() ? screen_.engine().clock().RealTime() : 0; }

void HouseAdNetwork::Init(const std::string& appKey, bool /*consent*/) {
  // The house network serves the game's own card, so any well-formed key is its account.
  if (!IsAppKey(appKey)) {
    LogError("HouseAdNetwork: the application key is not 48 lowercase hexadecimal characters");
    return;
  }
  initialized_ = true;
  StartLoading();
}

void HouseAdNetwork::SetRewardedVideoListener(RewardedVideoListener* listener) {
  std::lock_guard lock(listenerMutex_);
  listener_ = listener;
}

void HouseAdNetwork::StartLoading() {
  loading_ = true;
  loadedAt_ = RealNow() + kLoadSeconds;
}

bool HouseAdNetwork::Ready() { return loading_ && !screen_.Playing() && RealNow() >= loadedAt_; }

bool HouseAdNetwork::IsRewardedVideoAvailable() { return initialized_ && Ready(); }

void HouseAdNetwork::ShowRewardedVideo() {
  if (IsRewardedVideoAvailable()) Show(Face::Sdk);
}

void HouseAdNetwork::LoadRewarded() {
  // Repeated calls do not push loadedAt_ back.
  if (!loading_) StartLoading();
}

// Unlike the SDK face, this one works without Init.
bool HouseAdNetwork::IsRewardedLoaded() { return Ready(); }

void HouseAdNetwork::ShowRewarded() {
  if (IsRewardedLoaded()) Show(Face::Layer);
}

void HouseAdNetwork::Show(Face face) {
  loading_ = false;
  screen_.Play([this, face](bool watchedToEnd) { Ended(face, watchedToEnd); });
}

void HouseAdNetwork::Ended(Face face, bool watchedToEnd) {
  // Both faces keep one advertisement in store, as the networks do.
  StartLoading();
  if (face == Face::Layer) {
    (watchedToEnd ? rewardedCompleted : rewardedSkipped).Raise();
    return;
  }
  // Assigning over a joinable std::thread also terminates, so the previous callback must finish
  // first.
  if (callbackThread_.joinable()) callbackThread_.join();
  callbackThread_ = std::thread([this, watchedToEnd] {
    std::lock_guard lock(listenerMutex_);
    if (!listener_) return;
    if (watchedToEnd) listener_->OnRewardedVideoFinished();
    listener_->OnRewardedVideoClosed();
  });
}

}  // namespace manifesto
