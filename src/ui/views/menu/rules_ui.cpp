/*
 * Shows a column of rule buttons beside a card with the chosen rule's title and text. Awake builds
 * the buttons, the card and the footer, and only then shows the first rule, because ShowRule
 * touches widgets from all three steps. A click on a rule runs SelectRule, which checks the index,
 * plays the sound and hands over to ShowRule. Open and Update work on the description's scroll
 * list, so they need Awake to have run.
 */
#include "ui/views/menu/rules_ui.h"

#include "platform/engine.h"
#include "platform/log.h"
#include "ui/button.h"
#include "ui/icon.h"
#include "ui/panel.h"
#include "ui/scroll_list.h"
#include "ui/text.h"
#include "ui/views/menu/auto_scroll_titles.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/palette.h"

namespace manifesto {

namespace {

// Font Awesome 4.7.
constexpr char32_t kSocialGlyph = 0xf1e0;
constexpr char32_t kCreditsGlyph = 0xf005;
constexpr char32_t kMoreBelowGlyph = 0xf078;
// Reference pixels of text still hidden below the card for the cue to show.
constexpr float kMoreBelowSlack = 2;

constexpr Vector2 kRuleButtonSize{340, 50};
constexpr float kRuleButtonGap = 8;
constexpr float kTop = 104;

// The active rule's button stands out in the accent colour; the others look like cards.
void SetActiveLook(ui::Button& button, bool active) {
  hud_style::StyleButton(button, active ? palette::kAccent : palette::kCard);
  button.cornerRadius = 10;
}

}  // namespace

// Each entry's text term is its title term with "/Text" added.
std::vector<RulesEntry> DefaultRules() {
  return {
      {"Rules/Goal", "Rules/Goal/Text"},
      {"Rules/FirstNation", "Rules/FirstNation/Text"},
      {"Rules/Reaction", "Rules/Reaction/Text"},
      {"Rules/Perks", "Rules/Perks/Text"},
      {"Rules/News", "Rules/News/Text"},
      {"Rules/Classic", "Rules/Classic/Text"},
      {"Rules/Imperialism", "Rules/Imperialism/Text"},
      {"Rules/MilitarismPacifism", "Rules/MilitarismPacifism/Text"},
      {"Rules/CapitalismFreedom", "Rules/CapitalismFreedom/Text"},
      {"Rules/Controls", "Rules/Controls/Text"},
  };
}

// The default rules stand unless they are replaced before Awake, which makes the buttons from
// them.
RulesUI::RulesUI() : MenuScreen("RulesUI", "help"), rules(DefaultRules()) {}

void RulesUI::Awake() {
  ui::Canvas::Awake();
  ui::Panel& page = BuildPage("Rules/Header");
  BuildRuleButtons(page);
  BuildRuleCard(page);
  BuildFooter();
  // ShowRule is called directly rather than through SelectRule, so building the page makes no
  // click. Without rules there is no button to mark, and the card stays without a term.
  if (!rules.empty()) ShowRule(0);
}

// Fills buttons_ in step with rules, so one index serves both. The list must keep its size after
// this, since SelectRule checks an index against rules while ShowRule uses it on buttons_.
void RulesUI::BuildRuleButtons(ui::Widget& parent) {
  for (std::size_t index = 0; index < rules.size(); ++index) {
    auto& button = parent.Add<ui::Button>("help/rule/" + std::to_string(index));
    SetActiveLook(button, false);
    // Buttons are 58 apart, 50 of height and 8 of gap: index 2 lands at 104 + 2 * 58 = 220.
    button.Place({0, 0}, kRuleButtonSize,
                 {40, kTop + static_cast<float>(index) * (kRuleButtonSize.y + kRuleButtonGap)});
    ui::Text& label = button.Label();
    label.SetTerm(rules[index].title);
    label.SetFontSize(20);
    label.SetBestFit(true, 11);
    label.Stretch({14, 0, 14, 0});
    button.onClick.Add([this, index] { SelectRule(index); });
    buttons_.push_back(&button);
  }
}

void RulesUI::BuildRuleCard(ui::Widget& parent) {
  auto& card = parent.Add<ui::Panel>("help/card", palette::kCard);
  card.cornerRadius = 16;
  card.SetAnchors({0, 0}, {1, 0});
  // The rule buttons end at 40 + 340 = 380, so a left edge of 400 leaves 20 between them and the
  // card.
  card.SetOffsets({400, kTop}, {-40, 600});
  titleText = &hud_style::AddText(card, "help/title", 30, FontKind::Bold, palette::kTitle);
  titleText->SetAnchors({0, 0}, {1, 0});
  titleText->SetOffsets({28, 18}, {-28, 66});

  descriptionScroll_ = &card.Add<ui::ScrollList>("help/description");
  descriptionScroll_->Stretch({28, 78, 20, 18});
  descriptionScroll_->SetPadding({0, 0, 8, 0});
  descriptionText = &descriptionScroll_->Add<ui::Text>("help/descriptionText");
  descriptionText->SetFontSize(21);
  descriptionText->SetLineSpacing(1.2f);
  descriptionText->SetAutoHeight(true);
  descriptionText->SetBlocksRaycasts(false);
  descriptionText->color = palette::kText;
  moreBelow_ = &card.Add<ui::Icon>("help/moreBelow", kMoreBelowGlyph, palette::kMuted);
  moreBelow_->Place({1, 1}, {22, 22}, {-8, -4});
  // Update decides from here on whether the cue shows.
  moreBelow_->SetVisible(false);
}

void RulesUI::BuildFooter() {
  twitterButton = &AddFooterButton("social", "Rules/Social", {0, 1}, {300, 56}, {400, -40});
  twitterButton->SetIcon(kSocialGlyph, 26);
  twitterButton->onClick.Add([this] { OpenSocialPage(); });
  creditsButton = &AddFooterButton("credits", "Rules/Credits", {1, 1}, {220, 56}, {-280, -40});
  creditsButton->SetIcon(kCreditsGlyph, 24);
  creditsButton->onClick.Add([this] { OpenCredits(); });
  AddBackButton({1, 1}, {220, 56}, {-40, -40});
}

void RulesUI::Open() {
  MenuScreen::Open();
  descriptionScroll_->SetScrollOffset(0);
}

// The cue is worked out anew on each update, so it follows both scrolling and a change of rule
// without a handler for either. A hidden page skips the work.
void RulesUI::Update() {
  if (!Panel().IsVisible()) return;
  // With a maximum offset of 300, an offset of 290 leaves 10 and shows the cue, while 299 leaves
  // 1, within the slack, and hides it.
  const float hidden = descriptionScroll_->MaxScrollOffset() - descriptionScroll_->ScrollOffset();
  moreBelow_->SetVisible(hidden > kMoreBelowSlack);
}

// The index is checked before the click, so an ignored request makes no sound.
void RulesUI::SelectRule(std::size_t index) {
  if (index >= rules.size()) {
    LogWarning("Help: there is no rule " + std::to_string(index));
    return;
  }
  PlayClick();
  ShowRule(index);
}

// Expects an index that is valid in both rules and buttons_; the callers check it.
void RulesUI::ShowRule(std::size_t index) {
  // Null on the first call. The old button is reset before the new one is marked, so choosing the
  // same rule again still leaves it in the accent colour.
  if (selectedButton) SetActiveLook(*selectedButton, false);
  selectedButton = buttons_[index];
  SetActiveLook(*selectedButton, true);
  selectedIndex_ = index;
  titleText->SetTerm(rules[index].title);
  descriptionText->SetTerm(rules[index].description);
  // The offset belongs to the previous rule's text, so the new one starts from its top.
  descriptionScroll_->SetScrollOffset(0);
  twitterButton->SetVisible(index == 0);
}

void RulesUI::OpenCredits() {
  PlayClick();
  // Without a credits roll set, the button only clicks.
  if (autoScrollTitles) autoScrollTitles->OpenCredits();
}

void RulesUI::OpenSocialPage() {
  PlayClick();
  // The click has already played by now; a refusal to open the page is only logged.
  if (!engine().browser().Open(socialUrl)) LogWarning("Help: the social page could not be opened");
}

}  // namespace manifesto
