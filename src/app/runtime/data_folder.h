// Where the game keeps saves, logs and shared images, and where it reads its content.
#pragma once

#include <string>

namespace manifesto {

// $XDG_DATA_HOME/manifesto, else ~/.local/share/manifesto.
std::string DefaultDataFolder();
// $MANIFESTO_CONTENT_DIR when set, else the content folder of the source tree the game was built from.
std::string ContentFolder();
// Creates the folder and its parents; false with the reason when it cannot.
bool EnsureFolder(const std::string& path, std::string& error);

}  // namespace manifesto
