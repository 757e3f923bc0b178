// The help screen: one button per rule of the game, the chosen rule's title and text, the
// makers' page on a social network, the credits roll and the way back to the menu.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/views/menu/menu_screen.h"

namespace manifesto {

class AutoScrollTitles;

namespace ui {
class Button;
class Icon;
class ScrollList;
class Text;
}  // namespace ui

struct RulesEntry {
  std::string title;        // term
  std::string description;  // term
};

// The shipped rules, in the order of their buttons.
std::vector<RulesEntry> DefaultRules();

class RulesUI : public MenuScreen {
 public:
  RulesUI();

  // Set by the scene builder before the screen wakes.
  std::vector<RulesEntry> rules;
  AutoScrollTitles* autoScrollTitles = nullptr;
  // Empty: the social button opens nothing.
  std::string socialUrl;

  // Shows the page with the chosen rule's text scrolled to its start.
  void Open() override;
  // Plays the click, marks the rule's button as the active one and shows the rule; the social
  // button shows only with the first rule. An index past the rules is logged and ignored.
  void SelectRule(std::size_t index);
  void OpenCredits();
  void OpenSocialPage();

  std::size_t SelectedRule() const { return selectedIndex_; }

  void Awake() override;
  void Update() override;

 private:
  void BuildRuleButtons(ui::Widget& parent);
  void BuildRuleCard(ui::Widget& parent);
  void BuildFooter();
  void ShowRule(std::size_t index);

  std::vector<ui::Button*> buttons_;
  ui::Button* selectedButton = nullptr;
  std::size_t selectedIndex_ = 0;
  ui::Text* titleText = nullptr;
  ui::Text* descriptionText = nullptr;
  ui::ScrollList* descriptionScroll_ = nullptr;
  // Shown while the rule's text goes on below the card.
  ui::Icon* moreBelow_ = nullptr;
  ui::Button* twitterButton = nullptr;
  ui::Button* creditsButton = nullptr;
};

}  // namespace manifesto
