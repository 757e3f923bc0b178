// What the game and the simulator check before they play: content that fails its loaders, a data
// folder another process holds, a store moved aside, and files they could not write at the end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/runtime/content_check.h"
#include "app/runtime/data_folder.h"
#include "app/support/child_process.h"
#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

// Read as bytes, so line ends stay as they are. A file that cannot be opened gives an empty text,
// which then fails the comparison in the calling test.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), {}};
}

// Replaces the whole file. The folder has to exist already, and a failed write is not reported
// here.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A copy of the shipped content with one file's text replaced.
struct MutatedContent {
  // Members are set up before this body runs, so the folder's path is known when the shipped
  // content is copied into it. The shipped files themselves are never written to.
  MutatedContent(const std::string& file, const std::string& text) {
    std::filesystem::copy(MANIFESTO_SOURCE_DIR "/content", folder, std::filesystem::copy_options::recursive);
    WriteFile(folder / file, text);
  }
  TemporaryDirectory directory;
  // Built from directory, so it has to stay declared after it: members are initialised in the
  // order of their declaration.
  std::filesystem::path folder = directory.path() / "content";
};

// Only the first occurrence is replaced. If the shipped file no longer contains the text, the
// calling test fails with that text named, instead of going on quietly with unchanged content.
std::string Replaced(const std::string& file, const std::string& from, const std::string& to) {
  std::string text = ReadFile(std::filesystem::path(MANIFESTO_SOURCE_DIR "/content") / file);
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// Never a level on half a world: one line naming file and record, exit code 2, for both programs.
TEST(StartupChecksTest, ContentThatFailsItsLoadersStopsTheGameAndTheSimulator) {
  struct Case {
    std::string file;
    std::string text;
    std::string message;
  };
  const std::string nations = ReadFile(MANIFESTO_SOURCE_DIR "/content/nations.json");
  const Case cases[] = {
      {"nations.json", nations.substr(0, nations.size() / 2), "nations.json: -: is not valid JSON: parse error at line "},
      {"bonuses.json", "[\n  {\"type\": 1,\n", "bonuses.json: -: is not valid JSON: parse error at line 3, column 1"},
      {"ideologies.json", "[]", "ideologies.json: Communism: is missing"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.file);
    const MutatedContent content(bad.file, bad.text);
    TemporaryDirectory data;
    // Both programs are pointed at the altered copy through their environment; their command lines
    // say nothing about content.
    const std::vector<std::pair<std::string, std::string>> environment{{"MANIFESTO_CONTENT_DIR", content.folder.string()}};
    // One headless frame keeps the run short even if the content were wrongly accepted, so a
    // failure shows up as a wrong exit code and not as a program that keeps running.
    const ChildResult game =
        RunChild(kGameExecutable, {"--headless", "--frames", "1", "--data-dir", data.path().string()}, environment);
    EXPECT_EQ(game.exitCode, 2);
    // The message must give the full path of the file and its record. The second half refuses an
    // output line that begins with "error: ", so the reason is not told again as a log line.
    EXPECT_THAT(game.output, AllOf(HasSubstr("manifesto: the content cannot be loaded: " + content.folder.string() + "/" +
                                             bad.message),
                                   Not(HasSubstr("\nerror: "))));
    const ChildResult sim = RunChild(kSimExecutable, {"--max-days", "1"}, environment);
    EXPECT_EQ(sim.exitCode, 2);
    EXPECT_THAT(sim.output, HasSubstr("manifesto-sim: the content cannot be loaded: "));
  }
}

// Numbers and texts the check once accepted; each is now an error of its file and record.
TEST(StartupChecksTest, ContentOutsideItsRangesIsRejected) {
  struct Case {
    std::string file;
    std::string text;
    std::string message;
  };
  // The three colours cover letters that are not hex digits, too few digits and too many. "XX" is
  // put in front of the real nations, which all stay in place. 1e300 is valid JSON and fits a
  // double, but is far beyond the largest float of about 3.4e38.
  const Case cases[] = {
      {"ideologies.json", Replaced("ideologies.json", "\"#C8102E\"", "\"#GGGGGG\""), "ideologies.json: Communism: field \"color\""},
      {"ideologies.json", Replaced("ideologies.json", "\"#C8102E\"", "\"#12\""), "ideologies.json: Communism: field \"color\""},
      {"ideologies.json", Replaced("ideologies.json", "\"#C8102E\"", "\"#1234567890\""),
       "ideologies.json: Communism: field \"color\""},
      {"map/world.json", Replaced("map/world.json", "\"nations\":{", "\"nations\":{\"XX\":{},"),
       "map/world.json: XX: is not one of the 35 nation ids"},
      {"map/world.json", Replaced("map/world.json", "\"center\":[455.2,", "\"center\":[1e300,"), "\"center\" must be [x, y]"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.message);
    const MutatedContent content(bad.file, bad.text);
    GameContent loaded;
    Localization texts;
    // Runs in the test process itself: the returned text is the error, and an empty one means the
    // content was loaded.
    EXPECT_THAT(LoadContentToPlay(content.folder.string(), loaded, texts), HasSubstr(bad.message));
  }
}

// The counterpart of the failing cases above: the untouched content must give an empty error text,
// so a check that grows too strict is noticed here.
TEST(StartupChecksTest, ShippedContentLoadsToPlay) {
  GameContent loaded;
  Localization texts;
  EXPECT_EQ(LoadContentToPlay(MANIFESTO_SOURCE_DIR "/content", loaded, texts), "");
  EXPECT_EQ(loaded.nations.size(), 35u);
  EXPECT_TRUE(loaded.map.loaded);
  // The texts are read here once, for the engine to take.
  Localization engineTexts;
  // The texts are moved, so from here on only engineTexts may be asked for them.
  engineTexts.TakeTexts(std::move(texts));
  EXPECT_FALSE(engineTexts.Languages().empty());
  EXPECT_TRUE(engineTexts.HasTranslation("Menu/Back", "en"));
}

TEST(StartupChecksTest, ASecondProgramOnTheSameDataFolderIsRefused) {
  TemporaryDirectory data;
  std::string error;
  // The lock lasts as long as this object, so it has to stay alive until both programs below have
  // been refused.
  const auto held = DataFolderLock::Acquire(data.path().string(), error);
  ASSERT_NE(held, nullptr) << error;
  // A second request is turned down even inside the same process, and it overwrites error, which
  // the next line reads.
  EXPECT_EQ(DataFolderLock::Acquire(data.path().string(), error), nullptr);
  EXPECT_THAT(error, HasSubstr("is in use by another manifesto"));

  // The same refusal seen from other processes: both programs must exit with 2 and name the cause.
  const ChildResult game = RunChild(kGameExecutable, {"--headless", "--frames", "1", "--data-dir", data.path().string()});
  EXPECT_EQ(game.exitCode, 2);
  EXPECT_THAT(game.output, HasSubstr("manifesto: the data folder " + data.path().string() + " is in use"));
  const ChildResult sim = RunChild(kSimExecutable, {"--max-days", "1", "--data-dir", data.path().string()});
  EXPECT_EQ(sim.exitCode, 2);
  EXPECT_THAT(sim.output, HasSubstr("is in use by another manifesto"));
  // Refusing has to come before the store is opened. The file would exist if either program had
  // gone on to open it.
  EXPECT_FALSE(std::filesystem::exists(data.path() / "preferences.db")) << "the refused program opened the store";
}

TEST(StartupChecksTest, AStoreMovedAsideIsNamedInTheLogFile) {
  TemporaryDirectory data;
  // 4096 bytes of "z" are no store the game can read, so it has to move the file away before it
  // can start.
  WriteFile(data.path() / "preferences.db", std::string(4096, 'z'));
  const ChildResult game = RunChild(kGameExecutable, {"--headless", "--frames", "1", "--data-dir", data.path().string()});
  // A damaged store does not stop the game: it runs its frame and ends normally, and the log file
  // is where the player finds the new place of the old data.
  EXPECT_EQ(game.exitCode, 0) << game.output;
  EXPECT_THAT(ReadFile(data.path() / "manifesto.log"), HasSubstr("moved to \"" + data.path().string() + "/preferences.db.corrupt-1\""));
}

TEST(StartupChecksTest, FilesThatCannotBeWrittenOrReadFailTheRun) {
  TemporaryDirectory data;
  const std::string folder = data.path().string();
  // The folder "missing" is never created, so the file's parent does not exist.
  const std::string missing = folder + "/missing/shot.png";
  const std::string script = folder + "/shot.txt";
  // The script has a single line, which is why its error below is expected at ":1:".
  WriteFile(script, "screenshot " + missing + "\n");
  struct Case {
    std::vector<std::string> arguments;
    std::string message;
  };
  // The same missing folder is reached once through a flag and once through a script command. The
  // last case passes an existing folder where a script file is expected.
  const Case cases[] = {
      {{"--screenshot", missing}, "--screenshot: the folder " + folder + "/missing does not exist"},
      {{"--script", script}, script + ":1: the folder " + folder + "/missing does not exist"},
      {{"--script", folder}, folder + ": is a folder, not a script"},
  };
  for (const Case& bad : cases) {
    SCOPED_TRACE(bad.message);
    // The store gets a folder of its own below the temporary one, apart from the script, and the
    // flag under test is appended after these shared arguments.
    std::vector<std::string> arguments{"--headless", "--frames", "1", "--data-dir", folder + "/data"};
    arguments.insert(arguments.end(), bad.arguments.begin(), bad.arguments.end());
    const ChildResult game = RunChild(kGameExecutable, arguments);
    EXPECT_EQ(game.exitCode, 2);
    EXPECT_THAT(game.output, HasSubstr(bad.message));
  }
}

// Asking to resume where nothing is stored is no error: the run must say so, name the folder and
// still end with exit code 0.
TEST(StartupChecksTest, ResumingAnEmptyFolderSaysANewLevelStarts) {
  TemporaryDirectory data;
  const ChildResult sim = RunChild(kSimExecutable, {"--max-days", "1", "--data-dir", data.path().string(), "--resume"});
  EXPECT_EQ(sim.exitCode, 0) << sim.output;
  EXPECT_THAT(sim.output, HasSubstr("--resume: no level is stored in " + data.path().string() + "; starting a new one"));
}

}  // namespace
}  // namespace manifesto
