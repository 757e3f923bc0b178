// The ideology of the running game, as the perk tree reads it.
#pragma once

#include "game/ideology_item.h"

namespace manifesto {

// Communism when no game manager exists.
IdeologyType CurrentIdeology();

}  // namespace manifesto
