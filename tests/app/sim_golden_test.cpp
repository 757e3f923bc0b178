// Every ideology on every difficulty plays exactly the levels recorded in tests/app/golden/: a
// change meant only to make the game faster must not move one simulated number. After a change
// meant to alter the results, `scripts/sim-golden` writes the files anew.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace manifesto {
namespace {

std::vector<std::string> Lines(std::istream& in) {
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The run's lines without the wall-clock time, which is all that may differ between runs.
std::vector<std::string> SimLines(const std::string& difficulty) {
  const std::string command = MANIFESTO_BUILD_DIR "/src/manifesto-sim --ideology all --runs 5 --json --difficulty " +
                              difficulty;
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return lines;
  std::string output;
  char buffer[4096];
  for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, read);
  EXPECT_EQ(pclose(pipe), 0) << command;
  const std::regex wallTime(R"(,"wallMs":[^,}]*)");
  std::size_t start = 0;
  for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(std::regex_replace(output.substr(start, end - start), wallTime, ""));
  }
  return lines;
}

class SimGoldenTest : public testing::TestWithParam<std::string> {};

TEST_P(SimGoldenTest, PlaysTheRecordedLevels) {
  std::ifstream golden(MANIFESTO_SOURCE_DIR "/tests/app/golden/sim-" + GetParam() + ".jsonl");
  ASSERT_TRUE(golden) << "no golden file for " << GetParam();
  const std::vector<std::string> expected = Lines(golden);
  const std::vector<std::string> actual = SimLines(GetParam());
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(actual[i], expected[i]) << "line " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(Difficulties, SimGoldenTest, testing::Values("easy", "normal", "hard"),
                         [](const testing::TestParamInfo<std::string>& difficulty) { return difficulty.param; });

}  // namespace
}  // namespace manifesto
