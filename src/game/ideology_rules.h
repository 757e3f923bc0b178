// What each ideology changes in the level's rules and screens, in one place: the rules and views
// ask RulesOf(ideology) for a named difference instead of testing which ideology is played.
#pragma once

#include <string_view>
#include <vector>

#include "game/ideology_item.h"

namespace manifesto {

// The nations an ideology's growth favours.
enum class FavouredNations { None, Poor, Rich, Etatist, NotEtatist };

// Which reaction warnings the level releases as the reaction climbs.
enum class ReactionWarnings { Standard, Pacifist, None };

// The row of the difficulty table that gives the reaction's limit.
enum class ReactionLimitRow { Classic, Militarism, Other };

// What the level does with the news of a United Nations resolution.
enum class ResolutionNews { Released, NeverReleased, RemovedFromCatalogue };

struct IdeologyRules {
  // --- Perk tree and its screens
  // Its own branch of the perk tree with a main and an additional tab; without one, the level
  // uses the shared tree and the perk view has no tabs.
  bool ownPerkBranch = false;
  // The content file of its own branch; empty without one.
  std::string_view perkBranchFile = {};
  // The additional tab's label; empty without one.
  std::string_view additionalTabTerm = {};
  // The war operations: the branch's war part and tab, the military operation and state coup
  // buttons, the imperial statistics (fake, fear, military power) in perk effects and the chart.
  bool warOperations = false;
  // The additional tab shows the perk chart beside the tree.
  bool additionalTabChart = false;
  // The first visit to the perks explains the tabs.
  bool perksFirstEnterInfo = false;

  // --- Statistics and their terms
  // The reaction bar's term.
  std::string_view reactionTerm = "Reaction";
  // The community is the income: the bar says so in the income category's colour, the slots
  // ignore the community floor, and the level starts with capital and its own community.
  bool communityIsIncome = false;
  // The income grows with the world's followers; otherwise it is the community times eight.
  bool incomeFromFollowers = false;
  // The propaganda stays at its fixed value whatever changes it.
  bool fixedPropaganda = false;
  // Steps of the appeal and community decrease modes.
  float appealDecreaseStep = 0.012f;
  float communityDecreaseStep = 0.012f;
  // The first complete nation switches the community decrease on.
  bool communityDecreasesAfterFirstNation = false;
  // Only a perk switches the recession on, and nothing switches it off.
  bool recessionOnlyByPerk = false;

  // --- Start
  // The level starts with the ideology in power everywhere: every nation starts reached and full,
  // no first nation is picked, the start prompt and start information are left out, money flows
  // at once and a new level owns the starting perks.
  bool startsInPower = false;
  // It runs a tutorial of its own, so the common one is never stored as done and a stored level
  // resumes without it.
  bool ownTutorial = false;

  // --- Spread and nations
  // Growth modifier: the favoured nations grow by the first value, the others by the second.
  FavouredNations favouredNations = FavouredNations::None;
  float favouredModifier = 0.8f;
  float otherModifier = 0.8f;
  // The modifier only sets the reaction factor; growth runs at full strength.
  bool fullStrengthGrowth = false;
  // The nations' random offset of the spread is drawn from the narrower range.
  bool narrowSpreadOffset = false;
  // A complete nation takes the ideology's own end colour.
  bool ownEndColor = false;
  // A complete nation keeps ticking, so the reaction can take it back; otherwise it rests (and is
  // complete again when a stored level loads).
  bool completeNationKeepsTicking = false;
  // Lost by the followers: the reaction takes followers from the nations and may pass its limit,
  // and the level ends when no follower is left.
  bool losesByFollowers = false;

  // --- Reaction and resistance
  ReactionLimitRow reactionLimitRow = ReactionLimitRow::Other;
  ReactionWarnings reactionWarnings = ReactionWarnings::Standard;
  // The prefix of the reaction warnings' own texts, in the ticker and the news panel alike; empty
  // for the news's own text.
  std::string_view reactionWarningTextPrefix = {};
  // The news panel's reaction warnings speak of keeping the appeal up.
  bool appealReactionWarnings = false;
  // The reaction warnings' own title; empty for the category's name.
  std::string_view reactionWarningTitleTerm = {};
  // The nations resist the ruling ideology: followers change by resistance instead of growth, the
  // player fights it with the resistance perk on the map, and the reaction is the discontent that
  // resistance breeds; the reaction slots stay locked until the first resistance.
  bool resistance = false;
  // The reaction counts the dead, its limit is the whole population, and reaction perks show it.
  bool reactionCountsDead = false;
  // The war's probabilities of discontent and resistance are kept within their bounds.
  bool boundedWarProbabilities = false;
  // The first complete nation raises the probability of resistance.
  bool firstNationRaisesResistance = false;
  // A war rather than a spread, whatever the settings (Freedom mode's come from its own).
  bool warMode = false;
  ResolutionNews resolutionNews = ResolutionNews::Released;
  // A completed nation may release the special news once its perk is bought.
  bool specialNewsOnCompletion = false;

  // --- The end
  // Wins only with every follower and the reaction at zero, tested every second.
  bool victoryNeedsCalm = false;
  // A win on hard is reported to the analytics.
  bool reportsHardVictory = true;
  // Own end texts; empty for the panel's defaults.
  std::string_view victoryTitleTerm = {};
  std::string_view victoryTextTerm = {};
  std::string_view gameOverTitleTerm = {};
  std::string_view gameOverTextTerm = {};
};

const IdeologyRules& RulesOf(IdeologyType ideology);

// Every localization term the table names, for the content check.
std::vector<std::string_view> IdeologyRuleTerms();

}  // namespace manifesto
