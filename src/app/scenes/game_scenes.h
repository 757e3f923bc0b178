// Builders of the game's three scenes: start-up, main menu and level.
#pragma once

#include "game/content_errors.h"
#include "game/game_content.h"

namespace manifesto {

class Engine;

// The content is loaded as the scenes need it and lives as long as `content`.
void RegisterGameScenes(Engine& engine, GameContent& content, ContentErrors& errors);

}  // namespace manifesto
