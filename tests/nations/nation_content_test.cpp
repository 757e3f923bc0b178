// Loading content/nations.json, and the checks that catch broken nation records by name.
#include "nations/nation_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/content_errors.h"
#include "game/game_content.h"
#include "platform/support/case_name.h"
#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The path comes from a macro set by the build, so the tests read the content in the source tree
// whatever directory they are started from.
const std::string kContentDir = std::string(MANIFESTO_SOURCE_DIR) + "/content";

// Parses the file afresh on each call, so every case damages its own copy. A missing or empty file
// makes parse throw, which fails the test at this point.
nlohmann::json AuthoredDocument() {
  std::ifstream file(kContentDir + "/nations.json");
  std::stringstream text;
  text << file.rdbuf();
  return nlohmann::json::parse(text.str());
}

// Returns a reference into the document, so writing to it changes the document. Adding records can
// move them, so do not keep the reference across a push_back on the document.
nlohmann::json& Record(nlohmann::json& document, std::string_view id) {
  for (nlohmann::json& record : document) {
    if (record["id"] == id) return record;
  }
  // Marks the test as failed without stopping it. The first record is returned only because a
  // reference has to refer to something.
  ADD_FAILURE() << "no record " << id;
  return document[0];
}

// Removes one direction of the link and leaves the other nation's list as it was. An id that is
// not in the list changes nothing.
void RemoveNeighbor(nlohmann::json& document, std::string_view id, std::string_view neighbor) {
  auto& neighbors = Record(document, id)["neighbors"];
  for (auto entry = neighbors.begin(); entry != neighbors.end(); ++entry) {
    if (*entry == neighbor) {
      // Erasing invalidates the iterator, so the function returns at once instead of going on with
      // the loop.
      neighbors.erase(entry);
      return;
    }
  }
}

// The file and the record id must match exactly, but the message only has to contain the given
// text. Errors that belong to no single record carry "-" as their id.
auto ErrorAbout(std::string_view nation, std::string_view message) {
  return AllOf(Field(&ContentError::file, "nations.json"), Field(&ContentError::recordId, std::string(nation)),
               Field(&ContentError::message, HasSubstr(std::string(message))));
}

TEST(NationContentTest, AuthoredNationsLoadWithoutErrors) {
  GameContent content;
  content.contentDir = kContentDir;
  ContentErrors errors;
  LoadNations(content, errors);
  EXPECT_THAT(errors.All(), IsEmpty());
  ASSERT_THAT(content.nations, SizeIs(kNationCount));
  // Each nation's place in the list equals its id. Tests further down index the list by NationId
  // and depend on this.
  for (int i = 0; i < kNationCount; ++i) EXPECT_EQ(content.nations[i].id, static_cast<NationId>(i));

  const NationItem& us = content.nations.front();
  EXPECT_EQ(us.continent, Continent::America);
  EXPECT_THAT(us.languages, ElementsAre(NationLanguage::EN, NationLanguage::SP));
  EXPECT_EQ(us.name, "Nations/Nation_US");
  EXPECT_EQ(us.population, 334'914'895);
  EXPECT_TRUE(us.rich);
  EXPECT_FALSE(us.etatism);
  EXPECT_EQ(us.votes, 6);
  EXPECT_THAT(us.neighbors, ElementsAre(NationId::CA, NationId::ME, NationId::CB, NationId::RU));
  Color expectedEnd;
  // ParseHex reports failure through its result, so a typing error in the expected colour stops
  // the test before the comparison.
  ASSERT_TRUE(expectedEnd.ParseHex("#C0392B"));
  EXPECT_EQ(us.colors.endNationColor, expectedEnd);
}

TEST(NationContentTest, UnreadableFileLoadsNothing) {
  TemporaryDirectory directory;
  // The text breaks off in the middle of a record. The stream is a temporary, destroyed at the end
  // of this statement, so the file is flushed and closed before it is loaded.
  std::ofstream(directory.File("nations.json")) << "[{\"id\": ";
  GameContent content;
  content.contentDir = directory.path().string();
  ContentErrors errors;
  LoadNations(content, errors);
  EXPECT_THAT(content.nations, IsEmpty());
  EXPECT_THAT(errors.All(), ElementsAre(ErrorAbout("-", "not valid JSON")));
}

// One way to damage the authored document and the error it must cause. The nation named is the one
// the error is filed under, which need not be the one damaged: cutting US from CA's list is
// reported for US.
struct BrokenCase {
  std::string name;
  std::function<void(nlohmann::json&)> breakIt;
  std::string nation;
  std::string message;
};

class BrokenNationsTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenNationsTest, ErrorNamesTheNation) {
  nlohmann::json document = AuthoredDocument();
  GetParam().breakIt(document);
  ContentErrors errors;
  const std::vector<NationItem> nations = ReadNations(document, errors);
  // Contains, not an exact list, because one change can cause several errors: renaming BR to XX
  // gives an unknown XX and a missing BR.
  EXPECT_THAT(errors.All(), Contains(ErrorAbout(GetParam().nation, GetParam().message)));
  // Whatever is broken, the game still gets one record per id.
  EXPECT_THAT(nations, SizeIs(kNationCount));
}

