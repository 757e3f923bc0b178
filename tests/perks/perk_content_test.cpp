// Loading the perk files and checking them: every authoring error is reported with its file and
// perk id and falls back to a default, and the cross-reference checks catch what no single record
// shows.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "game/content_errors.h"
#include "perks/perk_content.h"
#include "perks/perk_content_check.h"
#include "platform/support/case_name.h"
#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

using nlohmann::json;
using Files = std::map<std::string, json>;

// Builds a correct set of perk files in memory, breaks one thing at a time and checks what loading
// reports. The builders produce JSON documents keyed by file name. Check writes them to a
// temporary folder, loads them as the game would, runs the cross-reference checks and returns both
// the content and the errors. Most tests edit the valid set first, so its ids and positions are
// the ground that the expected messages stand on. A change to the builders therefore has to be
// followed through the table of broken cases.
json Perk(int id) {
  return {{"id", id}, {"icon", "f0a1"}, {"price", 10}, {"category", "Propaganda"}, {"effect", json(std::vector<float>(12, 0))}};
}
// Lays an index out on rows of six as column and row: index 7 becomes {1, 1}. The perk is either a
// full record or a bare id that refers to a record defined elsewhere.
json Cell(int index, json perk) { return {{"cell", {index % 6, index / 6}}, {"perk", std::move(perk)}}; }

// A complete and correct set of perk files: 24 perks in every tree, the perks the game names by id
// where it looks for them.
Files ValidFiles() {
  Files files;
  json categories = json::array();
  // The order matters to the MissingCategoryRecord case, which erases index 3 and expects Reaction
  // to be named.
  for (const char* name : {"Propaganda", "Appeal", "Community", "Reaction", "Income", "Ecotage", "ClassStruggle",
                           "Sabotage", "Elections", "Uzurpation", "War", "WarStarters"}) {
    json category = {{"category", name}};
    for (const char* color : {"accessibleColor", "inaccessibleColor", "purchsedColor", "accessibleIconColor",
                              "inaccessibleIconColor", "purchsedIconColor", "glowColor"}) {
      category[color] = "#808080";
    }
    categories.push_back(category);
  }
  files["perks/categories.json"] = categories;

  // The number is the base of the branch's ids: Communism's 24 perks are 1301 to 1324, and
  // Anarchy's start at 1401.
  const std::map<std::string, std::pair<std::string, int>> branches = {
      {"perks/communism.json", {"Communism", 1300}}, {"perks/imperialism.json", {"Imperialism", 1200}},
      {"perks/anarchy.json", {"Anarchy", 1400}},     {"perks/libertarianism.json", {"Libertarianism", 1500}},
      {"perks/ecologism.json", {"Ecologism", 1600}}};
  for (const auto& [file, branch] : branches) {
    json main = json::array();
    // Counting starts at 1, so the perk at array position 0 is base + 1 and sits in cell {1, 0}.
    // Cell {0, 0} stays free in these trees.
    for (int i = 1; i <= 24; ++i) main.push_back(Cell(i, Perk(branch.second + i)));
    json document = {{"ideology", branch.first}, {"main", main}, {"additional", json::array()}};
    if (branch.first == "Imperialism") {
      // Takes the place of perk 1201 and moves to the free cell {0, 0}, so the main part still
      // holds 24 perks. This is the full record of 1126; the shared tree refers to it by number.
      document["main"][0] = Cell(0, Perk(1126));
      document["war"] = {Cell(0, Perk(1231))};
      document["additional"] = {Cell(0, Perk(1243))};
    }
    files[file] = document;
  }

  json nodes = json::array();
  for (int i = 0; i < 24; ++i) {
    // Militarism runs from 1001 to 1010 and then from 1021, leaving a gap that 1019 and 1020
    // partly fill below. The other ranges are 1101 to 1124, 1140 to 1163 and 1171 to 1193, so no
    // id is defined twice. FreedomMode's first node holds the bare number 1126.
    json perks = {{"Militarism", Perk(i < 10 ? 1001 + i : 1011 + i)},
                  {"Pacifism", Perk(1101 + i)},
                  {"Capitalism", Perk(1140 + i)},
                  {"FreedomMode", i == 0 ? json(1126) : Perk(1170 + i)}};
    nodes.push_back({{"cell", {i % 6, i / 6}}, {"perks", perks}});
  }
  // 1019 and 1020 among Militarism's.
  nodes[22]["perks"]["Militarism"] = Perk(1019);
  // The last two nodes give up 1033 and 1034 for these ids, which keeps Militarism at 24 perks.
  nodes[23]["perks"]["Militarism"] = Perk(1020);
  files["perks/shared.json"] = {{"nodes", nodes}};
  return files;
}

