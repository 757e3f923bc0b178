// The rewarded advertisements: the cap and its countdown, the stored series across restarts, and
// how each mode hears that an advertisement ended.
#include "ads/ads_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "game/stored_keys.h"
#include "platform/engine.h"
#include "platform/memory_preferences.h"

namespace manifesto {
namespace {

using BonusType = BonusItem::BonusType;

// A network whose advertisements end when the test says so; the SDK face calls back on a thread
// of its own, as a phone network does.
class FakeNetwork final : public AdNetwork {
 public:
  // Destroying a std::thread that is still joinable terminates the program.
  ~FakeNetwork() override { Join(); }
  void SetLogLevelNone() override {}
  void Init(const std::string&, bool) override { ++inits; }
  void SetRewardedVideoListener(RewardedVideoListener* value) override {
    // The callback thread holds the same lock while it uses the listener, so replacing or clearing
    // the listener waits for a callback in progress. A listener must not call this from inside its
    // callback, since the mutex is not recursive.
    std::lock_guard lock(mutex_);
    listener = value;
  }
  bool IsRewardedVideoAvailable() override { return ready; }
  void ShowRewardedVideo() override { ++shown; }
  void LoadRewarded() override { ++loads; }
  bool IsRewardedLoaded() override { return ready; }
  void ShowRewarded() override { ++shown; }

  // Joins first because assigning to a joinable std::thread terminates the program, and joins
  // again so that both callbacks are over on return. Tests can then read callbackThread and the
  // grants without a lock.
  void EndOnThread(bool watchedToEnd) {
    Join();
    thread_ = std::thread([this, watchedToEnd] {
      std::lock_guard lock(mutex_);
      callbackThread = std::this_thread::get_id();
      if (!listener) return;
      // Closed is sent in both cases and Finished comes before it, so an early close is a Closed
      // with no Finished.
      if (watchedToEnd) listener->OnRewardedVideoFinished();
      listener->OnRewardedVideoClosed();
    });
    Join();
  }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }

  bool ready = true;
  int inits = 0;
  int shown = 0;
  int loads = 0;
  RewardedVideoListener* listener = nullptr;
  std::thread::id callbackThread;

 private:
  std::mutex mutex_;
  std::thread thread_;
};

// The thread and frame are kept with the bonus so that a test can tell where and when it was
// granted, not just that it was.
struct Grant {
  int count;
  BonusType type;
  std::thread::id thread;
  std::uint64_t frame;
};

// Unix seconds. Tests move now_ from here in place of a real clock, which makes the remaining
// times exact.
constexpr std::int64_t kStartNow = 1'800'000'000;

class AdsManagerTest : public ::testing::Test {
 protected:
  // Starts the game on preferences holding `stored`, as a restart does.
  void Boot(bool directMode, const std::vector<std::pair<std::string, std::string>>& stored = {}) {
    // The pointer is dropped before the engine goes. Grants are not cleared here, so a test that
    // boots twice and counts them must do that itself.
    manager_ = nullptr;
    engine_.reset();
    auto preferences = std::make_unique<MemoryPreferences>();
    for (const auto& [key, value] : stored) {
      // The count is stored as an integer and the start time as text, so a test can store a start
      // time that is not a number.
      if (key == keys::RewarderAdsCount.name) {
        preferences->SetInt(key, std::stoi(value));
      } else {
        preferences->SetString(key, value);
      }
    }
    EngineServices services;
    services.preferences = std::move(preferences);
    engine_ = std::make_unique<Engine>(EngineOptions{.seed = 1, .fixedStep = true, .draw = false}, std::move(services));
    AdsSettings settings;
    settings.isDirectSdk = directMode;
    settings.appKey = std::string(48, 'a');
    // Settings are captured by value because the engine keeps this function after Boot returns.
    // The raw network pointer is taken before the move, which empties the unique_ptr.
    engine_->scenes().Register(0, [this, settings](SceneBuild& build) {
      auto network = std::make_unique<FakeNetwork>();
      network_ = network.get();
      manager_ = &build.Create<AdsManager>(settings, std::move(network));
      manager_->unixNow = [this] { return now_; };
      manager_->addBonus = [this](int count, BonusType type) {
        grants_.push_back({count, type, std::this_thread::get_id(), engine_->clock().FrameCount()});
      };
    });
    engine_->scenes().LoadScene(0);
    // Tests use manager_ and network_ as soon as Boot returns, so the scene has to be built within
    // these frames.
    Frame();
    Frame();
  }
  void Frame() { engine_->RunFrame(Clock::kFixedStep); }
  // One advertisement of `type` shown and ended, then the frame that handles it.
  void Watch(BonusType type, bool watchedToEnd = true) {
    manager_->ShowRewardedAds(type);
    // Direct mode hears the end through the listener on another thread, the layer through an event
    // raised on this one.
    if (manager_->isDirectSdk) {
      network_->EndOnThread(watchedToEnd);
    } else {
      (watchedToEnd ? network_->rewardedCompleted : network_->rewardedSkipped).Raise();
    }
    Frame();
  }
  // Read from the preferences and not from the manager, so a test can tell a saved count from one
  // held in memory.
  int StoredCount() const { return ReadInt(engine_->preferences(), keys::RewarderAdsCount); }
  std::string StoredStart() const { return ReadString(engine_->preferences(), keys::RewarderAdsStartTime); }
  // Has the form Boot takes. Copy it before calling Boot, which destroys the engine and its
  // preferences.
  std::vector<std::pair<std::string, std::string>> Stored() const {
    return {{std::string(keys::RewarderAdsCount.name), std::to_string(StoredCount())},
            {std::string(keys::RewarderAdsStartTime.name), StoredStart()}};
  }

