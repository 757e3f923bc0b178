// The fifteen rule implementations, their parameter syntax, and the registry that finds them.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "level/time_manager.h"
#include "nations/nation.h"
#include "news/news_item.h"
#include "news/released_news_data.h"
#include "news/rule.h"
#include "perks/perk_slot.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/random.h"

namespace manifesto {

namespace {

// Parameter text.

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Numbers use the invariant format: an optional sign, digits, "." as the decimal point.
bool ReadFloat(std::string_view text, float& out) {
  text = Trim(text);
  // std::from_chars accepts a minus sign but no leading plus, so the plus is taken off first. Text
  // that is blank, or only a plus, is then refused by the empty test.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be consumed, so "12abc" fails although its first two characters read.
  // from_chars also reads "inf" and "nan"; these are refused because a NaN bound would make every
  // comparison false. `out` is written only on success.
  if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) return false;
  out = value;
  return true;
}

// Follows the steps of ReadFloat for whole numbers. "12.0" fails because reading stops at the
// point, and a value too large for int comes back as an error instead of wrapping. `out` keeps its
// old value on failure.
bool ReadInt(std::string_view text, int& out) {
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

// Stores the message and returns false, so that a parser can report and leave in a single return
// statement.
bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// Reads a comma-separated list, one piece per turn of the loop: "3, 5" gives 3 and then 5, as
// ReadInt trims the blank. An empty piece is an error, so "", "3," and "3,,5" all fail. After a
// failure `ids` may hold the pieces read so far.
bool ReadIds(std::string_view text, std::vector<int>& ids, std::string& error) {
  ids.clear();
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    int id = 0;
    if (!ReadInt(piece, id)) return Fail(error, "\"" + std::string(piece) + "\" is not an id");
    ids.push_back(id);
    if (comma == std::string_view::npos) return true;
    text.remove_prefix(comma + 1);
  }
}

// d.m.y: days, months, years.
bool ReadPeriod(std::string_view text, DateEntry& period, std::string& error) {
  std::array<int, 3> parts{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::size_t dot = text.find('.');
    const bool last = i + 1 == parts.size();
    if (last != (dot == std::string_view::npos)) {
      return Fail(error, "a period is three numbers d.m.y, such as 0.3.0");
    }
    if (!ReadInt(text.substr(0, dot), parts[i])) return Fail(error, "a period is three numbers d.m.y, such as 0.3.0");
    if (!last) text.remove_prefix(dot + 1);
  }
  // Assigned only once all three parts have read, so a failed text leaves `period` as it was.
  period = DateEntry(parts[0], parts[1], parts[2]);
  return true;
}

// "<x", ">x", "=x", "|x" (at most, where allowed); any other first character compares the whole
// text for equality.
bool ReadComparison(std::string_view text, bool allowAtMost, bool integer, RuleArguments& arguments,
                    std::string& error) {
  // Tested first because text.front() on an empty view is undefined.
  if (text.empty()) return Fail(error, "the parameter is empty");
  std::string_view number = text;
  // Equality is the default, so a bare "5" and "=5" mean the same. The operator must be the very
  // first character: in " <5" the blank is seen instead, the whole text is taken as the number,
  // and reading it fails.
  arguments.comparison = Comparison::Equal;
  switch (text.front()) {
    case '<':
      arguments.comparison = Comparison::Less;
      number.remove_prefix(1);
      break;
    case '>':
      arguments.comparison = Comparison::Greater;
      number.remove_prefix(1);
      break;
    case '=':
      number.remove_prefix(1);
      break;
    case '|':
      // Where at-most is not allowed the bar stays in the number, so "|5" is reported as not being
      // a number.
      if (allowAtMost) {
        arguments.comparison = Comparison::AtMost;
        number.remove_prefix(1);
      }
      break;
    default:
      break;
  }
  // With `integer` set a bound such as "<5.5" is refused. The whole number is still stored as a
  // float, because Compare works on floats for every rule.
  if (integer) {
    int value = 0;
    if (!ReadInt(number, value)) return Fail(error, "\"" + std::string(number) + "\" is not an integer");
    arguments.number = static_cast<float>(value);
    return true;
  }
  if (!ReadFloat(number, arguments.number)) return Fail(error, "\"" + std::string(number) + "\" is not a number");
  return true;
}

// The level's value is on the left and the authored bound on the right, so "<5" holds for 4 and
// not for 5. Equality is exact, with no tolerance, which matters for values that are computed
// fractions.
bool Compare(Comparison comparison, float value, float bound) {
  switch (comparison) {
    case Comparison::Less:
      return value < bound;
    case Comparison::Greater:
      return value > bound;
    case Comparison::Equal:
      return value == bound;
    case Comparison::AtMost:
      return value <= bound;
  }
  return false;
}

// Level state.

const DateEntry* CurrentDate(const LevelManager& level) {
  // Returns null when there is no calendar, and the date rules test for that before using the
  // date. The pointer refers to the calendar's own date, so use it at once and do not keep it.
  const TimeManager* calendar = level.TimeManager();
  if (!calendar) {
    LogError("News rule: the level has no calendar; the rule does not hold");
    return nullptr;
  }
  return &calendar->CurrentDate();
}

// Compares year, then month, then day, and the first difference decides. For 5.3.2021 against
// 20.1.2021 the month settles it, and the smaller day does not count. Equal dates hold.
bool OnOrAfter(const DateEntry& date, const DateEntry& target) {
  if (date.Year != target.Year) return date.Year > target.Year;
  if (date.Month != target.Month) return date.Month > target.Month;
  return date.Day >= target.Day;
}

bool IsLastDayOfMonth(const DateEntry& date) { return date.Day == TimeManager::GetLastDayOfMonth(date.Month); }

// n ≤ value and value a multiple of n; never for n = 0.
bool MultipleOf(int value, int n) { return n != 0 && value >= n && value % n == 0; }

// Rules.

class IntegerRule : public Rule {
 public:
  bool Parse(std::string_view params, RuleArguments& arguments, std::string& error) const override {
    // Shared by the rules whose parameter is one integer; they differ only in Check. No range is
    // enforced here, so each Check has to cope with zero and negative values.
    if (!ReadInt(params, arguments.integer)) return Fail(error, "\"" + std::string(params) + "\" is not an integer");
    return true;
  }
};

class ProbabilityRule final : public IntegerRule {
 public:
  bool Check(const LevelManager& level, const RuleArguments& arguments) const override {
    // Each test draws a new number, so the same news can pass on one test and fail on the next.
    // With 30, a draw of 29 holds and a draw of 30 does not.
    return level.engine().random().Range(0, 100) < arguments.integer;
  }
};

class EveryMonth final : public IntegerRule {
 public:
  bool Check(const LevelManager& level, const RuleArguments& arguments) const override {
    const DateEntry* today = CurrentDate(level);
    // Works on the calendar month's number, not on months elapsed since the start. With 3 it holds
    // on the last day of months 3, 6, 9 and 12; with 5 only of months 5 and 10.
    return today && IsLastDayOfMonth(*today) && MultipleOf(today->Month, arguments.integer);
  }
};

class EveryYear final : public IntegerRule {
 public:
  bool Check(const LevelManager& level, const RuleArguments& arguments) const override {
    const DateEntry* today = CurrentDate(level);
    // The year's own number is tested, not the years played: with 4, 2020 matches and 2021 does
    // not.
    return today && IsLastDayOfMonth(*today) && MultipleOf(today->Year, arguments.integer);
  }
};

class CapturedCountries final : public IntegerRule {
 public:
  bool Check(const LevelManager& level, const RuleArguments& arguments) const override {
    // Null entries in the nation list are skipped. The parameter is a minimum, so 2 holds for two
    // or more completed nations, and 0 holds from the start.
    const auto completed = std::count_if(level.nations.begin(), level.nations.end(),
                                         [](const Nation* nation) { return nation && nation->IsCompleted; });
    return completed >= arguments.integer;
  }
};

class PeriodAfterStart final : public Rule {
 public:
  bool Parse(std::string_view params, RuleArguments& arguments, std::string& error) const override {
    return ReadPeriod(params, arguments.period, error);
  }
  bool Check(const LevelManager& level, const RuleArguments& arguments) const override {
    const DateEntry* today = CurrentDate(level);
    // Holds on the target day and on every later day, not once. A news that should appear a single
    // time needs something besides this rule to stop it.
    return today && OnOrAfter(*today, TimeManager::PeriodToDate(level.StartDate(), arguments.period));
  }
};

class PeriodAfterNews final : public Rule {
 public:
  bool Parse(std::string_view params, RuleArguments& arguments, std::string& error) const override {
    // Only the first comma separates: "12,0.3.0" gives news id 12 and a period of 0 days, 3 months
    // and 0 years. The period itself has no commas, so a further one makes ReadPeriod fail.
    const std::size_t comma = params.find(',');
    if (comma == std::string_view::npos) return Fail(error, "the parameter is a news id, \",\" and a period d.m.y");
    if (!ReadInt(params.substr(0, comma), arguments.newsId)) {
      return Fail(error, "\"" + std::string(params.substr(0, comma)) + "\" is not a news id");
    }
    return ReadPeriod(params.substr(comma + 1), arguments.period, error);
  }
  bool Check(const LevelManager& level, const RuleArguments& arguments) const override {
    // Without a log, or without an entry for the news in it, there is no date to count from and
    // the rule does not hold.
    if (!level.releasedNewsData()) return false;
    const auto& released = level.releasedNewsData()->news;
    // Searches from the end of the log, so when a news is logged more than once the entry nearest
    // the end sets the starting date.
    const auto last = std::find_if(released.rbegin(), released.rend(), [&arguments](const ReleasedNewsEntry& entry) {
      return entry.newsId == arguments.newsId;
    });
    if (last == released.rend()) return false;
    const DateEntry* today = CurrentDate(level);
    const DateEntry start(last->day, last->month, last->year);
    return today && OnOrAfter(*today, TimeManager::PeriodToDate(start, arguments.period));
  }
};

// Parse and Check are fixed here and a subclass supplies only Value, the figure to compare. The
// operators are "<", ">" and "="; RecessionRule overrides Parse to accept "|" as well.
class ComparisonRule : public Rule {
 public:
  bool Parse(std::string_view params, RuleArguments& arguments, std::string& error) const override {
    return ReadComparison(params, false, false, arguments, error);
  }
  bool Check(const LevelManager& level, const RuleArguments& arguments) const override {
    return Compare(arguments.comparison, Value(level), arguments.number);
  }

