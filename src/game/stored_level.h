// Whether the stored preferences hold a level to be continued.
#pragma once

#include "game/stored_keys.h"
#include "platform/preferences.h"

namespace manifesto {

inline bool HasStoredLevel(const Preferences& preferences) { return ReadInt(preferences, keys::ResumeGame) == 1; }

}  // namespace manifesto
