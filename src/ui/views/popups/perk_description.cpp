// Each effect entry becomes a phrase of the language, with its number as the purchase applies it.
#include "ui/views/popups/perk_description.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "perks/perk_category.h"
#include "perks/perk_item.h"
#include "perks/perk_terms.h"
#include "perks/world_dependent_perks.h"
#include "platform/utf8.h"
#include "ui/views/common/language_numbers.h"
#include "ui/views/common/number_format.h"

namespace manifesto {

namespace {

// Entries of the effect vector, in the order of the news effects.
enum Entry : std::size_t {
  // These values are the indices given to PerkItem::Effect, and the overrides of world-dependent
  // perks use the same numbering, so an entry cannot be moved here alone.
  kPropaganda = 0,
  kAppeal = 1,
  kCommunity = 2,
  kReaction = 3,
  kReactionGrowth = 4,
  kAppealDecrease = 5,
  kCommunityDecrease = 6,
  kResistance = 7,
  kDiscontent = 8,
  kMoney = 9,
  kNotoriety = 10,
  kRecession = 11,
  kDelusion = 12,
  kFear = 13,
  kMilitaryPower = 14,
  kEntryCount = 15,
};

using Effects = std::array<float, kEntryCount>;

const std::string kPrefix = "PerkEffect/";

// Turns phrase names and numbers into text for one ideology and one language. It holds the
// localization by reference and so must not outlive it; PerkEffectsText makes one per call.
class Writer {
 public:
  Writer(IdeologyType ideology, const Localization& localization)
      : ideology_(ideology), localization_(localization), numbers_(localization) {}

  // The ideology's own variant of a phrase when the language has one.
  std::string Term(std::string_view name) const {
    // "Reaction" under Capitalism tries "PerkEffect/Reaction/Capitalism" first and falls back to
    // "PerkEffect/Reaction".
    std::string term = kPrefix + std::string(name);
    std::string variant = term + "/" + std::string(IdeologyTypeName(ideology_));
    return localization_.HasTranslation(variant) ? variant : term;
  }

  // A signed number with at most `decimals` decimals, trailing zeros dropped.
  std::string Number(double value, int decimals, bool signed_) const {
    std::string text;
    const NumberCulture culture = numbers_.Culture();
    FormatNumber(value, decimals, culture, text);
    // Zeros are dropped only after a decimal separator, so 100 written without decimals keeps its
    // own. With one decimal 5 goes from "5.0" to "5." and then to "5"; the separator is cut by its
    // length in bytes, as it may be longer than one.
    if (text.find(culture.decimalSeparator) != std::string::npos) {
      while (!text.empty() && text.back() == '0') text.pop_back();
      if (text.ends_with(culture.decimalSeparator)) text.resize(text.size() - culture.decimalSeparator.size());
    }
    // A small negative value can round to zero and keep its sign: -0.04 with one decimal may come
    // out as "-0.0", trimmed to "-0".
    if (text == "-0") text = "0";
    if (signed_ && value > 0) text.insert(text.begin(), '+');
    return text;
  }

  std::string Phrase(std::string_view name, const std::string& value = {}) const {
    // VALUE is passed even when empty, so phrases without a number go through the same call.
    const std::array parameters{TermParameter{"VALUE", value}};
    return localization_.Translate(Term(name), parameters);
  }

