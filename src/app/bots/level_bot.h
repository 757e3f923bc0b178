// A player stand-in for manifesto-sim: acts on a running level once per frame, as a player would.
#pragma once

#include <string_view>
#include <vector>

namespace manifesto {

class Engine;
class LevelManager;
class PerkSlot;

class LevelBot {
 public:
  virtual ~LevelBot() = default;

  virtual std::string_view Name() const = 0;
  // Called before every frame of the level scene, after the input snapshot of the frame began, so
  // that a tap fed here is seen by the level in this frame.
  virtual void Act(Engine& engine, LevelManager& level) = 0;
  int PerksBought() const { return static_cast<int>(boughtPerks_.size()); }
  // The perk ids the bot bought, in order; a perk a news took back and the bot bought again
  // appears twice.
  const std::vector<int>& BoughtPerks() const { return boughtPerks_; }

 protected:
  // The perk panel's purchase of the slot's perk, remembered when it went through.
  bool BuyPerk(LevelManager& level, PerkSlot& slot);

 private:
  std::vector<int> boughtPerks_;
};

}  // namespace manifesto
