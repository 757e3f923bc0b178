// What the level reports to the level tutorial: the player did what a step without a continue
// button asked for on the map.
#pragma once

namespace manifesto {

enum class TutorialAction { FirstNationChosen, CompletedMarkerTapped, PerkSlotTapped };

}  // namespace manifesto
