// Every localization term the game's screens use by name, so the content check can demand a text
// for each in every shipped language.
#pragma once

#include <array>
#include <string_view>

namespace manifesto {

inline constexpr std::array<std::string_view, 12> kInterfaceTerms = {
    "Game/Title",     "Game/Tagline",     "Loading/Text",        "Difficulty/Easy",
    "Difficulty/Normal", "Difficulty/Hard", "Difficulty/Choose", "Menu/ChooseIdeology",
    "Menu/Back",      "Menu/Quit",        "Level/ReturnHint",    "Menu/Continue",
};

}  // namespace manifesto
