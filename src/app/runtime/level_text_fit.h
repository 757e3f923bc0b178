// The level's panels filled with every content they can show (each news, perk, locked-perk reason,
// nation, war status and end of the game), measured in the current language.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "ui/text_fit.h"

namespace manifesto {

class Engine;
struct LevelSceneObjects;

// What earlier levels measured already, by language: most contents read the same in every level.
struct MeasuredContents {
  std::set<std::string> keys;
};

// Measures the level that `level` names, when it has its HUD and popups; closes what it opens.
void MeasureLevelContents(Engine& engine, const LevelSceneObjects& level, const ui::TextFitOptions& options,
                          MeasuredContents& measured, std::vector<ui::TextMisfit>& misfits);

}  // namespace manifesto
