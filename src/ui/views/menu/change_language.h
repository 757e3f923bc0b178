// The language choice of the main menu: the first start follows the device's language when it is
// translated, the arrows step through the shipped languages, and applying stores the choice.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace manifesto {

class Localization;
class Preferences;

namespace ui {
class Text;
}

class ChangeLanguage {
 public:
  // Show the name of the language the arrows are on; either may be null.
  ui::Text* languageText = nullptr;
  ui::Text* settingsLanguageText = nullptr;

  void Init(Localization& localization, Preferences& preferences);
  // Move the choice without applying it; they stop at the ends of the list.
  void NextLanguage();
  void PrevLanguage();
  // Applies the language the arrows are on and remembers it.
  void SetLanguage();

  std::size_t LanguageIndex() const { return languageIndex; }

 private:
  void ShowName();

  Localization* localization_ = nullptr;
  Preferences* preferences_ = nullptr;
  std::size_t languageIndex = 0;
  std::size_t languagesCount = 0;
  std::vector<std::string> languages;
};

}  // namespace manifesto
