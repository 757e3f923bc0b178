// What manifesto-sim reports for one level: a JSON object on one line, or a line for people.
#pragma once

#include <cstdint>
#include <string>

#include "platform/record_fields.h"

namespace manifesto {

// The member order is the output order that scripts rely on.
struct LevelReport {
  std::string ideology;    // IdeologyType name
  std::string difficulty;  // easy, normal or hard
  std::uint64_t seed = 0;
  std::string bot;
  std::string outcome;  // victory, defeat or timeout
  int days = 0;
  std::int64_t score = 0;
  std::int64_t followers = 0;
  float reaction = 0;
  float maxReaction = 0;
  int newsReleased = 0;
  int perksBought = 0;
  std::int64_t frames = 0;
  // Wall-clock milliseconds of the level, the only member that differs between equal runs.
  double wallMs = 0;

  MANIFESTO_RECORD_FIELDS(ideology, difficulty, seed, bot, outcome, days, score, followers, reaction, maxReaction,
                          newsReleased, perksBought, frames, wallMs)
};

std::string ReportJson(const LevelReport& report);
std::string ReportText(const LevelReport& report);

}  // namespace manifesto
