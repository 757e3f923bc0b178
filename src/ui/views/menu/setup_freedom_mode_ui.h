// The Freedom mode setup panel: the first nation's share, the news impact, the colour, the war
// switch, the maximum reaction and the movement's name. Each slider has step buttons beside it
// (a finger on a phone hits an exact value more easily so), and the panel opens with the settings
// stored last time, or the editor data's initial values.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/freedom_mode_data.h"
#include "game/freedom_mode_setup.h"

namespace manifesto {

class MyGameManager;
class Preferences;

namespace ui {
class Slider;
class Text;
class TextField;
class Toggle;
class ToggleGroup;
class Widget;
}  // namespace ui

class SetupFreedomModeUI {
 public:
  static constexpr std::array<const char*, 3> kImpactNewsStateTerms = {
      "FreedomMode/NewsImpactOff", "FreedomMode/NewsImpactOn", "FreedomMode/NewsImpactMax"};

  SetupFreedomModeUI();
  ~SetupFreedomModeUI();

  // Builds the controls into the panel (ids "menu/freedom/…").
  void Build(ui::Widget& panel, const FreedomModeSetup& setup);
  // Remembers the manager and sets the controls from its stored record, if any.
  void Init(MyGameManager* gameManager);
  // The record the controls show now.
  FreedomModeData Settings() const;
  // Stores the record and the name and starts the level; Freedom mode is the selected ideology.
  void StartGame(Preferences& preferences);

  ui::Widget* StartButton() const { return _startGame; }
  ui::Widget* BackButton() const { return _back; }

 private:
  ui::Slider& AddSliderRow(ui::Widget& panel, const std::string& id, const char* term, float y,
                           const FreedomModeSetup::Range& range, float step, ui::Text*& valueText);
  void ShowValues();

  FreedomModeSetup setup_;
  ui::Slider* _firstNationFollowersSlider = nullptr;
  ui::Text* _firstNationFollowersValueText = nullptr;
  ui::Slider* _impactNewsProbabilitySlider = nullptr;
  ui::Text* _impactNewsProbabilityValueText = nullptr;
  std::unique_ptr<ui::ToggleGroup> _ideologyColorToggleGroup;
  std::vector<ui::Toggle*> _ideologyColorsImages;
  ui::Toggle* _warModeToggle = nullptr;
  ui::Slider* _maxReactionSlider = nullptr;
  ui::Text* _maxReactionValueText = nullptr;
  ui::TextField* _customIdeologyName = nullptr;
  ui::Widget* _startGame = nullptr;
  ui::Widget* _back = nullptr;
  int _colorIndex = 0;
  MyGameManager* _gameManager = nullptr;
};

}  // namespace manifesto
