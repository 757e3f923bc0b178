// One ideology's best score in the player's online score record.
#pragma once

#include <cstdint>
#include <string>

#include "platform/record_fields.h"

namespace manifesto {

struct UserScoreEntry {
  std::int64_t score = 0;
  // The custom ideology name given with the best score; "-" in a new entry.
  std::string ideologyName = "-";

  MANIFESTO_RECORD_FIELDS(score, ideologyName)
};

}  // namespace manifesto
