// The map's JSON reader: it reads the shipped map exactly as a general JSON parser does, keeps mixed
// arrays as items, and names the line and column of a syntax error.
#include "nations/map_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace manifesto {
namespace {

// The same document, number for number, as nlohmann reads it.
void ExpectSameAs(const nlohmann::json& expected, const MapJson& actual, const std::string& where) {
  // Walks both trees together, and `where` grows into the path of the first difference. A failed
  // assertion leaves only the current call, so the callers go on to compare the remaining members.
  if (expected.is_object()) {
    ASSERT_TRUE(actual.IsObject()) << where;
    // Equal counts, with each expected key found below, leave no room for an extra member in the
    // map's own reading.
    ASSERT_EQ(actual.Keys().size(), expected.size()) << where;
    for (const auto& [key, value] : expected.items()) {
      const MapJson* member = actual.Find(key);
      ASSERT_NE(member, nullptr) << where << "/" << key;
      ExpectSameAs(value, *member, where + "/" + key);
    }
  } else if (expected.is_array()) {
    ASSERT_TRUE(actual.IsArray()) << where;
    // True for an empty array as well, so an empty array must come back as an empty number list,
    // not as an empty item list.
    const bool numbers = std::all_of(expected.begin(), expected.end(), [](const auto& item) { return item.is_number(); });
    if (numbers) {
      ASSERT_NE(actual.Numbers(), nullptr) << where;
      ASSERT_EQ(actual.Numbers()->size(), expected.size()) << where;
      for (std::size_t i = 0; i < expected.size(); ++i) {
        // Exact equality, without a tolerance: both readers must round the decimal text to the
        // same double. Whole numbers are converted to double before the comparison.
        ASSERT_EQ((*actual.Numbers())[i], expected[i].get<double>()) << where << "[" << i << "]";
      }
    } else {
      ASSERT_EQ(actual.Items().size(), expected.size()) << where;
      for (std::size_t i = 0; i < expected.size(); ++i) ExpectSameAs(expected[i], actual.Items()[i], where + "[]");
    }
  } else if (expected.is_number()) {
    // A number outside a number array is compared by kind, not by value; the same goes for the
    // text of a string below.
    EXPECT_EQ(actual.kind(), MapJson::Kind::Number) << where;
  } else if (expected.is_string()) {
    EXPECT_EQ(actual.kind(), MapJson::Kind::String) << where;
  }
}

// Real content covers combinations that the small documents below do not, with a second parser as
// the judge instead of a hand-written expectation.
TEST(MapJson, ReadsTheShippedMapAsAGeneralParserDoes) {
  std::ifstream file(MANIFESTO_SOURCE_DIR "/content/map/world.json", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  std::string error;
  const std::optional<MapJson> parsed = MapJson::Parse(text.str(), error);
  ASSERT_TRUE(parsed) << error;
  ExpectSameAs(nlohmann::json::parse(text.str()), *parsed, "world.json");
}

// The document is a raw string, so its backslashes reach the parser as JSON escapes and are not
// resolved by the C++ compiler.
TEST(MapJson, KeepsValuesOfEveryKind) {
  std::string error;
  const std::optional<MapJson> parsed = MapJson::Parse(
      R"( {"a": [1, -2.5e1, 0.125], "mixed": [1, "two", [3], null, true, false, {}], "empty": [],
           "name\u00e9\ud83d\ude00\"\\\/\b\f\n\r\t": "x", "far": [1e400, -1e400, 1e-400]} )",
      error);
  ASSERT_TRUE(parsed) << error;
  // The exponent is applied while reading: -2.5e1 is -25. All three values are exact in binary, so
  // plain equality holds.
  EXPECT_EQ(*parsed->Find("a")->Numbers(), (std::vector<double>{1, -25, 0.125}));
  const MapJson& mixed = *parsed->Find("mixed");
  // One item that is not a number is enough to refuse the number view; the numbers of such an
  // array are then read as items, in their written order.
  EXPECT_EQ(mixed.Numbers(), nullptr);
  std::vector<MapJson::Kind> kinds;
  for (const MapJson& item : mixed.Items()) kinds.push_back(item.kind());
  using Kind = MapJson::Kind;
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Number, Kind::String, Kind::Array, Kind::Null, Kind::Boolean,
                                      Kind::Boolean, Kind::Object}));
  EXPECT_TRUE(parsed->Find("empty")->Numbers()->empty());
  // Here the compiler resolves the escapes, giving the expected UTF-8 name. The surrogate pair
  // d83d, de00 must join into one character: 0x10000 + (0x3d << 10) + 0x200 = 0x1F600.
  EXPECT_NE(parsed->Find("name\u00e9\U0001F600\"\\/\b\f\n\r\t"), nullptr);
  // Out of a double's range, as strtod reads it: the map's range checks then refuse it.
  EXPECT_EQ(*parsed->Find("far")->Numbers(), (std::vector<double>{HUGE_VAL, -HUGE_VAL, 0}));
  EXPECT_EQ(parsed->Find("missing"), nullptr);
  EXPECT_EQ(parsed->Find("a")->Find("x"), nullptr) << "an array has no members";
}

// The whole message is compared, so its wording is part of what the reader promises.
TEST(MapJson, ASyntaxErrorNamesItsLineAndColumn) {
  struct Case {
    std::string text;
    std::string error;
  };
  // Lines and columns count from 1, and the column is that of the character at which reading
  // stopped. In "[01]" the number ends after the 0, so the 1 in column 3 is the surprise; a tab
  // counts as one column; a lone surrogate is noticed just after its escape, in column 9. Of 200
  // opening brackets 129 are taken and the 130th is refused.
  const std::vector<Case> cases = {
      {"", "parse error at line 1, column 1: unexpected end of input"},
      {"{\"a\": [1, 2,]}", "parse error at line 1, column 13: unexpected character"},
      {"{\n  \"a\": [1 2]\n}", "parse error at line 2, column 11: expected ',' or ']'"},
      {"{\"a\" 1}", "parse error at line 1, column 6: expected ':'"},
      {"{\"a\": 1,}", "parse error at line 1, column 9: expected a member name"},
      {"[01]", "parse error at line 1, column 3: expected ',' or ']'"},
      {"[1.]", "parse error at line 1, column 4: invalid number"},
      {"[-]", "parse error at line 1, column 3: invalid number"},
      {"[1e]", "parse error at line 1, column 4: invalid number"},
      {"[\"abc", "parse error at line 1, column 6: unterminated string"},
      {"[\"a\tb\"]", "parse error at line 1, column 4: control character in a string"},
      {"[\"\\x\"]", "parse error at line 1, column 4: invalid escape in a string"},
      {"[\"\\ud800\"]", "parse error at line 1, column 9: unpaired surrogate in a \\u escape"},
      {"[tru]", "parse error at line 1, column 2: unexpected character"},
      {"[1] [2]", "parse error at line 1, column 5: unexpected text after the value"},
      {std::string(200, '[') + std::string(200, ']'), "parse error at line 1, column 130: nested too deeply"},
  };
  // A failed parse must both return nothing and fill in the error. The string is new for each
  // case, so a message left from the case before cannot satisfy the comparison.
  for (const Case& bad : cases) {
    std::string error;
    EXPECT_FALSE(MapJson::Parse(bad.text, error)) << bad.text;
    EXPECT_EQ(error, bad.error) << bad.text;
  }
}

}  // namespace
}  // namespace manifesto
