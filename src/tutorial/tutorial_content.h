// Reading the three tutorial sequences (content/tutorial/) and the terms they show.
#pragma once

#include <set>
#include <string>

#include "game/content_errors.h"
#include "tutorial/tutorial_item.h"

namespace manifesto {

// Each sequence sorted by id; a broken step is reported and left out.
TutorialContent LoadTutorialContent(const std::string& contentDir, ContentErrors& errors);

// The step texts of every sequence and the overlay's own; a step's per-ideology variant
// ("<term>/<IdeologyType>") is optional and looked up when it is shown.
std::set<std::string> TutorialTerms(const TutorialContent& content);

// The overlay's own texts.
inline constexpr const char* kTutorialNextTerm = "Tutorial/Next";
inline constexpr const char* kTutorialGotItTerm = "Got it";
inline constexpr const char* kTutorialSkipTerms[] = {"Tutorial/Skip", "Tutorial/SkipTitle", "Tutorial/SkipText",
                                                     "Tutorial/SkipConfirm", "Tutorial/SkipCancel"};

}  // namespace manifesto
