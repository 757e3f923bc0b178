// The desktop's ad network: the house advertisement plays for 15 real seconds with its countdown,
// and how it ended reaches the SDK's listener on a thread of its own and the layer's events on the
// main thread.
#include "ui/views/ads/house_ad_network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ui/support/interface_fixture.h"
#include "ui/text.h"
#include "ui/views/ads/house_ad_screen.h"
#include "ui/widget_automation.h"

namespace manifesto {
namespace {

// Plays the house advertisement through both faces of the network and checks how its end is
// reported. The listener is called on another thread, so it records each call and its thread under
// a lock, and the tests poll it frame by frame. The layer's events arrive on the main thread and
// are counted directly. In both cases an advertisement must first load, which takes engine time,
// before it can be shown, and closing it early differs from letting it run out.
class RecordingListener final : public RewardedVideoListener {
 public:
  void OnRewardedVideoClosed() override { Record("closed"); }
  void OnRewardedVideoFinished() override { Record("finished"); }

  // Returns a copy made under the lock, so a test can compare it while the callback thread goes on
  // recording.
  std::vector<std::string> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<std::thread::id> Threads() {
    std::lock_guard lock(mutex_);
    return threads_;
  }

 private:
  // Both lists grow under one lock, so equal indices describe the same call.
  void Record(std::string call) {
    std::lock_guard lock(mutex_);
    calls_.push_back(std::move(call));
    threads_.push_back(std::this_thread::get_id());
  }
  std::mutex mutex_;
  std::vector<std::string> calls_;
  std::vector<std::thread::id> threads_;
};

class HouseAdNetworkTest : public ui::InterfaceFixture {
 protected:
  void RunFor(double seconds) { engine_.RunFor(seconds); }
  // Waits, frame by frame, for the callback thread to have called the listener `count` times; the
  // frames take no time of their own, so each leaves the thread a millisecond to run in.
  void AwaitCalls(std::size_t count) {
    // Gives up quietly after 600 frames, so a caller must still check the calls it waited for.
    for (int frame = 0; frame < 600 && listener_.Calls().size() < count; ++frame) {
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  // The lookup is dereferenced unchecked, so the advertisement's widgets must exist by then.
  const ui::Text& Countdown() { return *static_cast<ui::Text*>(ui::FindWidget(engine_, "ad/countdown")); }

  HouseAdScreen& screen_ = engine_.scenes().Instantiate<HouseAdScreen>();
  // Declared after screen_, which it is built on, and before listener_, which is therefore
  // destroyed first.
  HouseAdNetwork network_{screen_};
  RecordingListener listener_;
};

TEST_F(HouseAdNetworkTest, TheSdkFaceReportsOnAnotherThreadHowTheAdvertisementEnded) {
  network_.Init(std::string(48, 'c'), true);
  network_.SetRewardedVideoListener(&listener_);
  EXPECT_FALSE(network_.IsRewardedVideoAvailable()) << "an advertisement takes a moment to load";
  RunFor(HouseAdNetwork::kLoadSeconds + 0.1);
  ASSERT_TRUE(network_.IsRewardedVideoAvailable());

  network_.ShowRewardedVideo();
  Frame();
  EXPECT_TRUE(ui::FindWidget(engine_, "ad/houseAd")->IsVisibleInHierarchy());
  EXPECT_EQ(Countdown().Parameters().at(0).value, "15");
  EXPECT_FALSE(network_.IsRewardedVideoAvailable()) << "one advertisement at a time";
  RunFor(5);
  EXPECT_EQ(Countdown().Parameters().at(0).value, "10");
  ASSERT_TRUE(ui::ClickWidget(engine_, "ad/close"));
  // The close is reported from the other thread, so it may not have arrived when the click
  // returns.
  AwaitCalls(1);
  EXPECT_EQ(listener_.Calls(), std::vector<std::string>{"closed"}) << "closed early: no reward";
  EXPECT_FALSE(ui::FindWidget(engine_, "ad/houseAd")->IsVisibleInHierarchy());

  // No new load is requested: the network fetches the next advertisement by itself.
  RunFor(HouseAdNetwork::kLoadSeconds + 0.1);
  network_.ShowRewardedVideo();
  // Stops a tenth of a second short of the end; the frames run while awaiting the calls carry the
  // advertisement over it.
  RunFor(HouseAdScreen::kDuration - 0.1);
  EXPECT_EQ(listener_.Calls().size(), 1u) << "not before the 15 seconds are over";
  AwaitCalls(3);
  // The first "closed" is from the earlier advertisement. One watched to the end reports
  // "finished" and then "closed" too, so "closed" alone is what marks a skipped one.
  EXPECT_EQ(listener_.Calls(), (std::vector<std::string>{"closed", "finished", "closed"}));
  for (const std::thread::id thread : listener_.Threads()) EXPECT_NE(thread, std::this_thread::get_id());
  // Detached while the listener still exists, since it is destroyed before the network.
  network_.SetRewardedVideoListener(nullptr);
}

TEST_F(HouseAdNetworkTest, TheLayerFaceRaisesCompletedOrSkippedOnTheMainThread) {
  int completed = 0;
  int skipped = 0;
  // The scoped subscriptions are declared after the counters they capture, so they end before
  // those go out of scope.
  auto onCompleted = network_.rewardedCompleted.AddScoped([&] { ++completed; });
  auto onSkipped = network_.rewardedSkipped.AddScoped([&] { ++skipped; });
  EXPECT_FALSE(network_.IsRewardedLoaded());
  network_.LoadRewarded();
  RunFor(HouseAdNetwork::kLoadSeconds + 0.1);
  ASSERT_TRUE(network_.IsRewardedLoaded());
  network_.ShowRewarded();
  Frame();
  ASSERT_TRUE(ui::ClickWidget(engine_, "ad/close"));
  // No waiting here: the event has been raised on the main thread by the time the click returns.
  EXPECT_EQ(skipped, 1);
  RunFor(HouseAdNetwork::kLoadSeconds + 0.1);
  ASSERT_TRUE(network_.IsRewardedLoaded()) << "the layer keeps one advertisement in store";
  network_.ShowRewarded();
  RunFor(HouseAdScreen::kDuration + 0.1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(skipped, 1);
}

TEST_F(HouseAdNetworkTest, AMalformedApplicationKeyNeverServesAnAdvertisement) {
  // The other tests' keys, 48 times 'c' or 'e', are accepted. Here 47 characters are one too few,
  // and upper-case 'A' and a 'g' past 'f' fail at the right length.
  for (const std::string& key : {std::string(), std::string(47, 'a'), std::string(48, 'A'), std::string(48, 'g')}) {
    SCOPED_TRACE(key);
    // A fresh network for each key, so nothing loaded or refused under one key carries over to the
    // next.
    HouseAdNetwork network(screen_);
    network.Init(key, true);
    RunFor(HouseAdNetwork::kLoadSeconds + 0.1);
    EXPECT_FALSE(network.IsRewardedVideoAvailable());
  }
}

}  // namespace
}  // namespace manifesto
