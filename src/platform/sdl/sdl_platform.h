// The SDL2 window, its renderer and audio, and the translation of SDL events into the per-frame input.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/input_state.h"
#include "platform/renderer.h"
#include "platform/text_input.h"

struct SDL_Window;
union SDL_Event;

namespace manifesto {

class SdlRenderer;

struct PlatformOptions {
  std::string title = "Manifesto";
  int width = 1280;  // window size in screen units
  int height = 720;
  bool fullscreen = false;
  bool headless = false;  // offscreen video, software rendering, silent audio, no minimum window size
  bool vsync = true;
  std::string contentDir;  // relative texture, sound and font paths are read under it
};

class SdlPlatform {
 public:
  static constexpr int kMinimumWidth = 800;
  static constexpr int kMinimumHeight = 450;

  // Starts SDL and opens the window; null with the reason in error when it cannot.
  // Only one platform may exist at a time, because SDL itself is process-wide.
  // Without an audio device the game runs with silent audio (logged once).
  static std::unique_ptr<SdlPlatform> Create(const PlatformOptions& options, std::string& error);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // Calls input.BeginFrame(), then feeds it this frame's events. Positions are in renderer pixels.
  // A finger drives the pointer (the first finger down, then the oldest still down); while exactly
  // two fingers are down, their change of distance in pixels goes to OnPinch. Key repeats are
  // passed on for Backspace only, so that a held key deletes text but does not toggle anything.
  void PumpEvents(InputState& input);

  // Window closed, or the system asked the application to end.
  bool QuitRequested() const { return quitRequested_; }

  void ToggleFullscreen();
  bool Fullscreen() const;
  void SetWindowTitle(const std::string& title);

  // While a text field has focus: text events flow and phones show their keyboard near the field.
  void StartTextInput(const Rect& field);
  void StopTextInput();
  bool TextInputActive() const;

  Renderer& renderer();
  Audio& audio() { return *audio_; }
  // The engine's text entry service on this platform's window; it must not outlive the platform.
  std::unique_ptr<TextInput> MakeTextInput();

  // Called once each time the application goes to the background or is minimized; the game saves there.
  std::function<void()> onBackground;
  // Called when the window stops or starts being the one the player uses: it lost or got the
  // keyboard focus, or was minimised or restored (the application's background on phones).
  std::function<void(bool active)> onActiveChanged;

 private:
  static constexpr std::size_t kMaximumFingers = 10;

  struct Finger {
    std::int64_t id;
    Vector2 position;
  };

  SdlPlatform() = default;

  void HandleEvent(const SDL_Event& event, InputState& input);
  void HandleFinger(const SDL_Event& event, InputState& input);
  void EnterBackground();
  void LeaveBackground();
  void SetFocused(bool focused);
  void ReportActive();
  Vector2 WindowToPixels(float x, float y) const;

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<Audio> audio_;
  bool quitRequested_ = false;
  bool inBackground_ = false;
  bool focused_ = true;
  // Active as last reported: focused and not in the background.
  bool reportedActive_ = true;
  Vector2 pixelsPerWindowUnit_{1, 1};
  Vector2 outputSize_;
  std::array<Finger, kMaximumFingers> fingers_{};  // in the order they went down
  std::size_t fingerCount_ = 0;
};

}  // namespace manifesto
