// Runs the game: data folder, log, stored preferences, platform, engine, scenes and the frame loop.
#pragma once

#include "app/runtime/command_line.h"

namespace manifesto {

// Returns the process exit code: 0 after a normal quit, 1 when the platform cannot start,
// 2 for a bad script or setting.
int RunGame(const GameOptions& options);

}  // namespace manifesto
