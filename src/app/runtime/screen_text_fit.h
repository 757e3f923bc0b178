// Every screen of the game built from the shipped content and measured in each shipped language:
// the loading screen, the main menu with each ideology chosen, and a level of every ideology with
// its panels filled with each content they can show.
#pragma once

#include <vector>

#include "ui/text_fit.h"

namespace manifesto {

class ContentErrors;
class Engine;
struct GameContent;

// The engine measures with its renderer (the real fonts under SDL); its localization must be loaded.
// The game's scenes are registered on it, reading `content` (whose folder is set) and reporting to
// `errors`, so both must outlive its scenes. Builds each screen once, switching the language on it,
// and leaves the engine in a level with the language it found. Each misfit is listed once.
std::vector<ui::TextMisfit> MeasureScreens(Engine& engine, GameContent& content, ContentErrors& errors,
                                           const ui::TextFitOptions& options);

}  // namespace manifesto
