// The term and parameters of a news entry, shared by the news list and the ticker.
#include "ui/views/popups/news_text.h"

#include "level/level_manager.h"
#include "nations/nation.h"
#include "news/news_item.h"
#include "news/released_news_data.h"
#include "perks/perk_terms.h"
#include "ui/views/popups/popup_texts.h"

namespace manifesto {

// Picks the term first, then adds parameters only for what the entry really names. Without a level
// the result is the plain term with no parameters, since ideology, nations and perks are all
// looked up through it.
NewsText NewsTextOf(const ReleasedNewsEntry& entry, const NewsItem& news, const LevelManager* level,
                    const Localization& localization) {
  NewsText text;
  text.term = localization.HasTranslation(news.descTerm) ? news.descTerm : "News/News_" + std::to_string(news.id);
  if (!level) return text;
  // A non-empty warning term for the player's ideology replaces whichever term was chosen above.
  if (std::string own = OwnReactionWarningTerm(level->Ideology(), news); !own.empty()) text.term = std::move(own);
  // Nation ids count from 0, whereas a perk id of 0 or less means no perk.
  if (entry.nationId >= 0 && entry.nationId < kNationCount) {
    if (const Nation* nation = level->GetNationById(static_cast<NationId>(entry.nationId))) {
      const std::string& term = nation->NationItem().name;
      text.parameters.push_back({"RANDOM_NATION", localization.GetTranslation(term), term});
    }
  }
  if (entry.perkId > 0 && level->GetPerkItem(entry.perkId)) {
    std::string term = PerkNameTerm(entry.perkId);
    // Braced initialisers are evaluated left to right, so the translation is read before `term` is
    // moved away.
    text.parameters.push_back({"RANDOM_PERK", localization.GetTranslation(term), std::move(term)});
  }
  return text;
}

}  // namespace manifesto
