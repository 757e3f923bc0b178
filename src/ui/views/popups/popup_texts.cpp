// The popups' term rules.
#include "ui/views/popups/popup_texts.h"

#include "level/level_manager.h"
#include "news/news_category.h"
#include "news/news_item.h"
#include "perks/perk_item.h"
#include "perks/perk_slot.h"
#include "perks/perk_terms.h"

namespace manifesto {

namespace {

bool IsReactionWarning(const NewsItem& news) { return news.Category() == NewsCategory::Category::IncreasedReaction; }

// The ideologies whose reaction warnings speak of keeping the appeal up.
bool IsAppealGroup(IdeologyType ideology) {
  switch (ideology) {
    case IdeologyType::Anarchy:
    case IdeologyType::Communism:
    case IdeologyType::Imperialism:
    case IdeologyType::Libertarianism:
    case IdeologyType::Ecologism:
      return true;
    default:
      return false;
  }
}

// The perk whose purchase would unlock a slot waiting for one; 0 when none is missing.
int MissingRequiredPerk(const PerkItem& perk, IdeologyType ideology, const LevelManager& level) {
  const auto index = static_cast<std::size_t>(ideology);
  if (index < perk.requiredPerkByIdeology.size()) {
    const int id = perk.requiredPerkByIdeology[index];
    const PerkSlot* slot = id != 0 ? level.GetPerkSlot(id) : nullptr;
    if (slot && slot->SlotState() == PerkSlot::State::Inaccessible) return id;
  }
  for (int id : perk.requiredPerks) {
    if (!level.IsPerkPurchased(id)) return id;
  }
  return 0;
}

}  // namespace

std::string NewsInfoTitleTerm(IdeologyType ideology, const NewsItem& news, const Localization& localization) {
  std::string own = "News/News_" + std::to_string(news.id) + "/Title";
  if (localization.HasTranslation(own)) return own;
  if (ideology == IdeologyType::Pacifism && IsReactionWarning(news)) return "ReactionWarningTitle/Pacifism";
  if (ideology == IdeologyType::Militarism && IsReactionWarning(news)) return "ReactionWarningTitle/Militarism";
  return news.category ? news.category->name : std::string();
}

std::string MilitarismWarningTerm(IdeologyType ideology, const NewsItem& news) {
  // Under Militarism the junta is the government, so its warnings speak of the country turning on it.
  if (!IsReactionWarning(news) || ideology != IdeologyType::Militarism) return {};
  return "ReactionWarning/Militarism/" + news.descTerm;
}

std::string NewsInfoDescriptionTerm(IdeologyType ideology, const NewsItem& news, const Localization& localization) {
  if (std::string own = MilitarismWarningTerm(ideology, news); !own.empty()) return own;
  if (IsReactionWarning(news) && IsAppealGroup(ideology)) return "ReactionWarning/AppealGroup/" + news.descTerm;
  return localization.HasTranslation(news.descTerm) ? news.descTerm : "News/News_" + std::to_string(news.id);
}

PopupText LockedPerkText(const PerkSlot& slot, IdeologyType ideology, const LevelManager& level,
                         const Localization& localization) {
  PopupText text;
  text.term = "PerkLocked/Desc" + std::to_string(static_cast<int>(slot.LockedState) + 1);
  const PerkItem* perk = slot.GetPerkItem();
  if (!perk) return text;
  int named = -1;
  if (slot.LockedState == PerkSlot::SlotLockedState::RequiredPerk) named = MissingRequiredPerk(*perk, ideology, level);
  if (slot.LockedState == PerkSlot::SlotLockedState::ExclusionPerk && !perk->exclusionPerks.empty()) {
    named = perk->exclusionPerks.front();
  }
  if (named >= 0) {
    std::string term = PerkNameTerm(named);
    text.parameters.push_back({"LOCKED_PERK", localization.GetTranslation(term), std::move(term)});
  }
  return text;
}

EndGameTerms EndGameTermsFor(IdeologyType ideology, bool isVictory, const EndGameDefaults& defaults) {
  if (isVictory) {
    switch (ideology) {
      case IdeologyType::Pacifism:
        return {"Victory_TITLE/Pacifism", "Victory_TEXT/Pacifism"};
      case IdeologyType::Capitalism:
        return {"Victory_TITLE/Consumerism", "Victory_TEXT/Consumerism"};
      case IdeologyType::Ecologism:
        return {"Victory_TITLE/Ecologism", "Victory_TEXT/Ecologism"};
      default:
        return {defaults.victoryTitleTerm, defaults.victoryDescriptionTerm};
    }
  }
  if (ideology == IdeologyType::Pacifism) return {"GameOver_TITLE/Pacifism", "GameOver_TEXT/Pacifism"};
  // These end at the reaction's limit however many still follow, so the text says what ended them.
  if (ideology == IdeologyType::Militarism) return {defaults.gameOverTitleTerm, "GameOver_TEXT/Militarism"};
  if (ideology == IdeologyType::Capitalism) return {defaults.gameOverTitleTerm, "GameOver_TEXT/Consumerism"};
  return {defaults.gameOverTitleTerm, defaults.gameOverDescriptionTerm};
}

const char* ReactionTerm(IdeologyType ideology) {
  switch (ideology) {
    case IdeologyType::Militarism:
      return "Discontent";
    case IdeologyType::Pacifism:
      return "Extermination";
    case IdeologyType::Capitalism:
      return "Depression";
    default:
      return "Reaction";
  }
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  if (from.empty()) return text;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string ChartsShareText(const Localization& localization, std::size_t days, std::string_view ideologyNameTerm) {
  std::string text = ReplaceAll(
      localization.GetTranslation(localization.CountedTerm("Chart/ShareText", static_cast<std::int64_t>(days))),
      kDaysPlaceholder, std::to_string(days));
  // Replaced before the global parameters, which would put the player's own name there.
  text = ReplaceAll(std::move(text), "{[IDEOLOGY_CUSTOM_NAME]}", localization.GetTranslation(ideologyNameTerm));
  return localization.ApplyParameters(text);
}

}  // namespace manifesto
