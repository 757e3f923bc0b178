// Building the level scene's perk tree from content: the PerksView with its branch nodes and one
// slot per authored cell.
#pragma once

#include <string>

#include "platform/math_types.h"

namespace manifesto {

class PerksView;
class SceneBuild;
struct PerkContent;

struct PerkTreeLayout {
  // Where cell (0, 0) of every part lies and the size of a cell, in world units.
  Vector2 origin{0, 0};
  Vector2 cell{1.2f, 1.04f};
  float tapRadius = 0.5f;
  // The level's perksTag and a layer of its clickableMask.
  std::string tapTag;
  int tapLayer = 0;
};

// Every branch of every ideology is built; PerksView::Init later keeps the level's own. The
// slots point at the shared records of `content`, which must outlive the scene.
PerksView& BuildPerkTree(SceneBuild& build, const PerkContent& content, const PerkTreeLayout& layout);

}  // namespace manifesto
