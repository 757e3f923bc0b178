// SDL events pushed into a headless platform and the per-frame input, quit and background they give.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/support/headless_platform.h"
#include "platform/silent_audio.h"

namespace manifesto {
namespace {

constexpr float kWidth = 320;
constexpr float kHeight = 180;

// Tests push made-up events into SDL's queue, call Frame to have the platform turn them into
// input_, then check that state. Whatever is pushed between two Frame calls belongs to one frame.
class SdlPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = MakeHeadlessPlatform(static_cast<int>(kWidth), static_cast<int>(kHeight));
    ASSERT_NE(platform_, nullptr);
    platform_->onBackground = [this] { ++backgroundCalls_; };
    platform_->onActiveChanged = [this](bool active) { activeReports_.push_back(active); };
    platform_->PumpEvents(input_);  // drains what the window itself posted on opening
  }

  // SDL_PushEvent copies the event, so a local one will do; it returns 1 when queued, 0 when
  // filtered out and a negative number on error. The ASSERT leaves only this helper, not the test
  // that called it.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

  // The scancode stays zero, so keys are recognised here by keycode and modifiers alone.
  void KeyEvent(Uint32 type, SDL_Keycode code, Uint8 repeat = 0, Uint16 modifiers = KMOD_NONE) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = code;
    event.key.keysym.mod = modifiers;
    event.key.repeat = repeat;
    Push(event);
  }

  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event event{};
    event.type = type;
    // SDL_Event is a union, so the member that belongs to the type has to be the one filled in.
    // The button argument has no effect on a motion.
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
    } else {
      event.button.x = x;
      event.button.y = y;
      event.button.button = button;
    }
    Push(event);
  }

  // Finger positions in renderer pixels; SDL sends fractions of the window.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    // Pixel (32, 18) becomes (0.1, 0.1) in the 320 by 180 window. The way there and back goes
    // through float division, which is why finger tests compare with a tolerance.
    event.tfinger.x = x / kWidth;
    event.tfinger.y = y / kHeight;
    Push(event);
  }

  void Simple(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    Push(event);
  }

  void Window(Uint8 windowEvent) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    Push(event);
  }

  // The same input_ goes in each time, so held keys and touches last from frame to frame while
  // presses, releases and deltas start over.
  void Frame() { platform_->PumpEvents(input_); }

  std::unique_ptr<SdlPlatform> platform_;
  InputState input_;
  int backgroundCalls_ = 0;
  std::vector<bool> activeReports_;
};

TEST_F(SdlPlatformTest, KeysMapToTheGameKeys) {
  // Some codes share a key, such as Return and keypad Enter. Each case ends with a key-up and a
  // frame of its own, so the next one starts with the key released.
  const std::pair<SDL_Keycode, Key> cases[] = {
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Escape},
      {SDLK_SPACE, Key::Space},
      {SDLK_TAB, Key::Tab},
      {SDLK_RETURN, Key::Enter},
      {SDLK_KP_ENTER, Key::Enter},
      {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_LEFT, Key::Left},
      {SDLK_RIGHT, Key::Right},
      {SDLK_UP, Key::Up},
      {SDLK_DOWN, Key::Down},
      {SDLK_1, Key::Digit1},
      {SDLK_KP_2, Key::Digit2},
      {SDLK_3, Key::Digit3},
      {SDLK_p, Key::P},
      {SDLK_m, Key::M},
      {SDLK_n, Key::N},
      {SDLK_F11, Key::F11},
  };
  for (const auto& [code, key] : cases) {
    SCOPED_TRACE(SDL_GetKeyName(code));
    KeyEvent(SDL_KEYDOWN, code);
    Frame();
    EXPECT_TRUE(input_.KeyPressedThisFrame(key));
    EXPECT_TRUE(input_.KeyHeld(key));
    KeyEvent(SDL_KEYUP, code);
    Frame();
    EXPECT_FALSE(input_.KeyPressedThisFrame(key));
    EXPECT_FALSE(input_.KeyHeld(key));
  }
  // A key without a mapping must not come through as a press of Key::Unknown.
  KeyEvent(SDL_KEYDOWN, SDLK_q);
  Frame();
  EXPECT_FALSE(input_.KeyPressedThisFrame(Key::Unknown));
}

