// The nation panel's layout, texts and bars.
#include "ui/views/popups/nation_info_panel.h"

#include <algorithm>
#include <array>

#include "nations/nation.h"
#include "platform/localization.h"
#include "ui/progress_bar.h"
#include "ui/text.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/number_format.h"
#include "ui/views/hud/progress_bar_ui.h"

namespace manifesto {

namespace {

// Indexed by the value of NationLanguage, so the order here has to follow that enum. The strings
// are lookup keys passed to GetTranslation: respelling one here alone makes it ask for a different
// term.
constexpr std::array<std::string_view, kNationLanguageCount> kLanguageTerms = {
    "English", "French", "Spanish", "Portugese", "Slavian", "Germanic", "Turkic",
    "Persian", "Arabic", "Indian",  "Chinese",   "Korean",  "Japonese",
};

ui::Text& AddCaption(ui::Widget& parent, std::string id, std::string term, Vector2 position, float width) {
  ui::Text& caption = hud_style::AddText(parent, std::move(id), 14, FontKind::Text, {0.62f, 0.64f, 0.70f, 1});
  caption.SetTerm(std::move(term));
  caption.Place({0, 0}, {width, 18}, position);
  return caption;
}

}  // namespace

// The cast to an unsigned index lets one comparison reject values past the table as well as
// negative ones. Such a value gives an empty view, which LanguagesText takes as "leave this
// language out".
std::string_view NationLanguageTerm(NationLanguage language) {
  const auto index = static_cast<std::size_t>(language);
  return index < kLanguageTerms.size() ? kLanguageTerms[index] : std::string_view{};
}

std::string LanguagesText(std::span<const NationLanguage> languages, const Localization& localization) {
  std::string text;
  for (const NationLanguage language : languages) {
    const std::string_view term = NationLanguageTerm(language);
    if (term.empty()) continue;
    // The separator goes in only once something has been written, so skipped languages leave no
    // stray comma: two known languages around an unknown one give "A,", a line break and "B".
    if (!text.empty()) text += ",\n";
    text += localization.GetTranslation(term);
  }
  return text;
}

// Builds the fixed layout once and keeps plain pointers to the children; the texts and bar values
// that depend on a nation stay unset until Fill. The base takes a copy of `id` because each
// child's id is still built from it.
NationInfoPanel::NationInfoPanel(std::string id) : ui::Panel(id, hud_style::kPanel) {
  cornerRadius = 12;
  SetBlocksRaycasts(true);
  name_ = &hud_style::AddText(*this, id + "/name", 22, FontKind::Bold);
  name_->Place({0, 0}, {300, 30}, {16, 8});

  AddCaption(*this, id + "/stateCaption", "Hud/StateControl", {16, 40}, 140);
  etatism_ = &hud_style::AddText(*this, id + "/etatism", 17, FontKind::Bold);
  etatism_->Place({0, 0}, {140, 22}, {16, 58});
  AddCaption(*this, id + "/economyCaption", "Hud/Economy", {166, 40}, 150);
  economic_ = &hud_style::AddText(*this, id + "/economic", 17, FontKind::Bold);
  economic_->Place({0, 0}, {150, 22}, {166, 58});

  AddCaption(*this, id + "/languagesCaption", "Hud/Languages", {330, 7}, 130);
  languages_ = &hud_style::AddText(*this, id + "/languages", 15, FontKind::Text);
  languages_->SetVerticalAlignment(ui::VerticalAlign::Top);
  languages_->Place({0, 0}, {130, 96}, {330, 26});

  population_ = &Add<ProgressBarUI>(id + "/populationBar");
  population_->Label().SetTerm("Hud/Followers");
  population_->Place({0, 0}, {300, 38}, {16, 86});
  population_->SetColor(hud_style::kFollowers);
  share_ = &hud_style::AddText(*this, id + "/followersShare", 14, FontKind::Bold, hud_style::kFollowers,
                               TextAlign::Right);
  share_->SetWordWrap(false);
  // Lies over the bar's label row: 196 + 120 = 316 is also the bar's right edge, 16 + 300, so the
  // right-aligned number ends flush with the bar.
  share_->Place({0, 0}, {120, 18}, {196, 86});
  share_->SetBlocksRaycasts(false);
  deads_ = &Add<ProgressBarUI>(id + "/deadsBar");
  deads_->Label().SetTerm("Hud/Dead");
  deads_->Place({0, 0}, {100, 38}, {470, 86});
  deads_->SetColor(hud_style::kDeadBar);
  // Beside the languages, the bars only show the shares; the panel takes the taps.
  population_->Bar().SetBlocksRaycasts(false);
  deads_->Bar().SetBlocksRaycasts(false);
}

void NationInfoPanel::Fill(const Nation& nation, const Localization& localization) {
  const NationItem& item = nation.NationItem();
  name_->SetTerm(item.name);
  etatism_->SetTerm(item.etatism ? "Strong" : "Low");
  economic_->SetTerm(item.rich ? "Developed" : "Developing");
  // Already translated and joined, hence a literal, while the name and the two ratings are set as
  // terms.
  languages_->SetLiteral(LanguagesText(item.languages, localization));
  // Both bars drop to zero at once, so that the fills RefreshBars sets next do not start from the
  // nation shown before.
  population_->Bar().SetValueImmediately(0);
  deads_->Bar().SetValueImmediately(0);
  RefreshBars(nation);
}

void NationInfoPanel::RefreshBars(const Nation& nation) {
  const double population = nation.NationItem().population;
  // Guards the divisions below against a population of zero.
  if (population <= 0) {
    population_->SetFill(0);
    deads_->SetFill(0);
    return;
  }
  const double deadShare = std::clamp(static_cast<double>(nation.DeadsCount()) / population, 0.0, 1.0);
  const double followerShare = static_cast<double>(nation.nationData.followers) / population;
  deads_->SetFill(static_cast<float>(deadShare));
  // The dead take their share first and the followers' bar gets at most the rest. With a
  // population of 100, 30 dead and 80 followers, the bars show 0.3 and 0.7, while the number
  // beside them is limited only to the whole and stays at 0.8. As deadShare is at most 1, the
  // upper bound never falls below zero, which clamp requires.
  population_->SetFill(static_cast<float>(std::clamp(followerShare, 0.0, 1.0 - deadShare)));
  FormatPercent(std::clamp(followerShare, 0.0, 1.0), formatted_);
  // The text widget is touched only when the written number changes, so repeated refreshes with
  // the same share cost no new text.
  if (formatted_ != shareText_) {
    shareText_ = formatted_;
    share_->SetLiteral(shareText_);
  }
}

}  // namespace manifesto
