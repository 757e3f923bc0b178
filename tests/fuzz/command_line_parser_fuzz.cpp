// The game's and the simulator's flag parsers on arbitrary command lines, one argument a line:
// each either parses or gives one error, and the game never takes an empty data folder.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime/command_line.h"
#include "app/runtime/sim_options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace manifesto;
  std::vector<std::string> arguments;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    arguments.emplace_back(text.substr(0, newline));
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
  }
  const ParseResult game = ParseGameOptions(arguments);
  if (game.error.empty() && (game.options.frames < 0 || game.options.windowWidth < 320)) std::abort();
  for (std::size_t index = 0; index + 1 < arguments.size(); ++index) {
    if (arguments[index] == "--data-dir" && arguments[index + 1].empty() && game.error.empty()) std::abort();
  }
  const SimParseResult sim = ParseSimOptions(arguments);
  if (sim.error.empty() && sim.options.runs <= 0) std::abort();
  return 0;
}
