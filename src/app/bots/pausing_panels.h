// A bot reads a pausing popup as quickly as a player who has seen it before: it takes the panel's
// own way out, so the speed comes back as it would for the player.
#pragma once

namespace manifesto {

class Engine;
class PopupPanelsUI;

// True while any popup is open, so that the bot's own move waits as a player's would. Taps the
// button of the newest open popup that pauses the level (a news, the first completed nation, a
// special perk, the war explanation, the start information) once it can take the tap; never the
// end of the game, nor a panel a script opened on purpose (a perk, the settings).
bool ClosePausingPanel(Engine& engine, const PopupPanelsUI* popups);

}  // namespace manifesto
