/*
 * Holds one constant set of rules for each ideology, which RulesOf looks up by type. A set is
 * either Classic's with single fields changed afterwards, or a list of named fields; whatever is
 * not named keeps the default from IdeologyRules. A set's position in kRules is its enum value, so
 * the two orders must stay the same. IdeologyRuleTerms walks the same table to collect the text
 * terms that the rules refer to.
 */
#include "game/ideology_rules.h"

#include <array>

namespace manifesto {

namespace {

// The five ideologies of the original game share most of their rules.
constexpr IdeologyRules Classic(std::string_view branchFile, std::string_view additionalTab) {
  // Named initialisers must follow the order in which IdeologyRules declares its fields, here and
  // in the sets below. The two arguments are kept as views in a constant table, so they must be
  // string literals or other static text.
  return {
      .ownPerkBranch = true,
      .perkBranchFile = branchFile,
      .additionalTabTerm = additionalTab,
      .incomeFromFollowers = true,
      .favouredModifier = 1.0f,
      .completeNationKeepsTicking = true,
      .losesByFollowers = true,
      .reactionLimitRow = ReactionLimitRow::Classic,
      .appealReactionWarnings = true,
  };
}

constexpr IdeologyRules CommunismRules() {
  IdeologyRules rules = Classic("perks/communism.json", "CLASS STRUGGLE");
  rules.perksFirstEnterInfo = true;
  // The appeal step is ten times the community step here; Imperialism turns this round, with
  // 0.0012 for appeal and 0.01 for community.
  rules.appealDecreaseStep = 0.012f;
  rules.communityDecreaseStep = 0.0012f;
  rules.favouredNations = FavouredNations::Poor;
  return rules;
}

constexpr IdeologyRules ImperialismRules() {
  IdeologyRules rules = Classic("perks/imperialism.json", "UZURPATION");
  rules.warOperations = true;
  rules.additionalTabChart = true;
  rules.perksFirstEnterInfo = true;
  rules.appealDecreaseStep = 0.0012f;
  rules.communityDecreaseStep = 0.01f;
  rules.communityDecreasesAfterFirstNation = true;
  rules.recessionOnlyByPerk = true;
  rules.favouredNations = FavouredNations::Etatist;
  // Takes back what Classic switched on, so this line has to come after the call.
  rules.completeNationKeepsTicking = false;
  rules.specialNewsOnCompletion = true;
  return rules;
}

// Sets no decrease steps, and neither does Classic, so Anarchy runs on the defaults of
// IdeologyRules.
constexpr IdeologyRules AnarchyRules() {
  IdeologyRules rules = Classic("perks/anarchy.json", "SABOTAGE");
  rules.perksFirstEnterInfo = true;
  rules.favouredNations = FavouredNations::NotEtatist;
  return rules;
}

constexpr IdeologyRules LibertarianismRules() {
  IdeologyRules rules = Classic("perks/libertarianism.json", "ELECTIONS");
  rules.additionalTabChart = true;
  rules.perksFirstEnterInfo = true;
  rules.favouredNations = FavouredNations::Rich;
  return rules;
}

// Not based on Classic: the single field named here is all that differs from the defaults.
constexpr IdeologyRules FreedomModeRules() {
  // Its war mode and its news come from the player's own settings.
  return {.specialNewsOnCompletion = true};
}

constexpr IdeologyRules EcologismRules() {
  IdeologyRules rules = Classic("perks/ecologism.json", "ECOTAGE");
  // Classic gives favoured nations 1.0; with both modifiers at 0.2, favoured and other nations
  // carry the same value.
  rules.favouredModifier = 0.2f;
  rules.otherModifier = 0.2f;
  rules.fullStrengthGrowth = true;
  rules.narrowSpreadOffset = true;
  rules.ownEndColor = true;
  rules.victoryTitleTerm = "Victory_TITLE/Ecologism";
  rules.victoryTextTerm = "Victory_TEXT/Ecologism";
  return rules;
}

constexpr IdeologyRules MilitarismRules() {
  // Built without Classic, so nothing set there applies: a perk branch or income from followers,
  // for example, would have to be named here.
  return {
      .reactionTerm = "Discontent",
      .fixedPropaganda = true,
      .startsInPower = true,
      .ownTutorial = true,
      .reactionLimitRow = ReactionLimitRow::Militarism,
      .reactionWarnings = ReactionWarnings::None,
      // The junta is the government, so its warnings speak of the country turning on it.
      .reactionWarningTextPrefix = "ReactionWarning/Militarism/",
      .reactionWarningTitleTerm = "ReactionWarningTitle/Militarism",
      .resistance = true,
      .resolutionNews = ResolutionNews::RemovedFromCatalogue,
      .victoryNeedsCalm = true,
      // It ends at the reaction's limit however many still follow, so the text says what ended it.
      .gameOverTextTerm = "GameOver_TEXT/Militarism",
  };
}

constexpr IdeologyRules PacifismRules() {
  // War mode is fixed by the rules here, whereas Freedom mode takes it from the player's settings.
  // Only the warnings' title is replaced; their text prefix stays at the default.
  return {
      .reactionTerm = "Extermination",
      .reactionWarnings = ReactionWarnings::Pacifist,
      .reactionWarningTitleTerm = "ReactionWarningTitle/Pacifism",
      .reactionCountsDead = true,
      .boundedWarProbabilities = true,
      .firstNationRaisesResistance = true,
      .warMode = true,
      .resolutionNews = ResolutionNews::NeverReleased,
      .reportsHardVictory = false,
      .victoryTitleTerm = "Victory_TITLE/Pacifism",
      .victoryTextTerm = "Victory_TEXT/Pacifism",
      .gameOverTitleTerm = "GameOver_TITLE/Pacifism",
      .gameOverTextTerm = "GameOver_TEXT/Pacifism",
  };
}

constexpr IdeologyRules CapitalismRules() {
  // The terms say "Consumerism" although the type is Capitalism. They are lookup keys, so rename
  // them only together with the texts stored under them.
  return {
      .reactionTerm = "Depression",
      .communityIsIncome = true,
      .incomeFromFollowers = true,
      .victoryTitleTerm = "Victory_TITLE/Consumerism",
      .victoryTextTerm = "Victory_TEXT/Consumerism",
      // It ends at the reaction's limit however many still follow, so the text says what ended it.
      .gameOverTextTerm = "GameOver_TEXT/Consumerism",
  };
}

// In the order of IdeologyType.
constexpr std::array<IdeologyRules, kIdeologyCount> kRules = {
    CommunismRules(), ImperialismRules(), AnarchyRules(),    LibertarianismRules(), FreedomModeRules(),
    EcologismRules(), MilitarismRules(),  PacifismRules(),   CapitalismRules(),
};
// Holds as 8 == 9 - 1. Raising kIdeologyCount alone stops the build here; otherwise the array
// would silently gain a last set made of defaults. The order of the sets is not checked.
static_assert(static_cast<int>(IdeologyType::Capitalism) == kIdeologyCount - 1);

}  // namespace

const IdeologyRules& RulesOf(IdeologyType ideology) {
  const auto index = static_cast<std::size_t>(ideology);
  // A negative value turns into a huge index in the cast, so this one comparison catches both
  // ends, and Communism's rules stand in. The reference points into the constant table and stays
  // valid for the whole run.
  return index < kRules.size() ? kRules[index] : kRules[static_cast<std::size_t>(IdeologyType::Communism)];
}

std::vector<std::string_view> IdeologyRuleTerms() {
  std::vector<std::string_view> terms;
  for (const IdeologyRules& rules : kRules) {
    // A new term field in IdeologyRules must be added to this list by hand.
    // reactionWarningTextPrefix is absent because it is only the beginning of a term. Terms shared
    // by several ideologies appear once for each.
    for (std::string_view term : {rules.additionalTabTerm, rules.reactionTerm, rules.reactionWarningTitleTerm,
                                  rules.victoryTitleTerm, rules.victoryTextTerm, rules.gameOverTitleTerm,
                                  rules.gameOverTextTerm}) {
      if (!term.empty()) terms.push_back(term);
    }
  }
  return terms;
}

}  // namespace manifesto
