// The main menu's panels filled with what they can show (each ideology chosen, each bonus as a
// gift, both difficulties of a completed level), measured in the current language.
#pragma once

#include <vector>

#include "ui/text_fit.h"

namespace manifesto {

class Engine;

// Expects the menu scene loaded on the engine; closes what it opens.
void MeasureMenuContents(Engine& engine, const ui::TextFitOptions& options, std::vector<ui::TextMisfit>& misfits);

// Gives the best-score list a high score for every ideology, to be measured with the menu.
void FillBestScores(Engine& engine);

}  // namespace manifesto
