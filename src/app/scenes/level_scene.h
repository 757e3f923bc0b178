// The level scene: calendar, level, pools, the 35 nations and the level's screen.
#pragma once

#include "game/content_errors.h"
#include "game/game_content.h"
#include "platform/scene_manager.h"

namespace manifesto {

class LevelManager;
class LevelUI;
class PopupPanelsUI;

// The level's objects that drivers outside the scene use (scripts, bots, the text check): set
// while the level scene is the active one, empty otherwise; the screens stay null without drawing.
struct LevelSceneObjects {
  LevelManager* level = nullptr;
  LevelUI* hud = nullptr;
  PopupPanelsUI* popups = nullptr;
};

// Tags and layers of the level's tap test.
inline constexpr const char* kNationsTag = "Nation";
inline constexpr const char* kNationCompletedTag = "NationCompleted";
inline constexpr const char* kPerksTag = "Perk";
inline constexpr int kMapLayer = 0;
inline constexpr int kPerkLayer = 1;

// Loads what a level needs that the start-up did not (nations, map geometry); each step once.
void AddLevelContentSteps(SceneBuild& build, GameContent& content, ContentErrors& errors);
// `shown`, when given, names the level's objects while the scene is active.
void BuildLevelScene(SceneBuild& build, GameContent& content, ContentErrors& errors, LevelSceneObjects* shown);

}  // namespace manifesto
