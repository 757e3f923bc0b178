// A level with pools whose templates count what they make, on the level fixture (seeded, fixed
// 1/60 s frames), by default without nations.
#pragma once

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/ideology_item.h"
#include "level/level_manager.h"
#include "nations/marker_animation.h"
#include "nations/marker_collider.h"
#include "nations/nation.h"
#include "nations/nation_item.h"
#include "nations/pools_manager.h"
#include "platform/clock.h"
#include "platform/hit_testing.h"
#include "support/level_fixture.h"

namespace manifesto {

class MarkerScene {
 public:
  static constexpr const char* kMarkerTag = "NationCompleted";
  static constexpr int kMarkerLayer = 9;
  // Round numbers so that timelines fall on whole frames: in 0.5 s, shown 1 s, out 0.5 s.
  static constexpr MarkerAnimation kAnimation{.displayDuration = 1,
                                              .startDuration = 0.5f,
                                              .endDuration = 0.5f,
                                              .startAnimType = Ease::Linear,
                                              .endAnimType = Ease::Linear};
  static constexpr Vector2 kAuthoredScale{2, 3};
  static constexpr Color kAuthoredTint{1, 1, 1, 1};
  static inline const std::vector<SoundId> kExplosionSounds{11, 12, 13};

  // Without nations unless `nations` is none (the authored ones) or lists its own; each nation
  // draws its markers from the pools. Every start step has run when the constructor returns, and
  // the level's own routines are stopped, so only markers and nations move.
  explicit MarkerScene(IdeologyType ideology = IdeologyType::Communism,
                       std::optional<std::vector<NationItem>> nations = std::vector<NationItem>{})
      : level_(Setup(ideology, std::move(nations))),
        pools_(&level_.engine().scenes().Instantiate<PoolsManager>()) {
    LevelManager& level = level_.level();
    level.nationCompletedTag = kMarkerTag;
    level.clickableMask |= 1u << kMarkerLayer;
    InstallTemplates(*pools_, made_);
    for (Nation* nation : level_.nations()) nation->markers = &pools_->nationMarkers;
    level_.RunNationsOnly();
  }

  // Templates of every kind, counting what they make under "completed", "resistance", "info",
  // "infected" and "explosion".
  static void InstallTemplates(PoolsManager& pools, std::map<std::string, int>& made) {
    manifesto::InstallTemplates(pools, {.look = {.scale = kAuthoredScale, .tint = kAuthoredTint},
                                        .animation = kAnimation,
                                        .collider = {.tag = kMarkerTag, .layer = kMarkerLayer},
                                        .explosionSounds = kExplosionSounds,
                                        .wrap = [&made](const char* kind, PoolsManager::Template make) {
                                          return Counted(made, kind, std::move(make));
                                        }});
  }

  // Wraps a template so that its creations are counted under `kind`.
  static PoolsManager::Template Counted(std::map<std::string, int>& made, std::string kind,
                                        PoolsManager::Template make) {
    return [&made, kind = std::move(kind), make = std::move(make)](SceneManager& scenes) {
      ++made[kind];
      return make(scenes);
    };
  }
  PoolsManager::Template Counted(std::string kind, PoolsManager::Template make) {
    return Counted(made_, std::move(kind), std::move(make));
  }

  Engine& engine() { return level_.engine(); }
  LevelManager& level() { return level_.level(); }
  const std::vector<Nation*>& nations() const { return level_.nations(); }
  PoolsManager& pools() { return *pools_; }
  // How many objects each template has made.
  int Made(const std::string& kind) const {
    const auto found = made_.find(kind);
    return found == made_.end() ? 0 : found->second;
  }

  // Runs whole frames of 1/60 s of real time.
  void Seconds(float seconds) {
    const int frames = static_cast<int>(std::lround(seconds / Clock::kFixedStep));
    level_.Frames(frames);
  }
  // The marker a tap at `point` would find.
  MapSprite* TapAt(Vector2 point) {
    const std::optional<Hit> hit = engine().hitTesting().Raycast(point, 1u << kMarkerLayer);
    return hit ? static_cast<MapSprite*>(hit->owner) : nullptr;
  }

 private:
  // The scene makes its own pools once the level is in.
  static LevelFixtureSetup Setup(IdeologyType ideology, std::optional<std::vector<NationItem>> nations) {
    return {.ideology = ideology, .nations = nations ? std::move(*nations) : AuthoredNations(), .pools = false};
  }

  LevelFixture level_;
  PoolsManager* pools_ = nullptr;
  std::map<std::string, int> made_;
};

}  // namespace manifesto