TEST_F(SdlPlatformTest, KeyRepeatsPressOnlyBackspaceAgain) {
  KeyEvent(SDL_KEYDOWN, SDLK_SPACE);
  KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE);
  Frame();
  // The last argument marks an auto-repeat, as sent while a key stays down. Space stays held
  // without a new press, whereas Backspace counts as pressed again, so holding it goes on
  // deleting.
  KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1);
  KeyEvent(SDL_KEYDOWN, SDLK_BACKSPACE, 1);
  Frame();
  EXPECT_FALSE(input_.KeyPressedThisFrame(Key::Space));
  EXPECT_TRUE(input_.KeyHeld(Key::Space));
  EXPECT_TRUE(input_.KeyPressedThisFrame(Key::Backspace));
}

TEST_F(SdlPlatformTest, TheLeftMouseButtonDrivesThePointer) {
  Mouse(SDL_MOUSEMOTION, 40, 50);
  Frame();
  EXPECT_EQ(input_.PointerPosition(), Vector2(40, 50));
  EXPECT_FALSE(input_.PointerHeld());

  // Same place as the left click below, so the button alone makes the difference.
  Mouse(SDL_MOUSEBUTTONDOWN, 60, 70, SDL_BUTTON_RIGHT);
  Frame();
  EXPECT_FALSE(input_.PointerPressedThisFrame());

  Mouse(SDL_MOUSEBUTTONDOWN, 60, 70);
  Frame();
  EXPECT_TRUE(input_.PointerPressedThisFrame());
  EXPECT_TRUE(input_.PointerHeld());
  EXPECT_EQ(input_.PointerPosition(), Vector2(60, 70));

  // No motion event comes first: the release itself carries the pointer to (80, 90), as the press
  // did to (60, 70).
  Mouse(SDL_MOUSEBUTTONUP, 80, 90);
  Frame();
  EXPECT_TRUE(input_.PointerReleasedThisFrame());
  EXPECT_FALSE(input_.PointerHeld());
  EXPECT_EQ(input_.PointerPosition(), Vector2(80, 90));
}

TEST_F(SdlPlatformTest, WheelStepsAddUpAndFlippedWheelsAreTurnedBack) {
  for (const auto& [direction, expected] : {std::pair{SDL_MOUSEWHEEL_NORMAL, 3.0f}, {SDL_MOUSEWHEEL_FLIPPED, -3.0f}}) {
    SCOPED_TRACE(direction);
    // Steps of 1 and 2 within one frame must add up to 3, or to -3 when the wheel reports itself
    // flipped.
    for (int step = 0; step < 2; ++step) {
      SDL_Event event{};
      event.type = SDL_MOUSEWHEEL;
      event.wheel.direction = direction;
      // The integer wheel.y stays 0, so the expected sum can come only from the precise field.
      event.wheel.preciseY = step == 0 ? 1 : 2;
      Push(event);
    }
    Frame();
    EXPECT_EQ(input_.WheelDelta(), expected);
    // A frame without wheel events must read 0 and not repeat the last delta.
    Frame();
    EXPECT_EQ(input_.WheelDelta(), 0);
  }
}

TEST_F(SdlPlatformTest, TextInputArrivesAsCodePoints) {
  platform_->StartTextInput({10, 10, 100, 20});
  EXPECT_TRUE(platform_->TextInputActive());
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // Two characters but three bytes of UTF-8, since the Cyrillic letter takes two; a count of 2
  // below shows that the text was decoded and not passed on byte by byte.
  SDL_strlcpy(event.text.text, "Жa", sizeof event.text.text);
  Push(event);
  Frame();
  int count = 0;
  const auto& text = input_.TextThisFrame(count);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(text[0], U'Ж');
  EXPECT_EQ(text[1], U'a');
  platform_->StopTextInput();
  EXPECT_FALSE(platform_->TextInputActive());
}

