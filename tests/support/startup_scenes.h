// The scenes a test passes through before its own level: start-up with the game manager and a
// record per ideology, then an empty menu.
#pragma once

#include <string>

#include "game/ideology_item.h"
#include "game/my_game_manager.h"
#include "platform/engine.h"

namespace manifesto {

// With `namedIdeologies` each record names its terms, "Ideologies/<n>" and
// "Ideologies/<n>/Description", for tests that show them.
inline void RegisterStartupScenes(Engine& engine, bool namedIdeologies = false) {
  engine.scenes().Register(kStartupScene, [namedIdeologies](SceneBuild& build) {
    MyGameManager& manager = build.Create<MyGameManager>();
    for (int type = 0; type < kIdeologyCount; ++type) {
      IdeologyItem item;
      item.ideologyType = static_cast<IdeologyType>(type);
      if (namedIdeologies) {
        item.nameTerm = "Ideologies/" + std::to_string(type);
        item.descriptionTerm = item.nameTerm + "/Description";
      }
      manager.ideologyItems.push_back(item);
    }
  });
  engine.scenes().Register(kMenuScene, [](SceneBuild&) {});
}

}  // namespace manifesto
