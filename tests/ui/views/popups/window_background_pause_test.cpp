// A level whose window goes to the background stands still: the SDL window events of a focus loss
// and of a minimise, read by the platform as the game reads them, pause a playing level through
// its pause reasons, and the window's return plays it on only when nothing else holds it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/sdl/support/headless_platform.h"
#include "ui/views/support/popup_scene.h"

namespace manifesto {
namespace {

class WindowBackgroundPauseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = MakeHeadlessPlatform(320, 180);
    ASSERT_NE(platform_, nullptr);
    platform_->onActiveChanged = [this](bool active) { scene_.engine().OnApplicationActive(active); };
    platform_->PumpEvents(scene_.engine().input());  // what the window itself posted on opening
  }

  // The window event as the system sends it, then a frame of the game.
  void Send(SDL_WindowEventID id) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = static_cast<Uint8>(id);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    platform_->PumpEvents(scene_.engine().input());
    scene_.Frame();
  }

  GameSpeedState Speed() { return scene_.level().CurrentGameSpeed(); }

  PopupScene scene_;
  std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(WindowBackgroundPauseTest, FocusLossAndMinimisePauseThePlayingLevelUntilTheWindowIsBack) {
  ASSERT_EQ(Speed(), GameSpeedState::Played);
  Send(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(Speed(), GameSpeedState::Paused);
  EXPECT_EQ(scene_.engine().clock().TimeScale(), 0);
  Send(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(Speed(), GameSpeedState::Played);

  // Minimised: the focus goes too, and both must be back.
  Send(SDL_WINDOWEVENT_MINIMIZED);
  Send(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_EQ(Speed(), GameSpeedState::Paused);
  Send(SDL_WINDOWEVENT_RESTORED);
  EXPECT_EQ(Speed(), GameSpeedState::Paused) << "restored but not yet focused";
  Send(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(Speed(), GameSpeedState::Played);
  EXPECT_EQ(scene_.level().SelectedGameSpeed(), GameSpeedState::Played) << "the player's choice is kept";
}

TEST_F(WindowBackgroundPauseTest, TheWindowsReturnLeavesWhatElseHoldsTheLevelPaused) {
  scene_.popups().OpenNewsInfoPanel(&scene_.news());
  scene_.Frame();
  ASSERT_EQ(Speed(), GameSpeedState::Paused);
  Send(SDL_WINDOWEVENT_FOCUS_LOST);
  Send(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(Speed(), GameSpeedState::Paused) << "the news still holds the level";

  // The news closed while the window was away: the level waits for the window.
  Send(SDL_WINDOWEVENT_FOCUS_LOST);
  scene_.popups().CloseNewsInfoPanel();
  scene_.Frame();
  EXPECT_EQ(Speed(), GameSpeedState::Paused);
  Send(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(Speed(), GameSpeedState::Played);

  // The player's own pause outlasts the window's return.
  scene_.level().Speed().Select(GameSpeedState::Paused);
  Send(SDL_WINDOWEVENT_FOCUS_LOST);
  Send(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_EQ(Speed(), GameSpeedState::Paused);
}

}  // namespace
}  // namespace manifesto