// Ctrl+V (Cmd+V on a Mac) is the paste key; a plain V is no key of the game's.
TEST_F(SdlPlatformTest, CtrlVIsThePasteKeyAndTheServiceReadsTheClipboard) {
  // The modifiers travel in the key event itself, so no separate Ctrl or Cmd key event has to be
  // pushed.
  for (const Uint16 modifiers : {KMOD_LCTRL, KMOD_RCTRL, KMOD_LGUI}) {
    KeyEvent(SDL_KEYDOWN, SDLK_v, 0, modifiers);
    Frame();
    EXPECT_TRUE(input_.KeyPressedThisFrame(Key::Paste));
    KeyEvent(SDL_KEYUP, SDLK_v, 0, modifiers);
    Frame();
    EXPECT_FALSE(input_.KeyHeld(Key::Paste));
  }
  KeyEvent(SDL_KEYDOWN, SDLK_v);
  Frame();
  EXPECT_FALSE(input_.KeyPressedThisFrame(Key::Paste));

  const std::unique_ptr<TextInput> textInput = platform_->MakeTextInput();
  textInput->Start({10, 10, 100, 20});
  EXPECT_TRUE(textInput->Active());
  // Text outside ASCII shows that the clipboard's UTF-8 arrives unchanged.
  ASSERT_EQ(SDL_SetClipboardText("Ёлка"), 0) << SDL_GetError();
  EXPECT_EQ(textInput->ClipboardText(), "Ёлка");
  textInput->Stop();
  EXPECT_FALSE(textInput->Active());
}

TEST_F(SdlPlatformTest, TheMouseHoversUntilAFingerTouchesOrItLeavesTheWindow) {
  EXPECT_FALSE(input_.PointerHovering());
  Mouse(SDL_MOUSEMOTION, 40, 50);
  Frame();
  EXPECT_TRUE(input_.PointerHovering());
  Finger(SDL_FINGERDOWN, 3, 32, 18);
  Frame();
  EXPECT_FALSE(input_.PointerHovering());
  Finger(SDL_FINGERUP, 3, 32, 18);
  // The lift and the motion fall into one frame, and the motion comes last, so the mouse is
  // hovering again when the frame ends.
  Mouse(SDL_MOUSEMOTION, 40, 50);
  Frame();
  // An ASSERT, because the check after the window is left would prove nothing if hovering had not
  // come back.
  ASSERT_TRUE(input_.PointerHovering());
  SDL_Event leave{};
  leave.type = SDL_WINDOWEVENT;
  leave.window.event = SDL_WINDOWEVENT_LEAVE;
  Push(leave);
  Frame();
  EXPECT_FALSE(input_.PointerHovering());
}

TEST_F(SdlPlatformTest, OneFingerIsThePointer) {
  Finger(SDL_FINGERDOWN, 7, 32, 18);
  Frame();
  EXPECT_EQ(input_.TouchCount(), 1);
  EXPECT_TRUE(input_.PointerPressedThisFrame());
  EXPECT_NEAR(input_.PointerPosition().x, 32, 0.01);
  EXPECT_NEAR(input_.PointerPosition().y, 18, 0.01);

  Finger(SDL_FINGERMOTION, 7, 64, 36);
  Frame();
  EXPECT_NEAR(input_.PointerPosition().x, 64, 0.01);
  // One finger has no distance to another, so its travel of 32 pixels across must not read as a
  // pinch.
  EXPECT_EQ(input_.PinchDelta(), 0);

  Finger(SDL_FINGERUP, 7, 64, 36);
  Frame();
  EXPECT_EQ(input_.TouchCount(), 0);
  EXPECT_TRUE(input_.PointerReleasedThisFrame());
}

