// A player stand-in for manifesto-sim: acts on a running level once per frame, as a player would.
#pragma once

#include <string_view>

namespace manifesto {

class Engine;
class LevelManager;

class LevelBot {
 public:
  virtual ~LevelBot() = default;

  virtual std::string_view Name() const = 0;
  // Called before every frame of the level scene, after the input snapshot of the frame began, so
  // that a tap fed here is seen by the level in this frame.
  virtual void Act(Engine& engine, LevelManager& level) = 0;
  virtual int PerksBought() const { return 0; }
};

}  // namespace manifesto