 private:
  virtual float Value(const LevelManager& level) const = 0;
};

class ReputationRule final : public ComparisonRule {
  float Value(const LevelManager& level) const override { return level.Reputation(); }
};

class IncomeRule final : public ComparisonRule {
  float Value(const LevelManager& level) const override { return level.MoneyPerSecond(); }
};

// The slots a news could take a bought perk from, so a record that names one is held back
// until there is one to name.
class PurchasedPerksCount final : public ComparisonRule {
  float Value(const LevelManager& level) const override {
    // Null slots are skipped. The count becomes a float because Compare takes floats, and counts
    // of this size are exact in one.
    return static_cast<float>(std::count_if(level.slotsData().begin(), level.slotsData().end(), [](const PerkSlot* slot) {
      return slot && slot->SlotState() == PerkSlot::State::Purchased;
    }));
  }
};

class RecessionRule final : public ComparisonRule {
 public:
  bool Parse(std::string_view params, RuleArguments& arguments, std::string& error) const override {
    // The only rule that passes true for at-most, so "|5" holds for a recession of 5 or below.
    return ReadComparison(params, true, false, arguments, error);
  }

 private:
  float Value(const LevelManager& level) const override { return level.Recession(); }
};

// The first character is the operator whatever it is: anything but "<" and ">" means equality.
class ReactionRule final : public Rule {
 public:
  bool Parse(std::string_view params, RuleArguments& arguments, std::string& error) const override {
    if (params.empty()) return Fail(error, "the parameter is empty");
    arguments.comparison = params.front() == '<'   ? Comparison::Less
                           : params.front() == '>' ? Comparison::Greater
                                                   : Comparison::Equal;
    // The first character is dropped unread, so the operator cannot be left out: "50" becomes
    // equality with 0, and "5" fails because nothing is left to read.
    const std::string_view number = params.substr(1);
    if (!ReadFloat(number, arguments.number)) return Fail(error, "\"" + std::string(number) + "\" is not a number");
    return true;
  }
  bool Check(const LevelManager& level, const RuleArguments& arguments) const override {
    // The bound is a fraction of the maximum, not a percentage as in FollowersRule. A reaction of
    // 30 with a maximum of 60 gives 0.5, so ">0.4" holds.
    return Compare(arguments.comparison, level.Reaction() / level.MaxReaction(), arguments.number);
  }
};

class FollowersRule final : public Rule {
 public:
  bool Parse(std::string_view params, RuleArguments& arguments, std::string& error) const override {
    const std::size_t colon = params.find(':');
    // The part before the colon is the comparison and must have a whole number. Without a colon
    // substr takes the entire text, and the empty `nation` tells Check to use the whole
    // population.
    if (!ReadComparison(params.substr(0, colon), false, true, arguments, error)) return false;
    arguments.nation.reset();
    if (colon == std::string_view::npos) return true;
    const std::string_view name = Trim(params.substr(colon + 1));
    arguments.nation = ParseNationId(name);
    if (!arguments.nation) return Fail(error, "\"" + std::string(name) + "\" is not a NationId");
    return true;
  }
  bool Check(const LevelManager& level, const RuleArguments& arguments) const override {
    if (!arguments.nation) {
      // The share is a percentage, and the cast to float comes before the division so that no
      // fraction is lost. 50 followers among 200 people give 25, so ">20" holds.
      const float share = static_cast<float>(level.Followers()) / static_cast<float>(level.TotalPopulation()) * 100;
      return Compare(arguments.comparison, share, arguments.number);
    }
    // The nation is looked up on each test, as Parse knows only its id. A level without that
    // nation logs an error and the rule does not hold, whatever the operator.
    const auto found = std::find_if(level.nations.begin(), level.nations.end(), [&arguments](const Nation* nation) {
      return nation && nation->NationItem().id == *arguments.nation;
    });
    if (found == level.nations.end()) {
      LogError("News rule FOLLOWERS_RULE: the level has no nation " + std::string(NationIdName(*arguments.nation)) +
               "; the rule does not hold");
      return false;
    }
    const Nation& nation = **found;
    const float share =
        static_cast<float>(nation.nationData.followers) / static_cast<float>(nation.NationItem().population) * 100;
    return Compare(arguments.comparison, share, arguments.number);
  }
};

class IdeologysRule final : public Rule {
 public:
  bool Parse(std::string_view params, RuleArguments& arguments, std::string& error) const override {
    arguments.ideologies = 0;
    while (true) {
      const std::size_t comma = params.find(',');
      const std::string_view name = Trim(params.substr(0, comma));
      const auto type = ParseIdeologyType(name);
      if (!type) return Fail(error, "\"" + std::string(name) + "\" is not an IdeologyType");
      // Sets the bit at the type's numeric value, so naming a type twice changes nothing. Types
      // with values 0 and 2 give binary 101. The mask has 32 bits, so enum values must stay below
      // 32.
      arguments.ideologies |= 1u << static_cast<unsigned>(*type);
      if (comma == std::string_view::npos) return true;
      params.remove_prefix(comma + 1);
    }
  }
  bool Check(const LevelManager&, const RuleArguments& arguments) const override {
    const MyGameManager* game = MyGameManager::Instance();
    if (!game) {
      LogError("News rule IDEOLOGY_RULE: there is no game manager; the rule does not hold");
      return false;
    }
    // Shifts the current ideology's bit down to the lowest place and tests it. With the mask 101,
    // value 2 leaves 1 and holds, while value 1 leaves 10, whose lowest bit is 0.
    return (arguments.ideologies >> static_cast<unsigned>(game->Ideology().ideologyType) & 1u) != 0;
  }
};

// Perk rules look at the slots of the current tree; ids are read once and kept without repeats,
// so that a slot is never counted twice.
class PerkListRule : public Rule {
 public:
  bool Parse(std::string_view params, RuleArguments& arguments, std::string& error) const override {
    return ReadPerkIds(params, arguments, error);
  }

