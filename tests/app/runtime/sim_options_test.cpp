// manifesto-sim's flags: every flag parses, Freedom mode settings are checked field by field,
// and bad input gives one line.
#include "app/runtime/sim_options.h"

#include <gtest/gtest.h>

namespace manifesto {
namespace {

// One command line carries all these flags together, so the test also shows that a flag with a
// value and a flag without one can follow each other in any mix. "freedommode" and "Hard" differ
// in case from the names in the messages below and still parse.
TEST(SimOptions, ParsesEveryFlag) {
  const SimParseResult result =
      ParseSimOptions({"--ideology", "freedommode", "--difficulty", "Hard", "--seed", "42", "--bot", "idle",
                       "--max-days", "900", "--json", "--runs", "3", "--freedom", "25,2,#c62828ff,true,9000.5",
                       "--data-dir", "/tmp/sim", "--resume", "--trace-store"});
  // The options are looked at only after a parse without error, hence the assertion that ends the
  // test here.
  ASSERT_EQ(result.error, "");
  const SimOptions& options = result.options;
  EXPECT_EQ(options.ideology, IdeologyType::FreedomMode);
  EXPECT_EQ(options.difficulty, GameDifficult::Hard);
  EXPECT_EQ(options.seed, 42u);
  EXPECT_EQ(options.bot, "idle");
  EXPECT_EQ(options.maxDays, 900);
  EXPECT_TRUE(options.json && options.resume && options.traceStore);
  EXPECT_EQ(options.runs, 3);
  EXPECT_EQ(options.dataDir, "/tmp/sim");
  // The text of --freedom holds five fields in a fixed order: percent, impact, colour, war and
  // maxReaction. They are checked one by one below.
  ASSERT_TRUE(options.freedom.has_value());
  EXPECT_EQ(options.freedom->FirstNationFollowersPercent, 25);
  EXPECT_EQ(options.freedom->ImpactNewsProbability, 2);
  // The colour was given with small letters and is stored with capitals, so equal colours compare
  // equal as text.
  EXPECT_EQ(options.freedom->IdeologyColor, "#C62828FF");
  EXPECT_TRUE(options.freedom->WarMode);
  // 9000.5 has an exact float value, which is why plain equality is enough.
  EXPECT_EQ(options.freedom->MaxReaction, 9000.5f);
}

// The table mixes small letters, capitals and the usual spelling over all nine ideologies, each
// parsed on its own command line.
TEST(SimOptions, IdeologyNamesIgnoreCase) {
  const std::pair<const char*, IdeologyType> cases[] = {
      {"communism", IdeologyType::Communism},   {"IMPERIALISM", IdeologyType::Imperialism},
      {"Anarchy", IdeologyType::Anarchy},       {"libertarianism", IdeologyType::Libertarianism},
      {"FreedomMode", IdeologyType::FreedomMode}, {"ecologism", IdeologyType::Ecologism},
      {"Militarism", IdeologyType::Militarism}, {"pacifism", IdeologyType::Pacifism},
      {"capitalism", IdeologyType::Capitalism},
  };
  for (const auto& [name, type] : cases) {
    const SimParseResult result = ParseSimOptions({"--ideology", name});
    EXPECT_EQ(result.error, "") << name;
    EXPECT_EQ(result.options.ideology, type) << name;
  }
}

TEST(SimOptions, RejectsBadInputWithOneLine) {
  struct Case {
    std::vector<std::string> arguments;
    std::string error;
  };
  // "1e3" is refused, not read as 1000, and 99999999999 does not fit a 32-bit int. Two runs from
  // seed 18446744073709551615 would need the seed after the largest 64-bit one. A following flag
  // is not taken as a value, so "--data-dir --json" lacks one, while "-1" after --seed is taken
  // and then refused as a number.
  const Case cases[] = {
      {{"--bogus"}, "unknown flag '--bogus' (see --help)"},
      {{"--ideology", "Monarchy"},
       "--ideology must be one of Communism, Imperialism, Anarchy, Libertarianism, FreedomMode, Ecologism, "
       "Militarism, Pacifism, Capitalism, not 'Monarchy'"},
      {{"--difficulty", "insane"}, "--difficulty must be easy, normal or hard, not 'insane'"},
      {{"--difficulty"}, "--difficulty needs a value"},
      {{"--seed", "-1"}, "--seed must be a non-negative integer, not '-1'"},
      {{"--seed", "1e3"}, "--seed must be a non-negative integer, not '1e3'"},
      {{"--bot", "smart"}, "--bot must be one of idle, greedy, planner, random, not 'smart'"},
      {{"--jobs", "0"}, "--jobs must be a positive integer, not '0'"},
      {{"--report", "out", "--data-dir", "store"},
       "--report plays many levels and keeps none: it takes no --data-dir, --resume or --trace-store"},
      {{"--max-days", "0"}, "--max-days must be a positive integer, not '0'"},
      {{"--runs", "ten"}, "--runs must be a positive integer, not 'ten'"},
      {{"--runs", "99999999999"}, "--runs must be a positive integer, not '99999999999'"},
      {{"--seed", "18446744073709551615", "--runs", "2"}, "--seed plus --runs goes past the largest seed"},
      {{"--resume"}, "--resume needs --data-dir"},
      {{"--freedom", "10,1,#C62828FF,true,15000"}, "--freedom needs --ideology FreedomMode"},
      {{"--data-dir", "--json"}, "--data-dir needs a value"},
      {{"--data-dir", ""}, "--data-dir needs a value, not an empty text"},
  };
  for (const Case& bad : cases) {
    // Several cases begin with the same flag, so the trace narrows a failure down to the flag and
    // the compared messages tell which case it was.
    SCOPED_TRACE(bad.arguments.front());
    const SimParseResult result = ParseSimOptions(bad.arguments);
    // The whole message is compared, so a change to the wording, or to a list of names inside it,
    // has to be made here as well.
    EXPECT_EQ(result.error, bad.error);
    EXPECT_EQ(result.error.find('\n'), std::string::npos);
  }
}

TEST(SimOptions, FreedomSettingsAreCheckedFieldByField) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The number of fields is checked before their values: four fields, or a sixth empty one after a
  // trailing comma, give the message about the form. "C62828FFF" has the nine characters of a good
  // colour and fails only for its missing "#". Infinity and NaN are refused although number
  // parsers commonly accept both words.
  const Case cases[] = {
      {"10,1,#C62828FF,true", "--freedom must be percent,impact,colour,war,maxReaction, not '10,1,#C62828FF,true'"},
      {"10,1,#C62828FF,true,15000,", "--freedom must be percent,impact,colour,war,maxReaction, not '10,1,#C62828FF,true,15000,'"},
      {"101,1,#C62828FF,true,15000", "--freedom percent must be an integer from 0 to 100, not '101'"},
      {"x,1,#C62828FF,true,15000", "--freedom percent must be an integer from 0 to 100, not 'x'"},
      {"10,3,#C62828FF,true,15000", "--freedom impact must be 0, 1 or 2, not '3'"},
      {"10,1,#C62828,true,15000", "--freedom colour must be #RRGGBBAA, not '#C62828'"},
      {"10,1,C62828FFF,true,15000", "--freedom colour must be #RRGGBBAA, not 'C62828FFF'"},
      {"10,1,#C62828GG,true,15000", "--freedom colour must be #RRGGBBAA, not '#C62828GG'"},
      {"10,1,#C62828FF,yes,15000", "--freedom war must be true or false, not 'yes'"},
      {"10,1,#C62828FF,true,0", "--freedom maxReaction must be a positive number, not '0'"},
      {"10,1,#C62828FF,true,inf", "--freedom maxReaction must be a positive number, not 'inf'"},
      {"10,1,#C62828FF,true,nan", "--freedom maxReaction must be a positive number, not 'nan'"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.text);
    // Made anew for each case, so it starts from the defaults and nothing from an earlier case can
    // reach the comparison below.
    FreedomModeData settings;
    std::string error;
    EXPECT_FALSE(ParseFreedomSettings(bad.text, settings, error));
    EXPECT_EQ(error, bad.error);
    EXPECT_EQ(settings.MaxReaction, FreedomModeData{}.MaxReaction) << "a rejected text must change nothing";
  }
}

// Each flag is searched for as plain text, so the help may be reworded or reordered freely as long
// as every name stays in it.
TEST(SimOptions, UsageListsEveryFlag) {
  const std::string usage = SimUsage();
  for (const char* flag : {"--ideology", "--difficulty", "--seed", "--bot", "--max-days", "--json", "--runs",
                           "--freedom", "--data-dir", "--resume", "--trace-store", "--check-content", "--help"}) {
    EXPECT_NE(usage.find(flag), std::string::npos) << flag;
  }
}

}  // namespace
}  // namespace manifesto