// Some of the values: 3,000,000,000 lies above the 32-bit maximum of 2,147,483,647. Swapping the
// first two records puts CA at #0, where US belongs. The duplicate case appends a copy of the
// fourth record, AM, and the result must still hold one record per id.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenNationsTest,
    ::testing::Values(
        BrokenCase{"AsymmetricNeighbour", [](nlohmann::json& d) { RemoveNeighbor(d, "CA", "US"); }, "US",
                   "lists CA as a neighbour, but CA does not list it back"},
        BrokenCase{"UnknownId", [](nlohmann::json& d) { Record(d, "BR")["id"] = "XX"; }, "XX", "is not a NationId"},
        BrokenCase{"RecordReplacedByUnknownIdIsMissing", [](nlohmann::json& d) { Record(d, "BR")["id"] = "XX"; },
                   "BR", "is missing"},
        BrokenCase{"PopulationBeyond32Bits",
                   [](nlohmann::json& d) { Record(d, "IN")["population"] = 3'000'000'000LL; }, "IN",
                   "\"population\" must be a 32-bit integer"},
        BrokenCase{"PopulationZero", [](nlohmann::json& d) { Record(d, "SC")["population"] = 0; }, "SC",
                   "\"population\" must be above 0"},
        BrokenCase{"UnreachableNation",
                   [](nlohmann::json& d) {
                     // Both ends of the link between AU and AS go. Clearing only one would leave
                     // an uneven pair, and the error under test is that no path from US leads to
                     // AU.
                     Record(d, "AU")["neighbors"] = nlohmann::json::array();
                     RemoveNeighbor(d, "AS", "AU");
                   },
                   "AU", "cannot be reached from US"},
        BrokenCase{"UnknownNeighbour", [](nlohmann::json& d) { Record(d, "JP")["neighbors"].push_back("ZZ"); },
                   "JP", "\"ZZ\", which is not a NationId"},
        BrokenCase{"SelfNeighbour", [](nlohmann::json& d) { Record(d, "FR")["neighbors"].push_back("FR"); }, "FR",
                   "lists itself"},
        BrokenCase{"VotesOutOfRange", [](nlohmann::json& d) { Record(d, "CH")["votes"] = 7; }, "CH",
                   "\"votes\" must be 1 to 6"},
        BrokenCase{"NoLanguage", [](nlohmann::json& d) { Record(d, "KR")["languages"] = nlohmann::json::array(); },
                   "KR", "at least one language"},
        BrokenCase{"UnknownLanguage", [](nlohmann::json& d) { Record(d, "KR")["languages"] = {"KL"}; }, "KR",
                   "\"KL\", which is not a NationLanguage"},
        BrokenCase{"UnknownContinent", [](nlohmann::json& d) { Record(d, "EA")["continent"] = "Oceania"; }, "EA",
                   "unknown continent \"Oceania\""},
        BrokenCase{"BadColour", [](nlohmann::json& d) { Record(d, "NG")["colors"]["end"] = "red"; }, "NG",
                   "\"colors.end\""},
        BrokenCase{"OutOfOrder", [](nlohmann::json& d) { std::swap(d[0], d[1]); }, "CA",
                   "is record #0 but must be record #1"},
        BrokenCase{"Duplicate", [](nlohmann::json& d) { d.push_back(d[3]); }, "AM", "appears twice"}),
    CaseName{});

TEST(BrokenNationsTest, BrokenFieldKeepsTheDefaultAndTheRestIsRead) {
  nlohmann::json document = AuthoredDocument();
  // A negative population is refused and the field keeps its default of 0, while the votes of the
  // same record are still read as 4.
  Record(document, "IN")["population"] = -5;
  // Inside a list only the bad entry is dropped: ZZ disappears and the three valid neighbours keep
  // their order.
  Record(document, "JP")["neighbors"].push_back("ZZ");
  ContentErrors errors;
  const std::vector<NationItem> nations = ReadNations(document, errors);
  const NationItem& india = nations[static_cast<std::size_t>(NationId::IN)];
  EXPECT_EQ(india.population, 0);
  EXPECT_EQ(india.votes, 4);
  EXPECT_THAT(nations[static_cast<std::size_t>(NationId::JP)].neighbors,
              ElementsAre(NationId::RU, NationId::CH, NationId::KR));
}

// Without an array there are no records to go by, so the result is empty and is not filled up to
// one record per id. One error stands for the whole file.
TEST(BrokenNationsTest, NotAnArray) {
  ContentErrors errors;
  EXPECT_THAT(ReadNations(nlohmann::json::object(), errors), IsEmpty());
  EXPECT_THAT(errors.All(), ElementsAre(ErrorAbout("-", "must be an array")));
}

}  // namespace
}  // namespace manifesto
