// The level tutorial's demonstration of the maximum-propaganda bonus: once its card is pressed the
// United States gains a three-hundredth of its people every frame until it is converted; then its
// converted-nation marker shows with the game paused, and the tutorial's next step highlights it.
#pragma once

#include "platform/scene_object.h"

namespace manifesto {

class LevelManager;

class BonusPropagandaTutorial final : public SceneObject {
 public:
  explicit BonusPropagandaTutorial(LevelManager& level) : SceneObject("BonusPropagandaTutorial"), level_(level) {}

  // The maximum-propaganda card of the bonus bar, which the tutorial's step points at.
  static constexpr const char* kCardId = "hud/bonusPanel/MaximumPropaganda";

  static BonusPropagandaTutorial* Instance();

  // The card was pressed (or, without a card on screen, the tutorial's step began).
  void Press() { isActive = true; }
  bool isActive = false;

  void Start() override;

 private:
  Routine Demonstration();

  LevelManager& level_;
};

}  // namespace manifesto
