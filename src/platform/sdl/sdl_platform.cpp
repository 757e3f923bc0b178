// The SDL2 window, its renderer and audio, and the translation of SDL events into the per-frame input.
#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include "platform/log.h"
#include "platform/silent_audio.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_clipboard.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/utf8.h"

namespace manifesto {

namespace {

// Guards SDL's process-wide state. `SDL_Quit` in the destructor shuts down every subsystem, so a
// second platform going away would pull SDL from under the first.
bool platformExists = false;

// Folds keys that mean the same into one: Return and keypad Enter, or 1 and keypad 1.
// `HandleEvent` drops `Key::Unknown`, so a key missing here never reaches the input as a key
// press.
Key ToKey(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;  // the back button of phones
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_1:
    case SDLK_KP_1: return Key::Digit1;
    case SDLK_2:
    case SDLK_KP_2: return Key::Digit2;
    case SDLK_3:
    case SDLK_KP_3: return Key::Digit3;
    case SDLK_p: return Key::P;
    case SDLK_m: return Key::M;
    case SDLK_n: return Key::N;
    case SDLK_F11: return Key::F11;
    default: return Key::Unknown;
  }
}

float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }

// Ctrl+V, or Cmd+V on a Mac keyboard.
bool IsPaste(const SDL_Keysym& key) { return key.sym == SDLK_v && (key.mod & (KMOD_CTRL | KMOD_GUI)) != 0; }

// Keeps only a reference and no state of its own, so it must not outlive the platform it was made
// from.
class SdlTextInput final : public TextInput {
 public:
  explicit SdlTextInput(SdlPlatform& platform) : platform_(platform) {}
  void Start(const Rect& field) override { platform_.StartTextInput(field); }
  void Stop() override { platform_.StopTextInput(); }
  bool Active() const override { return platform_.TextInputActive(); }
  std::string ClipboardText() const override { return SdlClipboardText(); }

 private:
  SdlPlatform& platform_;
};

}  // namespace

// Returns null with the reason in `error` when SDL, the window or the renderer fails. Missing
// audio is not fatal: it is logged and replaced by a silent implementation.
std::unique_ptr<SdlPlatform> SdlPlatform::Create(const PlatformOptions& options, std::string& error) {
  if (platformExists) {
    error = "an SDL platform already exists";
    return nullptr;
  }
  if (options.width <= 0 || options.height <= 0) {
    error = "the window size must be positive";
    return nullptr;
  }
  // The override wins over an SDL_VIDEODRIVER set in the environment.
  if (options.headless) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // The software renderer then draws straight into the window's surface, not through an emulated GPU.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  // Fingers are handled as fingers; SDL's synthetic mouse events would press the pointer twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Makes Android deliver the back button as a key event, which `ToKey` turns into Escape, instead
  // of leaving the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // The hints above come first because SDL chooses its video driver and DPI mode during
  // initialisation.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    // No platform object exists yet to do this in its destructor.
    SDL_Quit();
    return nullptr;
  }
  // From here the destructor undoes whatever was set up.
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
  // Set only once an object exists whose destructor clears it, so a failure before or after this
  // point leaves `Create` free to be tried again.
  platformExists = true;

  // With high DPI allowed, the drawable area may have more pixels than the window has units. This
  // is why mouse positions go through `WindowToPixels`.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  platform->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
  if (!platform->window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return nullptr;
  }
  // Headless windows keep any size, so tests can render small pictures.
  if (!options.headless) SDL_SetWindowMinimumSize(platform->window_, kMinimumWidth, kMinimumHeight);

  platform->renderer_ = SdlRenderer::Create(platform->window_, options.headless, options.vsync && !options.headless,
                                            options.contentDir, error);
  if (!platform->renderer_) return nullptr;

  if (!options.headless) {
    std::string audioError;
    platform->audio_ = SdlAudio::Open(options.contentDir, audioError);
    if (!platform->audio_) LogWarning("Audio: " + audioError + "; the game runs silent");
  }
  // Covers both headless runs and a failed audio device, so `audio_` is never null in a platform
  // that `Create` returns.
  if (!platform->audio_) platform->audio_ = std::make_unique<SilentAudio>();

  // SDL starts with text input on; keys would otherwise also arrive as text outside text fields.
  SDL_StopTextInput();
  return platform;
}

