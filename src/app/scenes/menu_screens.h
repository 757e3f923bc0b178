// The main menu and the screens its start panel opens (the help with its credits roll, the best
// scores), handed to the menu by the builder.
#pragma once

#include <span>

#include "game/ideology_item.h"
#include "game/links.h"

namespace manifesto {

class MainMenuUI;
class SceneBuild;

MainMenuUI& AddMenuScreens(SceneBuild& build, Links links, std::span<const IdeologyItem> ideologies);

}  // namespace manifesto
