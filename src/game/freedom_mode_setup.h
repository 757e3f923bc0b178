// The Freedom mode setup panel's editor data (content/freedom_mode.json): the sliders' ranges and
// initial values, the initial switches and the colours offered.
#pragma once

#include <string>
#include <vector>

#include "game/content_errors.h"
#include "game/freedom_mode_data.h"

namespace manifesto {

struct FreedomModeSetup {
  struct Range {
    float minimum = 0;
    float maximum = 1;
    float initial = 0;
  };
  Range firstNationPercent{0, 50, 5};
  Range maxReaction{5000, 40000, 15000};
  int newsImpact = 1;  // 0 off, 1 on, 2 max
  bool warMode = false;
  // "#RRGGBBAA" texts; at least one.
  std::vector<std::string> colors{"#E53935FF"};
  int initialColor = 0;
};

// A file with errors reports them and keeps the defaults for what it could not read.
FreedomModeSetup LoadFreedomModeSetup(const std::string& contentDir, ContentErrors& errors);

// The settings the panel shows before the player changes anything.
FreedomModeData InitialSettings(const FreedomModeSetup& setup);

}  // namespace manifesto