 protected:
  static bool ReadPerkIds(std::string_view params, RuleArguments& arguments, std::string& error) {
    if (!ReadIds(params, arguments.ids, error)) return false;
    // std::unique removes only neighbouring repeats, so the sort has to come first: "5,3,5"
    // becomes 3, 5, 5 and then 3, 5. Otherwise "5,5:2" would be met by buying perk 5 alone.
    std::sort(arguments.ids.begin(), arguments.ids.end());
    arguments.ids.erase(std::unique(arguments.ids.begin(), arguments.ids.end()), arguments.ids.end());
    return true;
  }
};

// Every listed perk in the tree is bought, and at least one is in the tree.
class RequiredPerks final : public PerkListRule {
 public:
  bool Check(const LevelManager& level, const RuleArguments& arguments) const override {
    // Set once a listed perk is found in the tree. Without it a list with no perk in the tree
    // would pass the loop and hold with nothing bought.
    bool carried = false;
    for (const int id : arguments.ids) {
      if (!level.GetPerkSlot(id)) continue;
      if (!level.IsPerkPurchased(id)) return false;
      carried = true;
    }
    return carried;
  }
};

// At least k of the listed perks are bought ("ids:k"; k is 1 without the colon).
class RequiredPerksAny final : public PerkListRule {
 public:
  bool Parse(std::string_view params, RuleArguments& arguments, std::string& error) const override {
    const std::size_t colon = params.find(':');
    // Set before the colon is looked for, so that "3,5" asks for one perk and "3,5:2" for both.
    arguments.integer = 1;
    if (colon != std::string_view::npos && !ReadInt(params.substr(colon + 1), arguments.integer)) {
      return Fail(error, "\"" + std::string(params.substr(colon + 1)) + "\" is not a count");
    }
    return ReadPerkIds(params.substr(0, colon), arguments, error);
  }
  bool Check(const LevelManager& level, const RuleArguments& arguments) const override {
    // A count of zero or less never holds, rather than holding trivially. A count above the number
    // of distinct ids cannot be reached either, so it ends at the final false.
    if (arguments.integer <= 0) return false;
    int bought = 0;
    for (const int id : arguments.ids) {
      // The increment runs only for a bought perk, because && stops at a false left side. The loop
      // ends as soon as the count is reached.
      if (level.IsPerkPurchased(id) && ++bought >= arguments.integer) return true;
    }
    return false;
  }
};

// None of the listed perks in the tree is bought, and at least one is in the tree.
class NotRequiredPerksAny final : public PerkListRule {
 public:
  bool Check(const LevelManager& level, const RuleArguments& arguments) const override {
    bool carried = false;
    for (const int id : arguments.ids) {
      if (!level.GetPerkSlot(id)) continue;
      // A single bought perk from the list settles the answer. As in RequiredPerks, `carried`
      // keeps a list with no perk in the tree from holding.
      if (level.IsPerkPurchased(id)) return false;
      carried = true;
    }
    return carried;
  }
};

// Owns one object of each rule and a table of pointers to them, indexed by RuleName. The pointers
// refer to the registry's own members, so a copied registry would still point into the first one.
class Registry {
 public:
  Registry() {
    // The order has no visible effect.
    rules_[Index(RuleName::REQUARIED_PERKS_ANY)] = &requiredPerksAny_;
    rules_[Index(RuleName::REPUTATION_RULE)] = &reputation_;
    rules_[Index(RuleName::AMMOUNT_OF_PURCHASED_PERKS)] = &purchasedPerks_;
    rules_[Index(RuleName::NOT_REQUARIED_PERKS)] = &notRequiredPerks_;
    rules_[Index(RuleName::PERIOD_AFTER_START)] = &periodAfterStart_;
    rules_[Index(RuleName::REQUARIED_PERKS)] = &requiredPerks_;
    rules_[Index(RuleName::RECESSION_RULE)] = &recession_;
    rules_[Index(RuleName::PERIOD_AFTER_NEWS)] = &periodAfterNews_;
    rules_[Index(RuleName::INCOME_RULE)] = &income_;
    rules_[Index(RuleName::PROBABILITY)] = &probability_;
    rules_[Index(RuleName::EVERY_MONTH)] = &everyMonth_;
    rules_[Index(RuleName::FOLLOWERS_RULE)] = &followers_;
    rules_[Index(RuleName::EVERY_YEAR)] = &everyYear_;
    rules_[Index(RuleName::CAPTURED_NATIONS)] = &capturedNations_;
    rules_[Index(RuleName::REACTION_RULE)] = &reaction_;
    rules_[Index(RuleName::IDEOLOGY_RULE)] = &ideology_;
  }

