// The popups' term rules.
#include "ui/views/popups/popup_texts.h"

#include "game/ideology_rules.h"
#include "level/level_manager.h"
#include "news/news_category.h"
#include "news/news_item.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "perks/perk_terms.h"

namespace manifesto {

namespace {

bool IsReactionWarning(const NewsItem& news) { return news.Category() == NewsCategory::Category::IncreasedReaction; }

// The perk whose purchase would unlock a slot waiting for one; 0 when none is missing.
int MissingRequiredPerk(const PerkItem& perk, IdeologyType ideology, const LevelManager& level) {
  // The ideology's value indexes the table. A table too short to hold it, or an entry of 0, means
  // this ideology adds no requirement of its own.
  const auto index = static_cast<std::size_t>(ideology);
  if (index < perk.requiredPerkByIdeology.size()) {
    const int id = perk.requiredPerkByIdeology[index];
    const PerkSlot* slot = id != 0 ? level.GetPerkSlot(id) : nullptr;
    // The ideology's own requirement is named only while its slot is still Inaccessible; in any
    // other state the general list below decides.
    if (slot && slot->SlotState() == PerkSlot::State::Inaccessible) return id;
  }
  for (int id : perk.requiredPerks) {
    // List order decides which perk is named: with {4, 7, 9} and only 4 purchased, the result is
    // 7.
    if (!level.IsPerkPurchased(id)) return id;
  }
  return 0;
}

}  // namespace

std::string NewsInfoTitleTerm(IdeologyType ideology, const NewsItem& news, const Localization& localization) {
  std::string own = "News/News_" + std::to_string(news.id) + "/Title";
  if (localization.HasTranslation(own)) return own;
  const std::string_view warningTitle = RulesOf(ideology).reactionWarningTitleTerm;
  if (!warningTitle.empty() && IsReactionWarning(news)) return std::string(warningTitle);
  // A news without a category ends up with an empty term, so callers must accept one.
  return news.category ? news.category->name : std::string();
}

std::string OwnReactionWarningTerm(IdeologyType ideology, const NewsItem& news) {
  const std::string_view prefix = RulesOf(ideology).reactionWarningTextPrefix;
  // The empty result is also a signal: NewsInfoDescriptionTerm takes it as "no own text" and goes
  // on to its other rules.
  if (!IsReactionWarning(news) || prefix.empty()) return {};
  return std::string(prefix) + news.descTerm;
}

std::string NewsInfoDescriptionTerm(IdeologyType ideology, const NewsItem& news, const Localization& localization) {
  // Tested before the appeal group, so an ideology that has both a text prefix and
  // appealReactionWarnings shows its own text.
  if (std::string own = OwnReactionWarningTerm(ideology, news); !own.empty()) return own;
  if (IsReactionWarning(news) && RulesOf(ideology).appealReactionWarnings) {
    return "ReactionWarning/AppealGroup/" + news.descTerm;
  }
  return localization.HasTranslation(news.descTerm) ? news.descTerm : "News/News_" + std::to_string(news.id);
}

PopupText LockedPerkText(const PerkSlot& slot, IdeologyType ideology, const LevelManager& level,
                         const Localization& localization) {
  PopupText text;
  // The locked states count from 0 and the terms from 1, so state 2 reads "PerkLocked/Desc3".
  text.term = "PerkLocked/Desc" + std::to_string(static_cast<int>(slot.LockedState) + 1);
  const PerkItem* perk = slot.GetPerkItem();
  if (!perk) return text;
  // -1 stands for no perk to name; the text then goes out without a parameter.
  int named = -1;
  if (slot.LockedState == PerkSlot::SlotLockedState::RequiredPerk) named = MissingRequiredPerk(*perk, ideology, level);
  if (slot.LockedState == PerkSlot::SlotLockedState::ExclusionPerk && !perk->exclusionPerks.empty()) {
    named = perk->exclusionPerks.front();
  }
  if (named >= 0) {
    std::string term = PerkNameTerm(named);
    // A braced list is evaluated from left to right, so the term is translated before it is moved
    // away.
    text.parameters.push_back({"LOCKED_PERK", localization.GetTranslation(term), std::move(term)});
  }
  return text;
}

EndGameTerms EndGameTermsFor(IdeologyType ideology, bool isVictory, const EndGameDefaults& defaults) {
  const IdeologyRules& rules = RulesOf(ideology);
  // Title and text fall back separately, so an ideology may replace just one of them.
  const auto own = [](std::string_view term, const std::string& fallback) {
    return term.empty() ? fallback : std::string(term);
  };
  if (isVictory) {
    return {own(rules.victoryTitleTerm, defaults.victoryTitleTerm),
            own(rules.victoryTextTerm, defaults.victoryDescriptionTerm)};
  }
  return {own(rules.gameOverTitleTerm, defaults.gameOverTitleTerm),
          own(rules.gameOverTextTerm, defaults.gameOverDescriptionTerm)};
}

std::string ReactionTerm(IdeologyType ideology) { return std::string(RulesOf(ideology).reactionTerm); }

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty `from` would be found again at every position, and the loop would never end.
  if (from.empty()) return text;
  // The search resumes behind the inserted text, so a replacement that contains `from` is not
  // replaced again: "a" to "aa" turns "aba" into "aabaa".
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string ChartsShareText(const Localization& localization, std::size_t days, std::string_view ideologyNameTerm) {
  // The day count picks the counted form of the term and then fills it without padding, so 12 days
  // put "12" where "000" stood. The days go in before the ideology's name, so nothing in that name
  // can be taken for the placeholder.
  std::string text = ReplaceAll(
      localization.GetTranslation(localization.CountedTerm("Chart/ShareText", static_cast<std::int64_t>(days))),
      kDaysPlaceholder, std::to_string(days));
  // Replaced before the global parameters, which would put the player's own name there.
  text = ReplaceAll(std::move(text), "{[IDEOLOGY_CUSTOM_NAME]}", localization.GetTranslation(ideologyNameTerm));
  return localization.ApplyParameters(text);
}

}  // namespace manifesto
