// The base of the menus' list entries: a button that picks its item and redraws from the item.
#pragma once

#include <string>

#include "ui/button.h"

namespace manifesto {

class SlotUI : public ui::Button {
 public:
  explicit SlotUI(std::string id) : ui::Button(std::move(id)) {}

  virtual void Use() {}
  virtual void Select() {}
  virtual void UpdateUI() {}
};

}  // namespace manifesto