  const Rule& Find(RuleName name) const {
    const std::size_t index = Index(name);
    // Names left null in the table, and values outside it, get the base rule, which always holds.
    // A new rule therefore has no effect until it is entered in the constructor.
    return index < rules_.size() && rules_[index] ? *rules_[index] : base_;
  }

 private:
  static std::size_t Index(RuleName name) { return static_cast<std::size_t>(name); }

  Rule base_;
  RequiredPerksAny requiredPerksAny_;
  ReputationRule reputation_;
  PurchasedPerksCount purchasedPerks_;
  NotRequiredPerksAny notRequiredPerks_;
  RequiredPerks requiredPerks_;
  PeriodAfterStart periodAfterStart_;
  RecessionRule recession_;
  PeriodAfterNews periodAfterNews_;
  IncomeRule income_;
  ProbabilityRule probability_;
  EveryMonth everyMonth_;
  FollowersRule followers_;
  EveryYear everyYear_;
  CapturedCountries capturedNations_;
  ReactionRule reaction_;
  IdeologysRule ideology_;
  std::array<const Rule*, kRuleNameCount> rules_{};
};

}  // namespace

bool Rule::Parse(std::string_view, RuleArguments&, std::string&) const { return true; }

bool Rule::Check(const LevelManager&, const RuleArguments&) const { return true; }

