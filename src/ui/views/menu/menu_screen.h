// A full-screen page over the main menu (help, best scores): a background that blocks the menu
// below, a centred header, rounded footer buttons and a back button that also answers Escape.
#pragma once

#include <string>

#include "platform/event.h"
#include "platform/math_types.h"
#include "ui/canvas.h"
#include "ui/views/common/click_sound.h"

namespace manifesto {

namespace ui {
class Button;
class Panel;
}  // namespace ui

class MenuScreen : public ui::Canvas {
 public:
  // Above the main menu.
  static constexpr int kSortOrder = 20;

  // Raised after the back button has hidden the page, so the menu can show itself again (with
  // the click of its panel switching).
  Event<> closed;

  virtual void Open();
  void Close();
  ui::Widget& Panel();

 protected:
  // `prefix` starts the ids of the page's widgets ("help" gives "help/panel", "help/back").
  MenuScreen(std::string name, std::string prefix);

  // Hidden until the page is opened.
  ui::Panel& BuildPage(const char* headerTerm);
  ui::Button& AddFooterButton(std::string id, const char* term, Vector2 anchor, Vector2 size, Vector2 position);
  void AddBackButton(Vector2 anchor, Vector2 size, Vector2 position);
  void PlayClick();

 private:
  std::string prefix_;
  ClickSound clickSound_;
  ui::Panel* panel_ = nullptr;
};

}  // namespace manifesto
