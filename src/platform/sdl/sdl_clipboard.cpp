#include "platform/sdl/sdl_clipboard.h"

#include <SDL.h>

#include "platform/log.h"

namespace manifesto {

bool SetSdlClipboardText(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) == 0) return true;
  LogWarning(std::string("SDL clipboard: ") + SDL_GetError());
  return false;
}

std::string SdlClipboardText() {
  // SDL hands out a copy that the caller frees, also an empty one on failure.
  char* text = SDL_GetClipboardText();
  if (!text) return {};
  std::string copy(text);
  SDL_free(text);
  return copy;
}

}  // namespace manifesto
