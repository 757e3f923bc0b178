// The game's command-line flags: parsed once, checked strictly, with one-line errors.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace manifesto {

struct GameOptions {
  std::string dataDir;  // empty: the per-user data folder
  // embedded, off, or the http(s) address of a manifesto-server.
  std::string server = "embedded";
  std::string language;
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  bool headless = false;
  std::optional<std::uint64_t> seed;
  bool fixedStep = false;
  long long frames = 0;  // 0: until the player quits
  std::string script;
  std::string screenshot;
  bool help = false;
};

struct ParseResult {
  GameOptions options;
  std::string error;  // empty when the flags are good
};

ParseResult ParseGameOptions(const std::vector<std::string>& arguments);
std::string GameUsage();

}  // namespace manifesto
