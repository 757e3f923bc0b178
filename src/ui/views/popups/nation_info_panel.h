// The information panel of a tapped nation: name, state control, economy, languages, and bars of
// its followers and its dead as shares of its population.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "nations/nation_language.h"
#include "ui/panel.h"

namespace manifesto {

class Localization;
class Nation;
class ProgressBarUI;

namespace ui {
class Text;
}

// The term naming a language in the panel ("English", "Portugese", …).
std::string_view NationLanguageTerm(NationLanguage language);
// The translated language names joined by "," and a line break.
std::string LanguagesText(std::span<const NationLanguage> languages, const Localization& localization);

class NationInfoPanel : public ui::Panel {
 public:
  // Children ids start with `id` + "/".
  explicit NationInfoPanel(std::string id);

  ProgressBarUI& nationPopulationBar() { return *population_; }
  ProgressBarUI& nationDeadsBar() { return *deads_; }
  ui::Text& nationNameLocalize() { return *name_; }
  ui::Text& nationEtatismLocalize() { return *etatism_; }
  ui::Text& nationEconomicLocalize() { return *economic_; }
  ui::Text& nationLanguageText() { return *languages_; }

  void Fill(const Nation& nation, const Localization& localization);
  // The two bars from the nation's current counts, and the followers' share as a number, which
  // shows a first nation's progress long before its bar does.
  void RefreshBars(const Nation& nation);
  ui::Text& followersShareText() { return *share_; }

 private:
  ui::Text* name_;
  ui::Text* etatism_;
  ui::Text* economic_;
  ui::Text* languages_;
  ProgressBarUI* population_;
  ProgressBarUI* deads_;
  ui::Text* share_;
  std::string shareText_;
  std::string formatted_;
};

}  // namespace manifesto