 private:
  IdeologyType ideology_;
  const Localization& localization_;
  LanguageNumbers numbers_;
};

// The phrases of the entries a purchase applies; a perk that reaches the world applies entries 7 and
// 8 twice, and a filtered perk applies only entries 5 to 8 to the world.
void AddWorldPhrases(const Writer& writer, const Effects& e, const PerkItem& perk, bool worldApplied,
                     std::vector<std::string>& phrases) {
  const auto percent = [&](std::string_view name, float value) {
    // Effects are stored as fractions: 0.05 becomes 5 and is written "+5". A zero entry gets no
    // phrase at all.
    if (value != 0) phrases.push_back(writer.Phrase(name, writer.Number(value * 100.0, 1, true)));
  };
  const auto bySign = [&](std::string_view less, std::string_view more, float value) {
    // The choice of phrase already tells the direction, so the number is written without a sign:
    // -0.1 picks the "less" phrase with "10".
    if (value != 0) phrases.push_back(writer.Phrase(value < 0 ? less : more, writer.Number(std::fabs(value) * 100.0, 1, false)));
  };
  const float twice = worldApplied ? 2.0f : 1.0f;
  if (worldApplied) {
    percent("Propaganda", e[kPropaganda]);
    percent("Appeal", e[kAppeal]);
    percent("Community", e[kCommunity]);
    percent("Reaction", e[kReaction]);
    bySign("ReactionSlower", "ReactionFaster", e[kReactionGrowth]);
  }
  // Outside the worldApplied blocks because filtered perks apply these two as well. An entry of
  // -0.05 reads as 10 less for a perk that reaches the world and as 5 less for a filtered one.
  bySign("ResistanceLess", "ResistanceMore", e[kResistance] * twice);
  bySign("DiscontentLess", "DiscontentMore", e[kDiscontent] * twice);
  if (worldApplied) {
    if (e[kMoney] != 0) phrases.push_back(writer.Phrase("Money", writer.Number(e[kMoney], 2, true)));
    if (e[kRecession] != 0) phrases.push_back(writer.Phrase("Recession", writer.Number(e[kRecession], 2, true)));
    percent("Delusion", e[kDelusion]);
    percent("Fear", e[kFear]);
    // The purchase drops the fraction of military power.
    if (const int power = static_cast<int>(e[kMilitaryPower]); power != 0) {
      phrases.push_back(writer.Phrase("MilitaryPower", writer.Number(power, 0, true)));
    }
  }
  // The slow losses come last: their phrases open with "but".
  if (e[kAppealDecrease] != 0) {
    // Two decimals here instead of one, because the steps are small: 0.0025 is written "0.25",
    // which one decimal would round to "0.3".
    const std::string step = writer.Number(e[kAppealDecrease] * 100.0, 2, false);
    // The same entry means two things: a perk that switches the decrease on makes appeal fade by
    // this step, and any other perk slows a fading that is already there.
    phrases.push_back(writer.Phrase(perk.enableAppealDecreaseMode ? "AppealFades" : "AppealFadingSlows", step));
  }
  if (e[kCommunityDecrease] != 0) {
    const std::string step = writer.Number(e[kCommunityDecrease] * 100.0, 2, false);
    phrases.push_back(writer.Phrase(perk.enableCommunityDecreaseMode ? "CommunityFades" : "CommunityDecliningSlows", step));
  } else if (perk.enableCommunityDecreaseMode) {
    // The perk starts the decrease without a step of its own, so the phrase carries no number.
    phrases.push_back(writer.Phrase("CommunityWearsDown"));
  }
  if (perk.enableIncomeDecreaseMode) phrases.push_back(writer.Phrase("IncomeDrains"));
}

// The first letter in upper case, for the Latin and Cyrillic letters the shipped languages use.
void CapitalizeFirst(std::string& text) {
  std::size_t offset = 0;
  char32_t letter = 0;
  // After the call `offset` is the byte length of the first letter, which the replacement at the
  // end relies on. An empty or undecodable text is left as it is.
  if (!NextCodePoint(text, offset, letter)) return;
  char32_t upper = letter;
  // In these ranges the capital lies 0x20 below the small letter, as 0xE9 (é) and 0xC9 (É). 0xF7
  // is the division sign and has no capital.
  if ((letter >= U'a' && letter <= U'z') || (letter >= 0xE0 && letter <= 0xFE && letter != 0xF7) ||
      (letter >= 0x430 && letter <= 0x44F)) {
    upper = letter - 0x20;
  } else if (letter >= 0x450 && letter <= 0x45F) {
    // The second Cyrillic block has a wider gap: 0x451 (ё) becomes 0x401 (Ё).
    upper = letter - 0x50;
  }
  if (upper == letter) return;
  std::array<char, 4> encoded{};
  const std::size_t length = EncodeCodePoint(upper, encoded.data());
  text.replace(0, offset, encoded.data(), length);
}

std::string Joined(const std::vector<std::string>& phrases) {
  std::string joined;
  for (const std::string& phrase : phrases) {
    if (!joined.empty()) joined += ", ";
    joined += phrase;
  }
  return joined;
}

// "A, b, c." with its first letter in upper case; empty without phrases.
std::string Sentence(const std::vector<std::string>& phrases) {
  std::string sentence = Joined(phrases);
  if (sentence.empty()) return sentence;
  CapitalizeFirst(sentence);
  return sentence + ".";
}

// Skipping empty sentences here lets callers append optional parts unchecked, without doubled or
// leading spaces.
void Append(std::string& text, const std::string& sentence) {
  if (sentence.empty()) return;
  if (!text.empty()) text += ' ';
  text += sentence;
}

Effects EffectsOf(const PerkItem& perk) {
  Effects effects{};
  for (std::size_t index = 0; index < kEntryCount; ++index) effects[index] = perk.Effect(index);
  return effects;
}

std::string_view ConditionTerm(WorldCondition condition) {
  switch (condition) {
    case WorldCondition::WorldNotYetWon:
      return "UntilWorldWon";
    case WorldCondition::WorldWon:
      return "OnceWorldWon";
    case WorldCondition::GreatPowerConverted:
      return "IfGreatPowerConverted";
  }
  return "UntilWorldWon";
}

// The filters of a perk that reaches only some nations, as whole sentences of the language.
std::string FilterSentences(const Writer& writer, const PerkItem& perk) {
  std::string text;
  if (perk.countryRegionFilter != CountryRegionFilter::All) {
    const std::string name = "OnlyIn/" + std::string(CountryRegionFilterName(perk.countryRegionFilter));
    // For a filtered perk, entry 0 is the amount for the chosen region and entry 1, below, the
    // amount for the chosen wealth group. AddWorldPhrases leaves both out for such perks, so
    // neither is told twice.
    Append(text, writer.Phrase(name, writer.Number(perk.Effect(kPropaganda) * 100.0, 1, true)));
  }
  if (perk.contryWealthFilter != CountryWealthFilter::All) {
    const std::string_view name = perk.contryWealthFilter == CountryWealthFilter::Rich ? "OnlyRich" : "OnlyPoor";
    Append(text, writer.Phrase(name, writer.Number(perk.Effect(kAppeal) * 100.0, 1, true)));
  }
  return text;
}

}  // namespace

// The base terms only, without ideology variants, built on the first call and kept. A phrase name
// newly used in this file has to be added here too, since nothing ties the two together.
const std::vector<std::string>& PerkEffectTerms() {
  static const std::vector<std::string> terms = [] {
    std::vector<std::string> all;
    for (const char* name :
         {"Propaganda", "Appeal", "Community", "Reaction", "ReactionSlower", "ReactionFaster", "AppealFades",
          "AppealFadingSlows", "CommunityFades", "CommunityDecliningSlows", "CommunityWearsDown", "IncomeDrains",
          "ResistanceLess", "ResistanceMore", "DiscontentLess", "DiscontentMore", "Money", "Notoriety", "Recession",
          "Delusion", "Fear", "MilitaryPower", "OnlyIn/Asia", "OnlyIn/Europe", "OnlyIn/America", "OnlyIn/Africa",
          "OnlyRich", "OnlyPoor", "NeedsConvertedNation", "Excludes", "RandomBonus", "UntilWorldWon", "OnceWorldWon",
          "IfGreatPowerConverted"}) {
      all.push_back(kPrefix + name);
    }
    return all;
  }();
  return terms;
}

// The order of the text is fixed: filter sentences, the main sentence of unconditional effects,
// the conditional sentences, the random bonus, the requirement and the exclusions. The conditional
// ones are gathered first because they decide whether the main sentence may list the authored
// effects.
std::string PerkEffectsText(const PerkItem& perk, IdeologyType ideology, const Localization& localization) {
  const Writer writer(ideology, localization);
  const bool worldApplied =
      perk.countryRegionFilter == CountryRegionFilter::All && perk.contryWealthFilter == CountryWealthFilter::All;
  const Effects effects = EffectsOf(perk);

  // A perk whose rows cover both states of the world never applies its authored entries.
  bool coversEveryWorld = false;
  std::string conditional;
  for (const WorldDependentEffect& dependent : kWorldDependentEffects) {
    if (dependent.perkId != perk.id) continue;
    // A row for the won world is taken to mean that the perk's rows cover the other state too.
    // With only rows of the other conditions, the authored effects stay in the main sentence.
    coversEveryWorld = coversEveryWorld || dependent.condition == WorldCondition::WorldWon;
    // Each row starts again from the authored effects, so one condition's overrides never leak
    // into the next. Entries without an override are repeated in the conditional sentence.
    Effects changed = effects;
    for (std::size_t index = 0; index < dependent.count; ++index) {
      changed[dependent.overrides[index].entry] = dependent.overrides[index].value;
    }
    std::vector<std::string> phrases;
    AddWorldPhrases(writer, changed, perk, worldApplied, phrases);
    // Joined rather than Sentence, because the phrases are set inside the condition's own sentence
    // and need neither a capital nor a full stop.
    const std::array parameters{TermParameter{"EFFECTS", Joined(phrases)}};
    Append(conditional, localization.Translate(writer.Term(ConditionTerm(dependent.condition)), parameters));
  }

  std::vector<std::string> phrases;
  if (!coversEveryWorld) AddWorldPhrases(writer, effects, perk, worldApplied, phrases);
  // The category's reputation always counts; the entry only when the perk reaches the world.
  const float notoriety = CategoryReputation(perk.Category()) + (worldApplied ? effects[kNotoriety] : 0.0f);
  // Added here because AddWorldPhrases never writes notoriety; even a perk whose effects are all
  // conditional states it in the main sentence.
  if (notoriety != 0) phrases.push_back(writer.Phrase("Notoriety", writer.Number(notoriety, 1, true)));

  std::string text = FilterSentences(writer, perk);
  Append(text, Sentence(phrases));
  Append(text, conditional);
  if (perk.addRandomValue) {
    const std::array parameters{TermParameter{"MIN", writer.Number(perk.randMin, 2, true)},
                                TermParameter{"MAX", writer.Number(perk.randMax, 2, true)}};
    Append(text, localization.Translate(writer.Term("RandomBonus"), parameters));
  }
  if (perk.firstNationCompletedIsRequired) Append(text, writer.Phrase("NeedsConvertedNation"));
  for (int excluded : perk.exclusionPerks) {
    std::string term = PerkNameTerm(excluded);
    const std::array parameters{TermParameter{"PERK", localization.GetTranslation(term), term}};
    // One sentence for each excluded perk, with the perk's translated name and its term handed
    // over together.
    Append(text, localization.Translate(writer.Term("Excludes"), parameters));
  }
  return text;
}

std::string PerkDescriptionText(const PerkItem& perk, IdeologyType ideology, const Localization& localization) {
  std::string text = localization.GetTranslation(PerkDescriptionTerm(perk.id));
  Append(text, PerkEffectsText(perk, ideology, localization));
  return text;
}

}  // namespace manifesto