// The order matters: the renderer draws into the window and goes before it, and everything made
// through SDL goes before `SDL_Quit`. It also runs for a platform abandoned halfway through
// `Create`, when some of these are still null.
SdlPlatform::~SdlPlatform() {
  audio_.reset();
  renderer_.reset();
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
  platformExists = false;
}

Renderer& SdlPlatform::renderer() { return *renderer_; }

std::unique_ptr<TextInput> SdlPlatform::MakeTextInput() { return std::make_unique<SdlTextInput>(*this); }

// Starts the input's new frame before any event is fed in, then refreshes the scale, because a
// resize or another display can change it between frames. If either size is zero, the last usable
// scale stays, which also avoids dividing by zero.
void SdlPlatform::PumpEvents(InputState& input) {
  input.BeginFrame();
  int windowWidth = 0, windowHeight = 0;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  outputSize_ = renderer_->OutputSize();
  if (windowWidth > 0 && windowHeight > 0 && outputSize_.x > 0 && outputSize_.y > 0)
    pixelsPerWindowUnit_ = {outputSize_.x / static_cast<float>(windowWidth),
                            outputSize_.y / static_cast<float>(windowHeight)};
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event, input);
}

// A 800 by 600 window with a 1600 by 1200 output has a scale of 2, so a mouse at (100, 50) becomes
// (200, 100).
Vector2 SdlPlatform::WindowToPixels(float x, float y) const {
  return {x * pixelsPerWindowUnit_.x, y * pixelsPerWindowUnit_.y};
}

void SdlPlatform::HandleEvent(const SDL_Event& event, InputState& input) {
  switch (event.type) {
    case SDL_QUIT: quitRequested_ = true; break;
    case SDL_APP_TERMINATING:
      // Runs `onBackground` before the quit is requested, unless the app is already in the
      // background and it has run.
      EnterBackground();
      quitRequested_ = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    // Both notices of one switch may arrive; `EnterBackground` ignores the second.
    case SDL_APP_DIDENTERBACKGROUND: EnterBackground(); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: LeaveBackground(); break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quitRequested_ = true; break;
        case SDL_WINDOWEVENT_LEAVE: input.OnHover(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: EnterBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN: LeaveBackground(); break;
        // Losing focus makes the game inactive but does not count as background, so `onBackground`
        // is not called.
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true); break;
        default: break;
      }
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        input.OnPointerMoved(WindowToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        input.OnHover(true);
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      const Vector2 position = WindowToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN)
        input.OnPointerPressed(position);
      else
        input.OnPointerReleased(position);
      break;
    }
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID)
        input.OnWheel(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event, input); break;
    case SDL_KEYDOWN: {
      // Paste is tested first because `ToKey` knows no V: without Ctrl or Cmd the key is Unknown
      // here and arrives only as text.
      const Key key = IsPaste(event.key.keysym) ? Key::Paste : ToKey(event.key.keysym.sym);
      // Auto-repeat is dropped so that a held key counts as one press, except for Backspace, which
      // keeps deleting.
      if (key != Key::Unknown && (event.key.repeat == 0 || key == Key::Backspace)) input.OnKeyPressed(key);
      break;
    }
    case SDL_KEYUP: {
      const Key key = IsPaste(event.key.keysym) ? Key::Paste : ToKey(event.key.keysym.sym);
      if (key != Key::Unknown) input.OnKeyReleased(key);
      break;
    }
    case SDL_TEXTINPUT: {
      // One event can carry several UTF-8 characters, so the text is split and passed on one code
      // point at a time.
      const std::string_view text(event.text.text);
      std::size_t offset = 0;
      char32_t codepoint = 0;
      while (NextCodePoint(text, offset, codepoint)) input.OnTextInput(codepoint);
      break;
    }
    default: break;
  }
}

