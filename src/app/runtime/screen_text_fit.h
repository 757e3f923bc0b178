// Every screen of the game built from the shipped content and measured in each shipped language:
// the loading screen, the main menu with its panels filled, and a level of every ideology with its
// panels filled with each content they can show.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/scenes/level_scene.h"
#include "game/content_errors.h"
#include "game/game_content.h"
#include "ui/text_fit.h"

namespace manifesto {

class Engine;
class SdlPlatform;

// An offscreen window of 1280×720 whose renderer measures with the real fonts, and an engine on it
// with the game's scenes and texts. SDL is process-wide: one at a time.
class ScreenTextFit {
 public:
  // Null, with the reason, when SDL cannot open a renderer.
  static std::unique_ptr<ScreenTextFit> Create(const std::string& contentDir, std::string& error);
  ~ScreenTextFit();
  ScreenTextFit(const ScreenTextFit&) = delete;
  ScreenTextFit& operator=(const ScreenTextFit&) = delete;

  Engine& engine() { return *engine_; }

  // Builds each screen once, switching the language on it, and leaves the engine in a level in the
  // language it found. Each misfit is listed once.
  std::vector<ui::TextMisfit> Measure(const ui::TextFitOptions& options);

 private:
  ScreenTextFit() = default;

  std::unique_ptr<SdlPlatform> platform_;
  // The scenes read and write these as long as the engine lives.
  GameContent content_;
  ContentErrors errors_;
  LevelSceneObjects level_;
  std::unique_ptr<Engine> engine_;
};

}  // namespace manifesto
