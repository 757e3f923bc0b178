// The automation script parser on arbitrary text: a script either loads or is refused with one
// "NAME:LINE: reason" line, which holds printable characters only.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/runtime/script_runner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  const auto runner =
      manifesto::ScriptRunner::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt", error);
  if (!runner && error.empty()) std::abort();
  for (const char character : error) {
    if (static_cast<unsigned char>(character) < 0x20 || static_cast<unsigned char>(character) >= 0x7F) std::abort();
  }
  return 0;
}