  std::int64_t now_ = kStartNow;
  std::unique_ptr<Engine> engine_;
  AdsManager* manager_ = nullptr;
  FakeNetwork* network_ = nullptr;
  std::vector<Grant> grants_;
};

TEST_F(AdsManagerTest, FiveAdsWatchedGrantFiveBonusesAndTheSixthIsRefusedInBothModes) {
  for (const bool direct : {true, false}) {
    SCOPED_TRACE(direct ? "direct" : "layer");
    // Without this the second mode would start with the five grants of the first.
    grants_.clear();
    now_ = kStartNow;
    Boot(direct);
    EXPECT_EQ(network_->inits, direct ? 1 : 0);
    const BonusType kinds[] = {BonusType::AddMoney, BonusType::StopReaction, BonusType::MaximumAppeal,
                               BonusType::MaximumPropaganda, BonusType::AddMoney};
    for (const BonusType kind : kinds) {
      Watch(kind);
      // The last step comes after the last frame, so the manager last saw 240 seconds since the
      // start: 14400 - 240 = 14160 seconds, or 3:56:00.
      now_ += 60;
    }
    ASSERT_EQ(grants_.size(), 5u);
    for (std::size_t i = 0; i < grants_.size(); ++i) {
      EXPECT_EQ(grants_[i].count, 1);
      EXPECT_EQ(grants_[i].type, kinds[i]);
    }
    EXPECT_EQ(manager_->RewardedAdsCount(), 5);
    EXPECT_EQ(StoredCount(), 5);
    // The series keeps the time of its first advertisement; later ones do not move it.
    EXPECT_EQ(StoredStart(), std::to_string(kStartNow));
    // The fifth came 4 minutes after the first: the countdown runs to 4 hours after the first.
    EXPECT_TRUE(manager_->CountdownRunning());
    EXPECT_EQ(manager_->RemainingHours(), 3);
    EXPECT_EQ(manager_->RemainingMin(), 56);
    EXPECT_EQ(manager_->RemainingSec(), 0);

    const int shown = network_->shown;
    manager_->ShowRewardedAds(BonusType::AddMoney);
    EXPECT_EQ(network_->shown, shown);
  }
}

TEST_F(AdsManagerTest, ACountdownOf3725SecondsShows010205AndEndsExactly3725SecondsLater) {
  now_ = kStartNow;
  // The period is 14400 seconds, so a start 10675 seconds ago leaves 3725, which is 3600 + 2 * 60
  // + 5.
  const std::int64_t start = kStartNow - (14400 - 3725);
  Boot(true, {{"RewarderAdsCount", "5"}, {"RewarderAdsStartTime", std::to_string(start)}});
  ASSERT_TRUE(manager_->CountdownRunning());
  EXPECT_EQ(manager_->RemainingHours(), 1);
  EXPECT_EQ(manager_->RemainingMin(), 2);
  EXPECT_EQ(manager_->RemainingSec(), 5);

  int ticks = 0;
  int lastHours = -1, lastMin = -1, lastSec = -1;
  auto tick = manager_->rewardedAdsTimerUpdated.AddScoped([&] {
    ++ticks;
    lastHours = manager_->RemainingHours();
    lastMin = manager_->RemainingMin();
    lastSec = manager_->RemainingSec();
  });
  // now_ stays fixed during the loop, so the countdown has to advance on the engine's real time
  // and not on unixNow.
  const double began = engine_->clock().RealTime();
  while (manager_->RewardedAdsCount() != 0) {
    Frame();
    // Ends the test if the countdown fails to finish, instead of looping forever.
    ASSERT_LT(engine_->clock().RealTime() - began, 3726.0);
  }
  // The frame that ends it is the first one at or past 3725 real seconds.
  EXPECT_NEAR(engine_->clock().RealTime() - began, 3725.0, 2 * Clock::kFixedStep);
  // One tick a second, from 3724 left down to and including 0.
  EXPECT_EQ(ticks, 3725);
  EXPECT_EQ(lastHours, 0);
  EXPECT_EQ(lastMin, 0);
  EXPECT_EQ(lastSec, 0);
  EXPECT_EQ(StoredCount(), 0);
  EXPECT_FALSE(manager_->CountdownRunning());
}

TEST_F(AdsManagerTest, ARestartResumesTheCountdownOrEndsTheSeriesOnceThePeriodHasPassed) {
  Boot(false);
  for (int i = 0; i < 5; ++i) Watch(BonusType::StopReaction);
  // All five were watched at kStartNow, since now_ did not move, so the period is counted from
  // there.
  const auto stored = Stored();

  // 100 minutes later the cap still holds, with the time left.
  now_ = kStartNow + 6000;
  // 14400 - 6000 leaves 8400 seconds, or 2:20:00.
  Boot(false, stored);
  EXPECT_EQ(manager_->RewardedAdsCount(), 5);
  EXPECT_EQ(manager_->RemainingHours(), 2);
  EXPECT_EQ(manager_->RemainingMin(), 20);
  EXPECT_EQ(manager_->RemainingSec(), 0);

  // A second after the period the series is over at start, and the layer loads an advertisement.
  now_ = kStartNow + 14401;
  Boot(false, stored);
  EXPECT_EQ(manager_->RewardedAdsCount(), 0);
  EXPECT_EQ(StoredCount(), 0);
  EXPECT_FALSE(manager_->CountdownRunning());
  EXPECT_EQ(network_->loads, 1);
}

TEST_F(AdsManagerTest, StoredSeriesThatDoNotReadOrLieInTheFutureNeverBlockLongerThanThePeriod) {
  struct Case {
    const char* startTime;
    int count;
    bool capped;
  };
  // The last start is the smallest 64-bit integer, so subtracting it from the present time does
  // not fit in 64 bits; its count of 7 is also above the cap of five. The future start does fit,
  // but lies far past any real period.
  const Case cases[] = {
      {"not a number", 5, false},        // reads as 0: long past
      {"1800000000000000000", 5, true},  // in the future: counts from now
      {"-9223372036854775808", 7, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.startTime);
    now_ = kStartNow;
    Boot(true, {{"RewarderAdsCount", std::to_string(test.count)}, {"RewarderAdsStartTime", test.startTime}});
    EXPECT_EQ(manager_->CountdownRunning(), test.capped);
    // Four hours is the whole period of 14400 seconds, the longest a stored start may block.
    EXPECT_EQ(manager_->RemainingHours(), test.capped ? 4 : 0);
    EXPECT_EQ(manager_->RewardedAdsCount(), test.capped ? test.count : 0);
  }
}

TEST_F(AdsManagerTest, TheDirectModeCallbackOnAnotherThreadIsGrantedOnTheMainThreadInTheNextFrame) {
  Boot(true);
  manager_->ShowRewardedAds(BonusType::MaximumAppeal);
  const std::uint64_t endedIn = engine_->clock().FrameCount();
  network_->EndOnThread(true);
  EXPECT_NE(network_->callbackThread, std::this_thread::get_id());
  // The callback has already returned here, because EndOnThread joins, yet the bonus waits for the
  // next frame.
  EXPECT_TRUE(grants_.empty());
  Frame();
  ASSERT_EQ(grants_.size(), 1u);
  EXPECT_EQ(grants_[0].thread, std::this_thread::get_id());
  EXPECT_EQ(grants_[0].frame, endedIn + 1);
  EXPECT_EQ(grants_[0].type, BonusType::MaximumAppeal);
  // A second frame shows that the ended advertisement is consumed once and not granted again.
  Frame();
  EXPECT_EQ(grants_.size(), 1u);
}

TEST_F(AdsManagerTest, AnAdvertisementClosedEarlyGrantsNothing) {
  Boot(true);
  Watch(BonusType::AddMoney, false);
  EXPECT_TRUE(grants_.empty());
  EXPECT_EQ(manager_->RewardedAdsCount(), 0);

  // The layer counts a skipped one toward the cap for this run only.
  Boot(false);
  Watch(BonusType::AddMoney, false);
  EXPECT_TRUE(grants_.empty());
  // The count in memory rises while the stored one stays 0, so a restart would forget the skipped
  // advertisement.
  EXPECT_EQ(manager_->RewardedAdsCount(), 1);
  EXPECT_EQ(StoredCount(), 0);
  EXPECT_EQ(network_->loads, 1);
}

TEST_F(AdsManagerTest, NothingIsShownWhileNoAdvertisementIsLoaded) {
  Boot(true);
  network_->ready = false;
  // The manager goes by the readiness it read in an earlier frame, so this one is still shown
  // although the network has just turned unready. The next frame picks up the change.
  manager_->ShowRewardedAds(BonusType::AddMoney);  // ready from the first frames
  EXPECT_EQ(network_->shown, 1);
  Frame();
  EXPECT_FALSE(manager_->RewardedAdsIsReady());
  manager_->ShowRewardedAds(BonusType::AddMoney);
  EXPECT_EQ(network_->shown, 1);
  network_->ready = true;
  Frame();
  EXPECT_TRUE(manager_->RewardedAdsIsReady());
}

TEST_F(AdsManagerTest, OnlyADecidedTrackingPermissionInitialisesTheSdkAgain) {
  Boot(true);
  ASSERT_EQ(network_->inits, 1);
  manager_->OnTrackingAuthorization(TrackingAuthorization::NotDetermined);
  manager_->OnTrackingAuthorization(TrackingAuthorization::Restricted);
  EXPECT_EQ(network_->inits, 1);
  // A refusal counts as decided just as consent does: one start at boot plus these two answers
  // makes three.
  manager_->OnTrackingAuthorization(TrackingAuthorization::Denied);
  manager_->OnTrackingAuthorization(TrackingAuthorization::Authorized);
  EXPECT_EQ(network_->inits, 3);
  Boot(false);
  manager_->OnTrackingAuthorization(TrackingAuthorization::Authorized);
  EXPECT_EQ(network_->inits, 0) << "the layer initialises itself";
}

}  // namespace
}  // namespace manifesto