// The errors of loading and checking `files`, written as they would be shipped.
struct Checked {
  // Content and errors are kept together because a test often needs both: what was reported, and
  // what the loader put in its place.
  PerkContent content;
  ContentErrors errors;
};

std::unique_ptr<Checked> Check(const Files& files, const std::map<std::string, std::string>& raw = {}) {
  TemporaryDirectory directory;
  std::filesystem::create_directories(directory.path() / "perks");
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before loading begins.
  for (const auto& [name, document] : files) std::ofstream(directory.File(name)) << document.dump(1);
  // Written second, so raw text under a name already in the set replaces that document. This is
  // how a file that is not JSON gets in.
  for (const auto& [name, text] : raw) std::ofstream(directory.File(name)) << text;
  auto checked = std::make_unique<Checked>();
  LoadPerks(directory.path().string(), checked->content, checked->errors);
  // Runs after loading because it compares records across trees, and adds to the same error list.
  CheckPerkContent(checked->content, checked->errors);
  return checked;
}

// File and record must match exactly, while the message needs to contain just the given part.
// Further errors do not matter, as one mistake can cause several reports.
bool Reported(const ContentErrors& errors, const std::string& file, const std::string& record, const std::string& part) {
  for (const ContentError& error : errors.All()) {
    if (error.file == file && error.recordId == record && error.message.find(part) != std::string::npos) return true;
  }
  return false;
}

// Printed when an expectation fails, so the log shows what was reported instead of the expected
// error.
std::string Listing(const ContentErrors& errors) {
  std::string text;
  for (const ContentError& error : errors.All()) text += error.file + ": " + error.recordId + ": " + error.message + "\n";
  return text;
}

TEST(PerkContentTest, TheValidFilesPass) {
  const auto checked = Check(ValidFiles());
  EXPECT_TRUE(checked->errors.Empty()) << Listing(checked->errors);
  // Five trees of 24, Imperialism's two extra perks, three shared ideologies of 24, and 23 for
  // FreedomMode, whose first node is a reference: 120 + 2 + 72 + 23 = 217 records.
  EXPECT_EQ(checked->content.perks.size(), 24u * 5 + 2 + 24 * 3 + 23);
}

// One mistake and the report it must cause. The record is a perk id where one could be read,
// otherwise a position such as "main #0" or the name of the part, category or tree at fault.
struct BrokenCase {
  std::string name;
  std::function<void(Files&)> breakIt;
  std::string file;
  std::string record;
  std::string message;
};

class BrokenContentTest : public ::testing::TestWithParam<BrokenCase> {};

// Starts from a fresh valid set for each case, so the mistakes cannot mix.
TEST_P(BrokenContentTest, IsReportedWithFileAndPerk) {
  Files files = ValidFiles();
  GetParam().breakIt(files);
  const auto checked = Check(files);
  EXPECT_TRUE(Reported(checked->errors, GetParam().file, GetParam().record, GetParam().message))
      << Listing(checked->errors);
}

// The index is the array position, not the cell or the id: 0 is perk 1301 and 1 is perk 1302. The
// reference points into the given files, so an assignment edits them in place.
json& MainPerk(Files& files, int index) { return files["perks/communism.json"]["main"][static_cast<std::size_t>(index)]["perk"]; }

