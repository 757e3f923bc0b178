// manifesto: the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/runtime/command_line.h"
#include "app/runtime/game_runtime.h"

// Errors are tested before help, so a bad flag next to --help still prints the error and returns
// 2. Otherwise the exit code is RunGame's.
int main(int argc, char** argv) {
  const manifesto::ParseResult parsed = manifesto::ParseGameOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "manifesto: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(manifesto::GameUsage().c_str(), stdout);
    return 0;
  }
  return manifesto::RunGame(parsed.options);
}
