// The settings panels' row that chooses which news open their popup: all, the important ones or
// none, one button that steps through them. The choice is stored at once and read by the level's
// popups when a news arrives.
#pragma once

#include <string>

#include "news/news_popup_choice.h"

namespace manifesto {

class Preferences;

namespace ui {
class Button;
class Widget;
}  // namespace ui

class NewsPopupsSwitch {
 public:
  // The row's icon, title and button at `top` (reference pixels from the panel's top); the button's
  // id is `id`.
  void Build(ui::Widget& panel, const std::string& id, float top, Preferences& preferences);
  // Shows the stored choice, for a panel that opens again.
  void ShowStored();

 private:
  void Step();

  Preferences* preferences_ = nullptr;
  ui::Button* button_ = nullptr;
};

}  // namespace manifesto
