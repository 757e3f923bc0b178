// The reaction's announcements: the thresholds and the warning bands.
#include "level/level_reaction.h"

#include <array>
#include <cfloat>

namespace manifesto {

namespace {

struct WarningBand {
  float below;  // the band holds reaction shares below this
  float nextWarningShare;
};

// Warning entry by band; past the last band no further warning comes.
constexpr std::array<WarningBand, 4> kWarningBands{{{0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {0.9f, 0.9f}}};

}  // namespace

std::size_t LevelReaction::TakeWarningBand(float reaction, float maxReaction) {
  const float share = reaction / maxReaction;
  std::size_t band = 0;
  while (band < kWarningBands.size() && !(share < kWarningBands[band].below)) ++band;
  reactionWarningValue_ = band < kWarningBands.size() ? maxReaction * kWarningBands[band].nextWarningShare : FLT_MAX;
  return band;
}

bool LevelReaction::PassesOnce(bool& completed, float real) {
  if (completed || !(real > kNewsThreshold)) return false;
  completed = true;
  return true;
}

}  // namespace manifesto
