// The main menu and the screens its start panel opens (the help with its credits roll, the best
// scores), handed to the menu by the builder.
#pragma once

#include <span>

#include "game/ideology_item.h"
#include "game/links.h"

namespace manifesto {

class MainMenuUI;
class SceneBuild;
struct TutorialContent;

MainMenuUI& AddMenuScreens(SceneBuild& build, Links links, std::span<const IdeologyItem> ideologies);
// The menu's interface tutorial and its overlay, once the language choice of a first start is
// made; both remove themselves once the level tutorial has been completed.
void AddMenuTutorial(SceneBuild& build, MainMenuUI& menu, const TutorialContent& content);

}  // namespace manifesto
