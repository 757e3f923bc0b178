/*
 * Lays out the Freedom mode controls, fills them from a record and reads them back into one. Build
 * must come first, since the other methods use its widgets without a null check; Init then picks
 * the starting values and remembers the game manager. Slider changes lead to ShowValues, which
 * rewrites all three value texts. StartGame collects the controls through Settings, passes the
 * record to the manager and the preferences, and starts the level.
 */
#include "ui/views/menu/setup_freedom_mode_ui.h"

#include <algorithm>
#include <cmath>

#include "game/my_game_manager.h"
#include "game/stored_keys.h"
#include "platform/preferences.h"
#include "platform/record_json.h"
#include "ui/button.h"
#include "ui/slider.h"
#include "ui/text.h"
#include "ui/text_field.h"
#include "ui/toggle.h"
#include "ui/toggle_group.h"
#include "ui/views/common/palette.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

namespace {

// Reference pixels of the panel's rows.
constexpr float kLabelX = 32;
constexpr float kLabelWidth = 230;
constexpr float kControlX = 280;
constexpr float kSliderWidth = 250;
constexpr float kRowHeight = 44;

ui::Text& AddLabel(ui::Widget& panel, const std::string& id, const char* term, float y) {
  auto& label = hud_style::AddText(panel, id, 20, FontKind::Text, palette::kText);
  label.SetTerm(term);
  label.SetBestFit(true, 12);
  label.SetWordWrap(false);
  label.Place({0, 0}, {kLabelWidth, kRowHeight}, {kLabelX, y});
  return label;
}

// Returns the button without a handler; AddSliderRow attaches the step to it.
ui::Button& AddStepButton(ui::Widget& panel, const std::string& id, const char* glyphText, Vector2 position) {
  auto& button = panel.Add<ui::Button>(id);
  hud_style::StyleButton(button, hud_style::kButton);
  button.cornerRadius = 8;
  button.Label().SetLiteral(glyphText);
  button.Label().SetFont(FontKind::Bold);
  button.Label().SetFontSize(22);
  button.Label().SetAlignment(TextAlign::Center);
  button.Place({0, 0}, {36, 36}, position);
  return button;
}

// "#RRGGBBAA" of a colour text as the content writes it, upper case.
std::string ColorText(std::string text) {
  // The parameter is an unsigned char because std::toupper has undefined behaviour for negative
  // values other than EOF, which a plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

SetupFreedomModeUI::SetupFreedomModeUI() = default;
// Defined here, where ToggleGroup is a complete type: the header only declares it, and the
// unique_ptr member needs the full type to delete it.
SetupFreedomModeUI::~SetupFreedomModeUI() = default;

// Adds a label, a slider between two step buttons, and a value text at the right edge. The slider
// is returned and the value text comes back through valueText, so the caller can store both in
// members.
ui::Slider& SetupFreedomModeUI::AddSliderRow(ui::Widget& panel, const std::string& id, const char* term, float y,
                                             const FreedomModeSetup::Range& range, float step, ui::Text*& valueText) {
  AddLabel(panel, id + "/label", term, y);
  auto& slider = panel.Add<ui::Slider>(id, range.minimum, range.maximum, range.initial);
  slider.SetWholeNumbers(true);
  slider.Place({0, 0}, {kSliderWidth, kRowHeight}, {kControlX + 44, y});
  // Both step handlers hold the slider by reference, so it must live as long as the buttons; all
  // of them are added to the same panel. Across the row, the less button covers 280 to 316, the
  // slider 324 to 574 and the more button starts at 582, which leaves 8 on either side of the
  // slider.
  AddStepButton(panel, id + "/less", "-", {kControlX, y + 4}).onClick.Add([&slider, step] {
    slider.SetValue(slider.Value() - step);
  });
  AddStepButton(panel, id + "/more", "+", {kControlX + kSliderWidth + 52, y + 4}).onClick.Add([&slider, step] {
    slider.SetValue(slider.Value() + step);
  });
  valueText = &hud_style::AddText(panel, id + "/value", 20, FontKind::Bold, palette::kText, TextAlign::Right);
  valueText->SetBestFit(true, 12);
  valueText->SetWordWrap(false);
  valueText->Place({1, 0}, {90, kRowHeight}, {-kLabelX, y});
  // ShowValues reads all three sliders and writes all three value texts, so this handler must not
  // run until Build has made every slider row.
  slider.onValueChanged.Add([this](float) { ShowValues(); });
  return slider;
}

void SetupFreedomModeUI::Build(ui::Widget& panel, const FreedomModeSetup& setup) {
  // The copy is kept because Init and Settings need the colours and initial values after Build has
  // returned.
  setup_ = setup;
  // Rows are 56 apart, so the six of them start at 92, 148, 204, 260, 316 and 372.
  float y = 92;
  _firstNationFollowersSlider = &AddSliderRow(panel, "menu/freedom/firstNation", "FreedomMode/FirstNation", y,
                                              setup.firstNationPercent, 1, _firstNationFollowersValueText);
  y += 56;
  // The whole numbers 0 to 2 are the indexes of kImpactNewsStateTerms.
  _impactNewsProbabilitySlider = &AddSliderRow(panel, "menu/freedom/newsImpact", "FreedomMode/NewsImpact", y,
                                               {0, 2, static_cast<float>(setup.newsImpact)}, 1, _impactNewsProbabilityValueText);
  y += 56;
  AddLabel(panel, "menu/freedom/color/label", "FreedomMode/Color", y);
  _ideologyColorToggleGroup = std::make_unique<ui::ToggleGroup>();
  for (std::size_t i = 0; i < setup.colors.size(); ++i) {
    auto& swatch = panel.Add<ui::Toggle>("menu/freedom/color/" + std::to_string(i));
    swatch.boxColor.ParseHex(setup.colors[i].c_str());
    swatch.checkColor = {1, 1, 1, 1};
    swatch.cornerRadius = 8;
    // Swatches are 46 apart and 38 wide, which leaves 8 between them: index 2 starts at 280 + 92 =
    // 372.
    swatch.Place({0, 0}, {38, 38}, {kControlX + static_cast<float>(i) * 46, y + 3});
    swatch.SetGroup(_ideologyColorToggleGroup.get());
    const int index = static_cast<int>(i);
    swatch.onValueChanged.Add([this, index](bool) { _colorIndex = index; });
    // Pushed in the order of the setup's colours, so _colorIndex picks both a swatch and its
    // colour text.
    _ideologyColorsImages.push_back(&swatch);
  }
  y += 56;
  AddLabel(panel, "menu/freedom/war/label", "FreedomMode/War", y);
  _warModeToggle = &panel.Add<ui::Toggle>("menu/freedom/war", setup.warMode);
  _warModeToggle->Place({0, 0}, {38, 38}, {kControlX, y + 3});
  y += 56;
  _maxReactionSlider = &AddSliderRow(panel, "menu/freedom/maxReaction", "FreedomMode/MaxReaction", y, setup.maxReaction,
                                     1000, _maxReactionValueText);
  y += 56;
  AddLabel(panel, "menu/freedom/name/label", "FreedomMode/Name", y);
  _customIdeologyName = &panel.Add<ui::TextField>("menu/freedom/name");
  _customIdeologyName->SetMaxLength(keys::IdeologyCustomName.maxLength);
  _customIdeologyName->Placeholder().SetTerm("Menu/NamePlaceholder");
  _customIdeologyName->Place({0, 0}, {390, kRowHeight}, {kControlX, y});
}

// Needs Build to have run with at least one colour, as a swatch is picked below. A null manager is
// accepted: the panel then shows the initial settings, and StartGame does nothing.
void SetupFreedomModeUI::Init(MyGameManager* gameManager) {
  _gameManager = gameManager;
  FreedomModeData shown = InitialSettings(setup_);
  if (gameManager && gameManager->FreedomModeData()) shown = *gameManager->FreedomModeData();
  // The sliders and the war switch are set without notifying; the single ShowValues at the end
  // brings the value texts up to date once everything is in place.
  _firstNationFollowersSlider->SetValueWithoutNotify(static_cast<float>(shown.FirstNationFollowersPercent));
  _impactNewsProbabilitySlider->SetValueWithoutNotify(static_cast<float>(shown.ImpactNewsProbability));
  // A value that is infinite or not a number is replaced by the initial one, since ShowValues
  // converts the slider's value to an integer, which is undefined for such values.
  _maxReactionSlider->SetValueWithoutNotify(std::isfinite(shown.MaxReaction) ? shown.MaxReaction : setup_.maxReaction.initial);
  _warModeToggle->SetIsOnWithoutNotify(shown.WarMode);
  // A stored colour the panel does not offer falls back to the initial switch.
  _colorIndex = std::clamp(setup_.initialColor, 0, static_cast<int>(_ideologyColorsImages.size()) - 1);
  // Both sides are put in upper case, so a stored "#ff8800ff" finds "#FF8800FF". If the setup
  // lists a colour twice, the later swatch is chosen.
  for (std::size_t i = 0; i < setup_.colors.size(); ++i) {
    if (ColorText(setup_.colors[i]) == ColorText(shown.IdeologyColor)) _colorIndex = static_cast<int>(i);
  }
  _ideologyColorsImages[static_cast<std::size_t>(_colorIndex)]->SetIsOn(true);
  // A custom name is shown only while Freedom mode is the selected ideology, so a name given to
  // another ideology does not turn up here. Otherwise the field is emptied.
  const bool named = gameManager && gameManager->Ideology().ideologyType == IdeologyType::FreedomMode && gameManager->HasIdeologyCustomName();
  _customIdeologyName->SetValue(named ? gameManager->IdeologyCustomName() : std::string());
  ShowValues();
}

void SetupFreedomModeUI::ShowValues() {
  const auto percent = static_cast<int>(_firstNationFollowersSlider->Value());
  _firstNationFollowersValueText->SetTerm("FreedomMode/PercentValue", {{"VALUE", std::to_string(percent)}});
  // The clamp keeps the index inside the three terms.
  const auto impact = std::clamp(static_cast<int>(_impactNewsProbabilitySlider->Value()), 0, 2);
  _impactNewsProbabilityValueText->SetTerm(kImpactNewsStateTerms[static_cast<std::size_t>(impact)]);
  // The cast drops the fraction, so 25000.0 is written as "25000".
  _maxReactionValueText->SetLiteral(std::to_string(static_cast<long long>(_maxReactionSlider->Value())));
}

// Builds the record from the controls' present values. The colour index is held within the list,
// so with five colours an index of 9 would give the last one, and the text is returned in upper
// case whatever the setup's spelling.
FreedomModeData SetupFreedomModeUI::Settings() const {
  const std::string& color = setup_.colors[static_cast<std::size_t>(
      std::clamp(_colorIndex, 0, static_cast<int>(setup_.colors.size()) - 1))];
  return FreedomModeData{static_cast<int>(_firstNationFollowersSlider->Value()),
                         std::clamp(static_cast<int>(_impactNewsProbabilitySlider->Value()), 0, 2), ColorText(color),
                         _warModeToggle->IsOn(), _maxReactionSlider->Value()};
}

void SetupFreedomModeUI::StartGame(Preferences& preferences) {
  // Without a manager nothing is stored either.
  if (!_gameManager) return;
  // Read once, so the manager and the preferences receive the same record.
  const FreedomModeData data = Settings();
  _gameManager->SetFreedomModeData(data);
  Write(preferences, keys::FreedomModeData, ToJson(data));
  // An empty name keeps "Freedom mode".
  if (!_customIdeologyName->Value().empty()) _gameManager->SetIdeologyCustomName(_customIdeologyName->Value());
  // Comes last, so that the record and the name are in place when the level starts.
  _gameManager->StartGame();
}

}  // namespace manifesto
