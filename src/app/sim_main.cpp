// manifesto-sim: the level without video or audio, played by a bot at full speed, and the content check.
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/runtime/balance_report.h"
#include "app/runtime/content_check.h"
#include "app/runtime/data_folder.h"
#include "app/runtime/sim_coverage.h"
#include "app/runtime/sim_level.h"
#include "app/runtime/sim_options.h"
#include "app/runtime/sim_session.h"
#include "game/content_errors.h"
#include "news/news_content.h"

int main(int argc, char** argv) {
  using namespace manifesto;
  const SimParseResult parsed = ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "manifesto-sim: %s\n", parsed.error.c_str());
    // Exit status 2 means the runs never started: bad options, content that fails to load or an
    // unusable data folder. A failed content check or a level that ends in an error gives 1.
    return 2;
  }
  const SimOptions& options = parsed.options;
  if (options.help) {
    std::fputs(SimUsage().c_str(), stdout);
    return 0;
  }
  if (options.checkContent) return CheckContent(ContentFolder(), std::cout) == 0 ? 0 : 1;
  // Never a level on half a world: content that fails its loaders stops the runs before the first.
  GameContent content;
  Localization texts;
  if (const std::string problem = LoadContentToPlay(ContentFolder(), content, texts); !problem.empty()) {
    std::fprintf(stderr, "manifesto-sim: %s\n", problem.c_str());
    return 2;
  }
  // Both are handed over once, before any level is played. The move leaves content.map without its
  // data, so nothing below may read it.
  SimSession::ShareWorldMap(ContentFolder(), std::move(content.map));
  SimSession::ShareTexts(ContentFolder(), std::move(texts));
  // Declared outside the block below so that the lock is held until main returns, through the
  // levels or the report.
  std::unique_ptr<DataFolderLock> lock;
  if (!options.dataDir.empty()) {
    std::string error;
    // The order of the || matters: the lock is tried only once the folder is there, and `error`
    // then tells which of the two steps failed.
    if (!EnsureFolder(options.dataDir, error) || !(lock = DataFolderLock::Acquire(options.dataDir, error))) {
      std::fprintf(stderr, "manifesto-sim: %s\n", error.c_str());
      return 2;
    }
  }
  if (!options.reportDir.empty()) {
    std::string command = "manifesto-sim";
    for (int index = 1; index < argc; ++index) command += std::string(" ") + argv[index];
    return WriteBalanceReport(options, command);
  }

  NewsCoverage coverage;
  for (int run = 0; run < options.runs; ++run) {
    for (int ideology = 0; ideology < (options.everyIdeology ? kIdeologyCount : 1); ++ideology) {
      SimOptions level = options;
      if (options.everyIdeology) level.ideology = static_cast<IdeologyType>(ideology);
      // The seed depends on the run alone, so all ideologies of one run share it: seed 100 with 3
      // runs gives 100, 101 and 102, and with every ideology that makes 27 levels.
      const SimLevelResult result = PlaySimLevel(level, options.seed + static_cast<std::uint64_t>(run), stdout);
      if (!result.error.empty()) {
        std::fprintf(stderr, "manifesto-sim: %s\n", result.error.c_str());
        return 1;
      }
      coverage.AddLevel(result.releasedNewsIds);
      const std::string line = options.json ? ReportJson(result.report) : ReportText(result.report);
      std::printf("%s\n", line.c_str());
      // Flushed after each level, so a program reading the output through a pipe gets every line
      // as soon as it is printed.
      std::fflush(stdout);
    }
  }
  if (options.coverage) {
    ContentErrors errors;
    const NewsContent catalogue = LoadNewsContent(ContentFolder(), errors);
    coverage.Print(catalogue, stdout);
  }
  return 0;
}
