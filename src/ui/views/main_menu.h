// The main menu: the nine ideologies, the difficulty choice and quitting.
#pragma once

#include "platform/event.h"
#include "ui/canvas.h"

namespace manifesto {

namespace ui {
class Panel;
class Text;
}  // namespace ui

class MainMenu : public ui::Canvas {
 public:
  MainMenu() : ui::Canvas("MainMenu") {}

  void Awake() override;
  void OpenDifficultPanel();
  void CloseDifficultPanel();

 private:
  void BuildIdeologyList(ui::Widget& root);
  void BuildDifficultPanel(ui::Widget& root);

  ui::Panel* difficultPanel_ = nullptr;
  ui::Text* difficultIdeologyName_ = nullptr;
  Subscription ideologySelected_;
};

}  // namespace manifesto
