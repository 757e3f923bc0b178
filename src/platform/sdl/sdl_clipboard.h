// The system clipboard through SDL.
#pragma once

#include <string>

namespace manifesto {

// False, with SDL's reason logged, when the text could not be placed; without a desktop SDL
// keeps the text to itself, which is harmless.
bool SetSdlClipboardText(const std::string& text);
// Empty when the clipboard holds no text.
std::string SdlClipboardText();

}  // namespace manifesto