// The early rows break a single record or file; the later ones leave each record readable and
// break a rule between records, such as two perks in one cell or an exclusion listed on one side.
// Where a rule involves two perks, the expected record tells which of them carries the report.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenContentTest,
    ::testing::Values(
        BrokenCase{"UnknownField", [](Files& f) { MainPerk(f, 0)["prise"] = 3; }, "perks/communism.json", "perk 1301",
                   "unknown field \"prise\""},
        BrokenCase{"MissingId", [](Files& f) { MainPerk(f, 0).erase("id"); }, "perks/communism.json", "main #0",
                   "missing field \"id\""},
        BrokenCase{"ShortEffect", [](Files& f) { MainPerk(f, 0)["effect"] = json(std::vector<float>(11, 0)); },
                   "perks/communism.json", "perk 1301", "has 11 effect entries"},
        BrokenCase{"LongEffect", [](Files& f) { MainPerk(f, 0)["effect"] = json(std::vector<float>(16, 0)); },
                   "perks/communism.json", "perk 1301", "has 16 effect entries"},
        BrokenCase{"UnknownCategory", [](Files& f) { MainPerk(f, 0)["category"] = "Charm"; }, "perks/communism.json",
                   "perk 1301", "unknown category \"Charm\""},
        BrokenCase{"DefinedTwice", [](Files& f) { f["perks/anarchy.json"]["main"][0]["perk"]["id"] = 1302; },
                   "perks/anarchy.json", "perk 1302", "is defined twice (first in perks/communism.json)"},
        BrokenCase{"ReferenceToNothing", [](Files& f) { MainPerk(f, 0) = 9999; }, "perks/communism.json", "perk 9999",
                   "defined nowhere"},
        BrokenCase{"WarPartOutsideImperialism", [](Files& f) { f["perks/communism.json"]["war"] = json::array(); },
                   "perks/communism.json", "war", "only for Imperialism"},
        BrokenCase{"BadCell", [](Files& f) { f["perks/communism.json"]["main"][0]["cell"] = {-1, 0}; },
                   "perks/communism.json", "main #0", "needs \"cell\""},
        BrokenCase{"UnknownIdeologyRequirement",
                   [](Files& f) { MainPerk(f, 1)["requiredPerkByIdeology"] = {{"Feudalism", 1301}}; },
                   "perks/communism.json", "perk 1302", "unknown ideology \"Feudalism\""},
        BrokenCase{"MissingCategoryRecord", [](Files& f) { f["perks/categories.json"].erase(3); },
                   "perks/categories.json", "Reaction", "is missing"},
        BrokenCase{"SameCell", [](Files& f) { f["perks/communism.json"]["main"][1]["cell"] = {1, 0}; },
                   "perks/communism.json", "perk 1302", "already taken by perk 1301"},
        BrokenCase{"RequiresAPerkOfAnotherTree", [](Files& f) { MainPerk(f, 0)["requiredPerks"] = {1401}; },
                   "perks/communism.json", "perk 1301", "requires perk 1401, which is not in the Communism tree"},
        BrokenCase{"RequiresItself", [](Files& f) { MainPerk(f, 0)["requiredPerks"] = {1301}; },
                   "perks/communism.json", "perk 1301", "requires itself"},
        BrokenCase{"OneSidedExclusion", [](Files& f) { MainPerk(f, 0)["exclusionPerks"] = {1302}; },
                   "perks/communism.json", "perk 1301", "does not list it back"},
        BrokenCase{"RequirementCircle",
                   [](Files& f) {
                     MainPerk(f, 0)["requiredPerks"] = {1302};
                     // Closes the circle through the other kind of requirement: 1301 waits on 1302
                     // in general, and 1302 waits on 1301 under Communism. A check that followed
                     // one kind alone would miss it.
                     MainPerk(f, 1)["requiredPerkByIdeology"] = {{"Communism", 1301}};
                   },
                   "perks/communism.json", "perk 1301", "waits on itself"},
        BrokenCase{"RequirementUnderAnIdeologyWithoutThePerk",
                   [](Files& f) { MainPerk(f, 1)["requiredPerkByIdeology"] = {{"Anarchy", 1401}}; },
                   "perks/communism.json", "perk 1302", "whose tree does not hold the perk"},
        BrokenCase{"TheLockForAnIcon", [](Files& f) { MainPerk(f, 0)["icon"] = "f023"; }, "perks/communism.json",
                   "perk 1301", "has the lock for its icon"},
        BrokenCase{"SpecialWithoutText", [](Files& f) { MainPerk(f, 0)["specialCategory"] = "Red"; },
                   "perks/communism.json", "perk 1301", "no onPurchasedText"},
        BrokenCase{"CoupOutsideTheWarPart",
                   [](Files& f) {
                     f["perks/imperialism.json"]["war"].erase(0);
                     // Moves 1231 out of the war part without losing it. 1243 shifts to cell 1 so
                     // that the two do not collide, which leaves the wrong part as the mistake.
                     f["perks/imperialism.json"]["additional"] = {Cell(0, Perk(1231)), Cell(1, Perk(1243))};
                   },
                   "perks/imperialism.json", "perk 1231", "must be in the war part"},
        // The war part opens with this perk, so inside it the player could never reach it.
        BrokenCase{"MilitaryOperationInsideTheWarPartItOpens",
                   [](Files& f) {
                     // Emptied first, so 1243 is moved and not defined a second time.
                     f["perks/imperialism.json"]["additional"] = json::array();
                     // Cell 1, because 1231 already holds cell 0 of the war part.
                     f["perks/imperialism.json"]["war"].push_back(Cell(1, Perk(1243)));
                   },
                   "perks/imperialism.json", "perk 1243", "must be in the additional part"},
        BrokenCase{"RegimePerkMissing", [](Files& f) { f["perks/shared.json"]["nodes"][22]["perks"].erase("Militarism"); },
                   "perks", "perk 1019", "must be in the Militarism tree"},
        BrokenCase{"RegimePerkOfReaction",
                   [](Files& f) { f["perks/shared.json"]["nodes"][0]["perks"]["Militarism"]["category"] = "Reaction"; },
                   "perks/shared.json", "perk 1001", "cannot be a Reaction perk"},
        BrokenCase{"ClassicIdeologyInTheSharedTree",
                   [](Files& f) { f["perks/shared.json"]["nodes"][0]["perks"]["Anarchy"] = Perk(1499); },
                   "perks/shared.json", "node #0", "\"Anarchy\" is not an ideology of the shared tree"},
        BrokenCase{"TooFewPerks", [](Files& f) { f["perks/anarchy.json"]["main"].erase(23); }, "perks/anarchy.json",
                   "Anarchy", "a tree needs at least 24"}),
    CaseName{});

