// Membership of toggles in a group and the one-on rule.
#include "ui/toggle_group.h"

#include <algorithm>

#include "ui/toggle.h"

namespace manifesto::ui {

ToggleGroup::~ToggleGroup() {
  for (Toggle* toggle : toggles_) toggle->group_ = nullptr;
}

Toggle* ToggleGroup::ActiveToggle() const {
  const auto found = std::find_if(toggles_.begin(), toggles_.end(), [](const Toggle* toggle) { return toggle->IsOn(); });
  return found == toggles_.end() ? nullptr : *found;
}

void ToggleGroup::Join(Toggle& toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), &toggle) == toggles_.end()) toggles_.push_back(&toggle);
}

void ToggleGroup::Leave(Toggle& toggle) { std::erase(toggles_, &toggle); }

void ToggleGroup::TurnOthersOff(const Toggle& kept) {
  // A copy: a handler of the change may leave the group.
  const std::vector<Toggle*> members = toggles_;
  for (Toggle* toggle : members) {
    if (toggle != &kept && toggle->IsOn()) toggle->SetIsOn(false);
  }
}

}  // namespace manifesto::ui
