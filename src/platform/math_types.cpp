/*
 * Turns hex colour text into float components, one digit pair at a time. The colour is assigned
 * only after the last pair has parsed, which keeps it unchanged on bad text.
 */
#include "platform/math_types.h"

#include <cstring>

namespace manifesto {

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::ParseHex(const char* text) {
  if (!text || text[0] != '#') return false;
  const std::size_t length = std::strlen(text + 1);
  if (length != 6 && length != 8) return false;
  // Alpha starts at 1, so six digits give an opaque colour.
  float components[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < length / 2; ++i) {
    const int high = HexDigit(text[1 + 2 * i]);
    const int low = HexDigit(text[2 + 2 * i]);
    if (high < 0 || low < 0) return false;
    // For example "80" gives 8 * 16 + 0 = 128, and 128 / 255 is about 0.502.
    components[i] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  *this = {components[0], components[1], components[2], components[3]};
  return true;
}

}  // namespace manifesto