// Four kinds of bad value in neighbouring perks, each of which must still load as a usable record.
TEST(PerkContentTest, BadRecordsFallBackToDefaults) {
  Files files = ValidFiles();
  // Filled with 0.5 so that a padded twelfth entry of 0 can be told from an authored one.
  MainPerk(files, 0)["effect"] = json(std::vector<float>(11, 0.5f));
  MainPerk(files, 1)["effect"] = json(std::vector<float>(17, 0.5f));
  MainPerk(files, 2)["category"] = "Charm";
  MainPerk(files, 3)["price"] = -5;
  const auto checked = Check(files);
  PerkContent& content = checked->content;
  ASSERT_NE(content.Find(1301), nullptr);
  EXPECT_EQ(content.Find(1301)->effect.size(), 12u);
  EXPECT_EQ(content.Find(1301)->effect[11], 0) << "padded with zeros";
  // Cut rather than padded: 17 entries were written and 15 are kept.
  EXPECT_EQ(content.Find(1302)->effect.size(), 15u);
  // Any category will do here; what counts is that the pointer can be followed.
  EXPECT_NE(content.Find(1303)->category, nullptr);
  EXPECT_EQ(content.Find(1304)->price, 0);
}

// The whole file is lost, so its perk 1401 is absent while Communism's 1301 loads. An error about
// a file as a whole carries "-" as its record.
TEST(PerkContentTest, AFileThatIsNotJsonIsReportedAndTheRestLoads) {
  const auto checked = Check(ValidFiles(), {{"perks/anarchy.json", "{ not json"}});
  EXPECT_TRUE(Reported(checked->errors, "perks/anarchy.json", "-", "is not valid JSON")) << Listing(checked->errors);
  EXPECT_NE(checked->content.Find(1301), nullptr);
  EXPECT_EQ(checked->content.Find(1401), nullptr);
}

TEST(PerkContentTest, AReferencePlacesTheSameRecordInTwoTrees) {
  const auto checked = Check(ValidFiles());
  const PerkContent& content = checked->content;
  // The first cell of Imperialism's first part, where the valid set puts the full record of 1126.
  const PerkItem* inImperialism = content.PartsOf(IdeologyType::Imperialism)[0]->cells[0].perkData[1];
  const PerkItem* inFreedom = content.shared.cells[0].perkData[static_cast<std::size_t>(IdeologyType::FreedomMode)];
  ASSERT_NE(inImperialism, nullptr);
  // Compares addresses, not ids: both trees must point at one record, so a change made through one
  // is seen through the other.
  EXPECT_EQ(inImperialism, inFreedom);
  EXPECT_EQ(inFreedom->id, 1126);
}

}  // namespace
}  // namespace manifesto
