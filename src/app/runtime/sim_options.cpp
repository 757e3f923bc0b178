/*
 * Turns the command line into a SimOptions and stops at the first problem, which comes back as one
 * line of text in the result. ParseSimOptions takes the flags one at a time from a FlagCursor and
 * checks each value as it is read; rules that tie several flags together wait until the loop is
 * over, so the order of the flags does not matter to them. ParseFreedomSettings does the same
 * strict work for the five-part --freedom value. The usage text and the error messages build their
 * lists of ideologies and bots with the same two helpers, so they cannot disagree.
 */
#include "app/runtime/sim_options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "app/bots/level_bots.h"
#include "app/runtime/flag_cursor.h"

namespace manifesto {

namespace {

// Empty parts are kept, so "a,,b" gives three parts with an empty middle one; an empty text gives
// no parts at all.
std::vector<std::string> SplitCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream stream(text);
  while (std::getline(stream, part, ',')) parts.push_back(part);
  // getline yields nothing after a final comma, so "50,1,#FF0000FF,true,5," would pass as five
  // parts; the empty sixth added here makes the count check refuse it.
  if (!text.empty() && text.back() == ',') parts.emplace_back();
  return parts;
}

// "#RRGGBBAA", stored upper case as the setup panel writes it.
bool ParseColor(const std::string& text, std::string& out) {
  // The length is tested first, so reading text[0] is valid for an empty text too.
  if (text.size() != 9 || text[0] != '#') return false;
  out = "#";
  for (std::size_t i = 1; i < text.size(); ++i) {
    // isxdigit and toupper are undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    const auto digit = static_cast<unsigned char>(text[i]);
    if (!std::isxdigit(digit)) return false;
    out += static_cast<char>(std::toupper(digit));
  }
  return true;
}

// The cast relies on the ideology values running from 0 to kIdeologyCount - 1 without gaps.
std::string IdeologyNames() {
  std::string names;
  for (int i = 0; i < kIdeologyCount; ++i) {
    if (i > 0) names += ", ";
    names += IdeologyTypeName(static_cast<IdeologyType>(i));
  }
  return names;
}

std::string BotNames() {
  std::string names;
  for (std::string_view name : LevelBotNames()) {
    if (!names.empty()) names += ", ";
    names += name;
  }
  return names;
}

}  // namespace

// The fields are checked from left to right and the first bad one is named.
// "50,1,#ff0000ff,true,100" gives 50 percent, impact 1, colour "#FF0000FF", war on and a limit of
// 100.
bool ParseFreedomSettings(const std::string& text, FreedomModeData& settings, std::string& error) {
  const std::vector<std::string> parts = SplitCommas(text);
  if (parts.size() != 5) {
    error = "--freedom must be percent,impact,colour,war,maxReaction, not '" + text + "'";
    return false;
  }
  // Filled in place of `settings`, so that a failure halfway leaves the caller's value as it was.
  FreedomModeData parsed;
  if (!ParseNumber(parts[0], parsed.FirstNationFollowersPercent) || parsed.FirstNationFollowersPercent < 0 ||
      parsed.FirstNationFollowersPercent > 100) {
    error = "--freedom percent must be an integer from 0 to 100, not '" + parts[0] + "'";
    return false;
  }
  if (!ParseNumber(parts[1], parsed.ImpactNewsProbability) || parsed.ImpactNewsProbability < 0 ||
      parsed.ImpactNewsProbability > 2) {
    error = "--freedom impact must be 0, 1 or 2, not '" + parts[1] + "'";
    return false;
  }
  if (!ParseColor(parts[2], parsed.IdeologyColor)) {
    error = "--freedom colour must be #RRGGBBAA, not '" + parts[2] + "'";
    return false;
  }
  if (parts[3] == "true" || parts[3] == "false") {
    parsed.WarMode = parts[3] == "true";
  } else {
    error = "--freedom war must be true or false, not '" + parts[3] + "'";
    return false;
  }
  // NaN compares false with everything, so the `<= 0` test alone would let it through; isfinite
  // stops it along with infinity.
  if (!ParseNumber(parts[4], parsed.MaxReaction) || !std::isfinite(parsed.MaxReaction) || parsed.MaxReaction <= 0) {
    error = "--freedom maxReaction must be a positive number, not '" + parts[4] + "'";
    return false;
  }
  settings = parsed;
  return true;
}

// The defaults in this text are typed by hand: Communism, easy, seed 1, greedy, 4000 days and 100
// seeds must be changed together with SimOptions.
std::string SimUsage() {
  return "usage: manifesto-sim [flags]\n"
         "  --ideology NAME      " + IdeologyNames() + " (any case; default Communism), or all\n"
         "  --difficulty LEVEL   easy (default), normal or hard\n"
         "  --seed N             seed of the first level (default 1)\n"
         "  --bot NAME           " + BotNames() + " (default greedy)\n"
         "  --max-days N         calendar days before a level counts as a timeout (default 4000)\n"
         "  --json               one JSON object per level instead of a readable line\n"
         "  --coverage           after the runs, how often each news record was released, and why the\n"
         "                       others were not\n"
         "  --runs N             play N levels with the seeds seed to seed+N-1\n"
         "  --freedom SETTINGS   Freedom mode: percent,impact,colour,war,maxReaction\n"
         "                       (default: the setup panel's initial values, content/freedom_mode.json)\n"
         "  --data-dir DIR       keep the level in a store in DIR, flushed every calendar day\n"
         "  --resume             continue the level stored in --data-dir instead of starting one\n"
         "  --trace-store        print the values the level read at start and each flushed day\n"
         "  --report DIR         the balance report: every ideology, difficulty and bot, --runs seeds\n"
         "                       each (default 100) from --seed, as balance.md and PNG charts in DIR\n"
         "  --jobs N             levels the report plays at once (default: one per core)\n"
         "  --check-content      validate every content file and print the counts\n"
         "  --help               show this help\n";
}

