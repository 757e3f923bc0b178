// Builders of the game's three scenes: start-up, main menu and level.
#pragma once

#include <string>

#include "app/scenes/level_scene.h"
#include "game/content_errors.h"
#include "game/game_content.h"

namespace manifesto {

class Engine;

// The content is loaded as the scenes need it and lives as long as `content`; `level`, when given,
// names the level's objects while its scene is active, and must live as long as the engine.
// `serviceUrl` is the online service's address; empty when the run has none.
void RegisterGameScenes(Engine& engine, GameContent& content, ContentErrors& errors,
                        LevelSceneObjects* level = nullptr, std::string serviceUrl = {});

}  // namespace manifesto
