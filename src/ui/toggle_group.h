// Mutually exclusive toggles: turning one on turns the others of the group off.
#pragma once

#include <span>
#include <vector>

namespace manifesto::ui {

class Toggle;

class ToggleGroup {
 public:
  ToggleGroup() = default;
  // The toggles stay, without a group.
  ~ToggleGroup();
  ToggleGroup(const ToggleGroup&) = delete;
  ToggleGroup& operator=(const ToggleGroup&) = delete;

  // When false, clicking the toggle that is on leaves it on, so one stays selected.
  bool allowSwitchOff = false;

  // The first toggle of the group that is on, or null.
  Toggle* ActiveToggle() const;
  std::span<Toggle* const> Toggles() const { return toggles_; }

 private:
  friend class Toggle;

  void Join(Toggle& toggle);
  void Leave(Toggle& toggle);
  void TurnOthersOff(const Toggle& kept);

  std::vector<Toggle*> toggles_;
};

}  // namespace manifesto::ui