TEST_F(SdlPlatformTest, TwoFingersPinchByTheirChangeOfDistance) {
  Finger(SDL_FINGERDOWN, 1, 100, 90);
  Finger(SDL_FINGERDOWN, 2, 140, 90);
  Frame();
  EXPECT_EQ(input_.TouchCount(), 2);

  Finger(SDL_FINGERMOTION, 2, 160, 90);  // 40 → 60 apart
  Finger(SDL_FINGERMOTION, 1, 90, 90);   // 60 → 70 apart
  Frame();
  // The changes within a frame add up: 20 from the first motion and 10 from the second make 30.
  // The next frame starts from the 70 reached here, hence its -40.
  EXPECT_NEAR(input_.PinchDelta(), 30, 0.05);
  EXPECT_TRUE(input_.PointerHeld());
  EXPECT_FALSE(input_.PointerPressedThisFrame());

  Finger(SDL_FINGERMOTION, 2, 120, 90);  // 70 → 30 apart
  Frame();
  EXPECT_NEAR(input_.PinchDelta(), -40, 0.05);
}

TEST_F(SdlPlatformTest, LiftingTheFirstFingerHandsThePointerToTheOtherWithoutARelease) {
  Finger(SDL_FINGERDOWN, 1, 100, 90);
  Finger(SDL_FINGERDOWN, 2, 200, 45);
  Frame();
  // Finger 1 held the pointer. When it lifts, the pointer jumps to finger 2 at (200, 45) and stays
  // held, since a release here would look like a click or the end of a drag at a place nobody let
  // go of.
  Finger(SDL_FINGERUP, 1, 100, 90);
  Frame();
  EXPECT_EQ(input_.TouchCount(), 1);
  EXPECT_TRUE(input_.PointerHeld());
  EXPECT_FALSE(input_.PointerReleasedThisFrame());
  EXPECT_NEAR(input_.PointerPosition().x, 200, 0.01);
  EXPECT_NEAR(input_.PointerPosition().y, 45, 0.01);

  Finger(SDL_FINGERMOTION, 2, 210, 45);  // one finger left: it moves the pointer and pinches nothing
  Frame();
  EXPECT_NEAR(input_.PointerPosition().x, 210, 0.01);
  EXPECT_EQ(input_.PinchDelta(), 0);

  Finger(SDL_FINGERUP, 2, 210, 45);
  Frame();
  EXPECT_TRUE(input_.PointerReleasedThisFrame());
}

TEST_F(SdlPlatformTest, UnknownFingersAreIgnored) {
  // Finger 9 never went down, so its motion must not add a touch and its lift must not release the
  // pointer.
  Finger(SDL_FINGERMOTION, 9, 10, 10);
  Finger(SDL_FINGERUP, 9, 10, 10);
  Frame();
  EXPECT_EQ(input_.TouchCount(), 0);
  EXPECT_FALSE(input_.PointerReleasedThisFrame());
}

TEST_F(SdlPlatformTest, QuitAndWindowCloseRequestQuit) {
  for (const bool viaWindow : {false, true}) {
    SCOPED_TRACE(viaWindow);
    // The old platform has to go before Create is called, since a second one is refused while the
    // first lives. Assigning over it would create the new one first and get null.
    platform_.reset();
    PlatformOptions options;
    options.headless = true;
    std::string error;
    platform_ = SdlPlatform::Create(options, error);
    ASSERT_NE(platform_, nullptr) << error;
    // Takes in what opening the window posted, so the check that follows shows that opening alone
    // requests no quit.
    Frame();
    EXPECT_FALSE(platform_->QuitRequested());
    if (viaWindow)
      Window(SDL_WINDOWEVENT_CLOSE);
    else
      Simple(SDL_QUIT);
    Frame();
    EXPECT_TRUE(platform_->QuitRequested());
  }
}

