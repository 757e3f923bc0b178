// Which terms the level's popups show: the news panel's title and description, the locked-perk
// reason and the end-of-game texts, by ideology.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/ideology_item.h"
#include "platform/localization.h"

namespace manifesto {

class LevelManager;
class PerkSlot;
struct NewsItem;

// "ReactionWarningTitle/Pacifism" or "/Militarism" for a reaction warning under those ideologies,
// else the category's name;
// the news's own "News/News_<id>/Title" wins when it has a text.
std::string NewsInfoTitleTerm(IdeologyType ideology, const NewsItem& news, const Localization& localization);
// The news's own term when it has a text, else "News/News_<id>"; reaction warnings of the appeal
// ideologies read "ReactionWarning/AppealGroup/" + the news's term, and under Militarism, whose junta
// is the government, "ReactionWarning/Militarism/" + the news's term.
std::string NewsInfoDescriptionTerm(IdeologyType ideology, const NewsItem& news, const Localization& localization);
// The ideology's own text of a reaction warning ("ReactionWarning/Militarism/" + the news's term),
// which the news list and the ticker show too; empty for a news that is not one, or an ideology
// without its own.
std::string OwnReactionWarningTerm(IdeologyType ideology, const NewsItem& news);

struct PopupText {
  std::string term;
  std::vector<TermParameter> parameters;
};

// "PerkLocked/Desc1" to "Desc4" by the slot's locked state; a missing or excluding perk is named
// in "LOCKED_PERK".
PopupText LockedPerkText(const PerkSlot& slot, IdeologyType ideology, const LevelManager& level,
                         const Localization& localization);

struct EndGameTerms {
  std::string title;
  std::string description;
};

// The editor's terms, which a few ideologies replace with their own.
struct EndGameDefaults {
  std::string victoryTitleTerm = "Victory_TITLE";
  std::string victoryDescriptionTerm = "Victory_TEXT";
  std::string gameOverTitleTerm = "GameOver_TITLE";
  std::string gameOverDescriptionTerm = "GameOver_TEXT";
};

EndGameTerms EndGameTermsFor(IdeologyType ideology, bool isVictory, const EndGameDefaults& defaults);

// The ideology's word for the reaction: "Discontent", "Extermination", "Depression" or "Reaction".
std::string ReactionTerm(IdeologyType ideology);

// Every `from` of `text` replaced by `to`.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
// Where the charts' texts take the number of days the level lasted.
inline constexpr std::string_view kDaysPlaceholder = "000";

// "Chart/ShareText" with the days the level lasted for "000" and the ideology's own name (not the
// player's name for it) for "{[IDEOLOGY_CUSTOM_NAME]}".
std::string ChartsShareText(const Localization& localization, std::size_t days, std::string_view ideologyNameTerm);

}  // namespace manifesto
