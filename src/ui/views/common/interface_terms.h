// Every localization term the game's screens use by name, so the content check can demand a text
// for each in every shipped language; the ideologies' own terms come from their rules.
#pragma once

#include <array>
#include <string_view>

namespace manifesto {

inline constexpr auto kInterfaceTerms = std::to_array<std::string_view>({
    "Game/Title",     "Game/Tagline",     "Loading/Text",        "Difficulty/Easy",
    "Difficulty/Normal", "Difficulty/Hard", "Difficulty/Choose", "Menu/ChooseIdeology",
    "Menu/Back",      "Menu/Quit",        "Menu/Continue",
    // The level's HUD.
    "Propaganda", "Appeal", "Community", "Reaction", "Income",
    "Strong", "Low", "Developed", "Developing", "MilitaryPower", "WarStatusWeak", "WarStatusStrong",
    "English", "French", "Spanish",
    "Portugese", "Slavian", "Germanic", "Turkic", "Persian", "Arabic", "Indian", "Chinese", "Korean", "Japonese",
    "Hud/StateControl", "Hud/Economy", "Hud/Languages", "Hud/Followers", "Hud/Dead", "Hud/Perks", "Hud/Map",
    "Hud/ChooseTarget", "Hud/RemoveResistance", "Hud/SendArmyInfo", "Hud/MilitaryOperation", "Hud/StateCoup",
    "Hud/WarInfo", "Hud/MainPerks", "Hud/WarPerks", "Hud/PerksFirstEnterInfo", "Hud/Close", "Hud/News",
    "Hud/NoNews", "Hud/Buy", "Hud/Purchased",
    // The news ticker's still line between two news.
    "Hud/TickerIdle",
    // The HUD's prompt for the first nation.
    "Hud/StartPrompt", "Hud/StartPromptTutorial",
    // The level's popups.
    "Popup/Continue", "Popup/NotEnoughMoney", "Popup/PerkIsLocked", "Delusion", "Fear", "PerkLocked/Desc1",
    "PerkLocked/Desc2", "PerkLocked/Desc3", "PerkLocked/Desc4", "Popup/FirstNationTitle", "Popup/FirstNationText",
    "Popup/SpecialPerkTitle", "Popup/WarOperationsTitle", "Popup/WarOperationsText", "Popup/Start",
    "Popup/FreedomStart", "Popup/Settings", "Popup/Music", "Popup/Sound", "Popup/SaveAndQuit", "Popup/ToMenu",
    "Popup/Score",
    "Popup/Restart", "Victory_TITLE", "Victory_TEXT", "GameOver_TITLE", "GameOver_TEXT",
    "Popup/RateTitle", "Popup/RateText", "Popup/RateLater",
    // The main menu.
    "Menu/Play", "Menu/FreedomMode", "Menu/HowToPlay", "Menu/BestScores", "Menu/Settings", "Menu/Language",
    "Menu/Apply", "Menu/ChooseLanguage", "Menu/NamePlaceholder", "Menu/InfoTitle", "Menu/InfoText", "Menu/InfoLink",
    "Menu/CompletedTitle", "Menu/CompletedText", "Menu/AbandonTitle", "Menu/AbandonText", "Menu/AbandonConfirm",
    "Menu/TakeGift", "Daily gift", "Your Free Entry Bonus", "AdditionalReward/Title", "AdditionalReward/Desc",
    // The Freedom mode setup panel and the settings' tutorial switch.
    "FreedomMode/Title", "FreedomMode/FirstNation", "FreedomMode/PercentValue", "FreedomMode/NewsImpact",
    "FreedomMode/NewsImpactOff", "FreedomMode/NewsImpactOn", "FreedomMode/NewsImpactMax", "FreedomMode/Color",
    "FreedomMode/War", "FreedomMode/MaxReaction", "FreedomMode/Name", "FreedomMode/Start", "Tutorial/Replay",
    // The help screen, its credits roll and the best scores.
    "Rules/Header", "Rules/Social", "Rules/Credits", "Rules/Goal", "Rules/Goal/Text", "Rules/FirstNation",
    "Rules/FirstNation/Text", "Rules/Reaction", "Rules/Reaction/Text", "Rules/Perks", "Rules/Perks/Text",
    "Rules/News", "Rules/News/Text", "Rules/Classic", "Rules/Classic/Text", "Rules/Imperialism",
    "Rules/Imperialism/Text", "Rules/MilitarismPacifism", "Rules/MilitarismPacifism/Text",
    "Rules/CapitalismFreedom", "Rules/CapitalismFreedom/Text", "Rules/Controls", "Rules/Controls/Text",
    "Credits/CloseHint", "Credits/Design", "Credits/Design/Text", "Credits/Programming",
    "Credits/Programming/Text", "Credits/Content", "Credits/Content/Text", "Credits/Sound", "Credits/Sound/Text",
    "Credits/Map", "Credits/Map/Text", "Credits/Fonts", "Credits/Fonts/Text", "Credits/Libraries",
    "Credits/Libraries/Text", "Credits/Thanks", "Credits/Thanks/Text", "Scores/Header", "Scores/Leaderboard",
    // The statistics charts and sharing.
    "Popup/Charts", "Popup/Share", "Chart/GameStatistics",
    "Chart/Thousands", "Chart/Millions", "Chart/Billions", "PerksChart/Popularity", "PerksChart/InitialCountry",
    "PerksChart/Oposition", "Libertarianism", "Imperialism", "PublicFear",
    "PublicDelusion",
    // The calendar's month names on the date displays.
    "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec",
    // The news popups' setting and the collapse warning.
    "Popup/NewsPopups", "Popup/NewsPopups/All", "Popup/NewsPopups/Important", "Popup/NewsPopups/None",
    "Hud/CollapseWarning", "Hud/SpendMoneyPrompt",
    // The bonus panels and cards, and the house advertisement.
    "Popup/Bonuses", "Popup/BonusOffer", "Bonuses/SelectText", "Bonuses/OfferText", "Bonuses/WatchAd",
    "Bonuses/NoAds", "Bonuses/NextAdsIn", "Bonuses/Open", "HouseAd/Badge", "HouseAd/Tagline", "HouseAd/Pitch1",
    "HouseAd/Pitch2", "HouseAd/Pitch3", "HouseAd/Countdown",
    // The global text parameters.
    "LOW", "NORMAL",
});

// Texts with a count: each language writes every plural form its rule uses ("<term>/one" …).
inline constexpr auto kCountedTerms = std::to_array<std::string_view>({
    "PerksChart/MonthCount", "Chart/GameStatisticsDescription", "Chart/Defeat/GameStatisticsDescription",
    "Chart/ShareText"});

}  // namespace manifesto