TEST_F(SdlPlatformTest, GoingToTheBackgroundCallsBackOncePerVisit) {
  // Both events belong to one trip to the background, so they must give one call. Coming to the
  // foreground ends the visit, which lets the minimising below count as the second and the
  // termination as the third.
  Simple(SDL_APP_WILLENTERBACKGROUND);
  Simple(SDL_APP_DIDENTERBACKGROUND);
  Frame();
  EXPECT_EQ(backgroundCalls_, 1);
  Simple(SDL_APP_DIDENTERFOREGROUND);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Frame();
  EXPECT_EQ(backgroundCalls_, 2);
  Window(SDL_WINDOWEVENT_RESTORED);
  Simple(SDL_APP_TERMINATING);
  Frame();
  EXPECT_EQ(backgroundCalls_, 3);
  EXPECT_TRUE(platform_->QuitRequested());
}

TEST_F(SdlPlatformTest, TheWindowIsReportedAwayWhileUnfocusedOrMinimisedAndBackOnceItIsNeither) {
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Frame();
  EXPECT_EQ(activeReports_, std::vector<bool>{false}) << "one report a change";
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  Frame();
  // The extra parentheses keep the preprocessor from taking the comma inside the braces for one
  // between macro arguments.
  EXPECT_EQ(activeReports_, (std::vector<bool>{false, true}));
  activeReports_.clear();
  // Minimising reports false; losing the focus changes nothing more, and restoring is not enough
  // while the focus is elsewhere, so one report is left.
  Window(SDL_WINDOWEVENT_MINIMIZED);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_RESTORED);
  Frame();
  EXPECT_EQ(activeReports_, std::vector<bool>{false}) << "restored without the focus stays away";
  // The focus brings true, the background false and the foreground true, which follow the false
  // already in the list.
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  Simple(SDL_APP_DIDENTERBACKGROUND);
  Simple(SDL_APP_DIDENTERFOREGROUND);
  Frame();
  EXPECT_EQ(activeReports_, (std::vector<bool>{false, true, false, true}));
}

TEST_F(SdlPlatformTest, OnlyOnePlatformAtATime) {
  PlatformOptions options;
  options.headless = true;
  std::string error;
  // The fixture's own platform is still alive here, which is what makes this Create fail.
  EXPECT_EQ(SdlPlatform::Create(options, error), nullptr);
  EXPECT_FALSE(error.empty());
}

TEST_F(SdlPlatformTest, AWindowedPlatformKeepsTheMinimumSizeAndOpensTheAudioDevice) {
  platform_.reset();
  // SDL picks its drivers when it is initialised, so both variables must be set before Create. The
  // final 0 keeps a driver that the environment already names.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);  // as under ctest, also when run by hand
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  PlatformOptions options;
  options.width = 320;
  options.height = 180;
  std::string error;
  platform_ = SdlPlatform::Create(options, error);
  ASSERT_NE(platform_, nullptr) << error;
  const Vector2 size = platform_->renderer().OutputSize();
  EXPECT_GE(size.x, SdlPlatform::kMinimumWidth);
  EXPECT_GE(size.y, SdlPlatform::kMinimumHeight);
  // The pointer form of dynamic_cast gives null for another type, so this tells which audio
  // implementation the platform chose.
  EXPECT_NE(dynamic_cast<SdlAudio*>(&platform_->audio()), nullptr);
}

TEST_F(SdlPlatformTest, HeadlessAudioIsSilentButKeepsItsLevels) {
  EXPECT_NE(dynamic_cast<SilentAudio*>(&platform_->audio()), nullptr);
  EXPECT_NE(platform_->audio().LoadSound("sounds/anything.ogg"), 0u);
  EXPECT_TRUE(platform_->audio().SetFloat("MusicVolume", -30));
  float decibels = 0;
  EXPECT_TRUE(platform_->audio().GetFloat("MusicVolume", decibels));
  EXPECT_EQ(decibels, -30);
}

}  // namespace
}  // namespace manifesto