// Fingers are kept in the order they landed, and the one at index 0 acts as the pointer. The
// pointer is pressed when the first finger lands and released only when the last one lifts.
void SdlPlatform::HandleFinger(const SDL_Event& event, InputState& input) {
  // Finger coordinates are fractions of the window.
  const Vector2 position{event.tfinger.x * outputSize_.x, event.tfinger.y * outputSize_.y};
  std::size_t index = 0;
  while (index < fingerCount_ && fingers_[index].id != event.tfinger.fingerId) ++index;
  // After the search, an index equal to `fingerCount_` means the finger is not tracked.
  const bool known = index < fingerCount_;

  if (event.type == SDL_FINGERDOWN) {
    input.OnHover(false);
    // A finger beyond the maximum is never stored, so its later motion and lift are ignored as
    // unknown.
    if (known || fingerCount_ == kMaximumFingers) return;
    fingers_[fingerCount_++] = {event.tfinger.fingerId, position};
    input.OnTouchCount(static_cast<int>(fingerCount_));
    if (fingerCount_ == 1) input.OnPointerPressed(position);
    return;
  }
  if (!known) return;
  if (event.type == SDL_FINGERMOTION) {
    const bool pinching = fingerCount_ == 2;
    // Must be measured before the new position is stored. With fingers at (100, 100) and (200,
    // 100), moving the second to (250, 100) reports 150 - 100 = 50; moving closer gives a negative
    // value.
    const float before = pinching ? Distance(fingers_[0].position, fingers_[1].position) : 0;
    fingers_[index].position = position;
    if (pinching) input.OnPinch(Distance(fingers_[0].position, fingers_[1].position) - before);
    if (index == 0) input.OnPointerMoved(position);
    return;
  }
  // Closes the gap while keeping the landing order, so the next oldest finger takes over index 0
  // when the first one lifts.
  for (std::size_t later = index + 1; later < fingerCount_; ++later) fingers_[later - 1] = fingers_[later];
  --fingerCount_;
  input.OnTouchCount(static_cast<int>(fingerCount_));
  // If the pointer's finger lifts while another stays, the pointer jumps to the remaining finger
  // and remains pressed. Lifting any other finger leaves it where it is.
  if (fingerCount_ == 0)
    input.OnPointerReleased(position);
  else if (index == 0)
    input.OnPointerMoved(fingers_[0].position);
}

// The flag is set before the callback, so `onBackground` runs once per stay in the background. It
// also runs before `onActiveChanged` hears of the change.
void SdlPlatform::EnterBackground() {
  if (inBackground_) return;
  inBackground_ = true;
  if (onBackground) onBackground();
  ReportActive();
}

void SdlPlatform::LeaveBackground() {
  inBackground_ = false;
  ReportActive();
}

void SdlPlatform::SetFocused(bool focused) {
  focused_ = focused;
  ReportActive();
}

// Active means focused and not in the background, and only changes are reported. Minimising may
// bring both a focus loss and a minimise event: the first reports false, the second changes
// nothing. Coming back reports true only when both conditions hold again.
void SdlPlatform::ReportActive() {
  const bool active = focused_ && !inBackground_;
  if (active == reportedActive_) return;
  reportedActive_ = active;
  if (onActiveChanged) onActiveChanged(active);
}

void SdlPlatform::ToggleFullscreen() {
  SDL_SetWindowFullscreen(window_, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The desktop fullscreen flag includes this bit, so the test also recognises the mode that
// `ToggleFullscreen` sets.
bool SdlPlatform::Fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void SdlPlatform::SetWindowTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

// Takes the field in output pixels and reverses `WindowToPixels`: at a scale of 2, x = 301 becomes
// 150, the fraction being cut off.
void SdlPlatform::StartTextInput(const Rect& field) {
  // SDL places the on-screen keyboard and input method window in window units.
  SDL_Rect area{static_cast<int>(field.x / pixelsPerWindowUnit_.x), static_cast<int>(field.y / pixelsPerWindowUnit_.y),
                static_cast<int>(field.width / pixelsPerWindowUnit_.x),
                static_cast<int>(field.height / pixelsPerWindowUnit_.y)};
  SDL_SetTextInputRect(&area);
  SDL_StartTextInput();
}

void SdlPlatform::StopTextInput() { SDL_StopTextInput(); }

bool SdlPlatform::TextInputActive() const { return SDL_IsTextInputActive() == SDL_TRUE; }

}  // namespace manifesto