// After an error the options hold whatever was read up to that point, so a caller has to look at
// `error` before using them.
SimParseResult ParseSimOptions(const std::vector<std::string>& arguments) {
  SimParseResult result;
  SimOptions& options = result.options;
  FlagCursor cursor(arguments);
  while (cursor.Next()) {
    const std::string& flag = cursor.Flag();
    auto value = [&](std::string& out) { return cursor.Value(out, result.error); };
    // The number lands in the option before its range is checked; a refused "-3" may stay there,
    // with `error` set to tell.
    auto positive = [&](int& out) {
      std::string text;
      if (!value(text)) return false;
      if (!ParseNumber(text, out) || out <= 0) {
        result.error = flag + " must be a positive integer, not '" + text + "'";
        return false;
      }
      return true;
    };
    std::string text;
    if (flag == "--help" || flag == "-h") {
      options.help = true;
    } else if (flag == "--ideology") {
      if (!value(text)) return result;
      // Compared exactly and before the name lookup, since "all" stands for no single ideology;
      // options.ideology keeps the value it had.
      if (text == "all") {
        options.everyIdeology = true;
        continue;
      }
      const std::optional<IdeologyType> ideology = ParseIdeologyType(text);
      if (!ideology) {
        result.error = "--ideology must be one of " + IdeologyNames() + ", not '" + text + "'";
        return result;
      }
      options.ideology = *ideology;
    } else if (flag == "--difficulty") {
      if (!value(text)) return result;
      const std::optional<GameDifficult> difficulty = ParseGameDifficult(text);
      if (!difficulty) {
        result.error = "--difficulty must be easy, normal or hard, not '" + text + "'";
        return result;
      }
      options.difficulty = *difficulty;
    } else if (flag == "--seed") {
      if (!value(text)) return result;
      if (!ParseNumber(text, options.seed)) {
        result.error = "--seed must be a non-negative integer, not '" + text + "'";
        return result;
      }
    } else if (flag == "--bot") {
      if (!value(text)) return result;
      // The bot made here is dropped at once: the call just tests the name, and SimSession::Start
      // makes the playing bot with the level's seed.
      if (!MakeLevelBot(text)) {
        result.error = "--bot must be one of " + BotNames() + ", not '" + text + "'";
        return result;
      }
      options.bot = text;
    } else if (flag == "--max-days") {
      if (!positive(options.maxDays)) return result;
    } else if (flag == "--runs") {
      if (!positive(options.runs)) return result;
      // The value of `runs` cannot tell an explicit --runs 1 from the default of 1, and the report
      // has a different default.
      options.runsGiven = true;
    } else if (flag == "--report") {
      if (!value(options.reportDir)) return result;
    } else if (flag == "--jobs") {
      if (!positive(options.jobs)) return result;
    } else if (flag == "--json") {
      options.json = true;
    } else if (flag == "--coverage") {
      options.coverage = true;
    } else if (flag == "--freedom") {
      if (!value(text)) return result;
      // Parsed apart from the options, so that options.freedom holds a value only when the whole
      // setting was good.
      FreedomModeData settings;
      if (!ParseFreedomSettings(text, settings, result.error)) return result;
      options.freedom = settings;
    } else if (flag == "--data-dir") {
      if (!value(options.dataDir)) return result;
    } else if (flag == "--resume") {
      options.resume = true;
    } else if (flag == "--trace-store") {
      options.traceStore = true;
    } else if (flag == "--check-content") {
      options.checkContent = true;
    } else {
      result.error = "unknown flag '" + flag + "' (see --help)";
      return result;
    }
  }
  // The first broken rule is the one reported. As the default ideology is Communism, --freedom
  // without --ideology FreedomMode is refused as well.
  if (options.freedom && (options.everyIdeology || options.ideology != IdeologyType::FreedomMode)) {
    result.error = "--freedom needs --ideology FreedomMode";
  } else if (options.resume && options.dataDir.empty()) {
    result.error = "--resume needs --data-dir";
  } else if (options.everyIdeology && (options.resume || !options.dataDir.empty())) {
    result.error = "--ideology all plays many levels and keeps none: it takes no --data-dir";
  } else if (!options.reportDir.empty() && (options.resume || !options.dataDir.empty() || options.traceStore)) {
    // The last seed played is seed + runs - 1. Adding could wrap around to a small number, so the
    // limit is lowered instead: with 3 runs the largest seed allowed is the maximum minus 2.
    // `runs` is at least 1 here, so the cast never sees a negative number.
    result.error = "--report plays many levels and keeps none: it takes no --data-dir, --resume or --trace-store";
  } else if (options.seed > std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(options.runs - 1)) {
    result.error = "--seed plus --runs goes past the largest seed";
  }
  return result;
}

}  // namespace manifesto