const Rule& Rule::FindRule(RuleName name) {
  // Built on the first call and kept until the program ends, so the returned references stay
  // valid. The rules hold no data of their own; what differs between news lives in RuleArguments.
  static const Registry registry;
  return registry.Find(name);
}

bool ParseRuleParam(RuleParam& param, std::string& error) {
  // Cleared first so that reading a param again keeps nothing from the earlier text. A failed read
  // may leave some arguments filled in, which is why `parsed` must be tested before they are used.
  param.arguments = RuleArguments{};
  param.parsed = Rule::FindRule(param.RuleName).Parse(param.Params, param.arguments, error);
  return param.parsed;
}

bool CheckRules(const LevelManager& level, const NewsItem& news) {
  // A news without rules passes the loop and holds. `parsed` is false until ParseRuleParam has
  // run, so a param that was never read stops the news just as a faulty one does.
  for (const RuleParam& rule : news.rules) {
    if (!rule.parsed) {
      LogError("News " + std::to_string(news.id) + ": rule " + std::string(RuleNameText(rule.RuleName)) +
               " with the parameter \"" + rule.Params + "\" did not read; it does not hold");
      return false;
    }
    if (!Rule::FindRule(rule.RuleName).Check(level, rule.arguments)) return false;
  }
  return true;
}

}  // namespace manifesto
