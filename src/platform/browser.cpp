/*
 * Decides whether a text may be opened as a web page, and records accepted addresses without
 * opening them. A refused address leaves the last recorded one unchanged.
 */
#include "platform/browser.h"

#include <algorithm>
#include "platform/log.h"

namespace manifesto {

bool IsWebAddress(std::string_view url) {
  std::string_view rest;
  if (url.starts_with("https://")) {
    rest = url.substr(8);
  } else if (url.starts_with("http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  const bool printable = std::all_of(url.begin(), url.end(), [](char character) {
    // Through unsigned char, bytes above 0x7f compare as large values, not negative ones, and
    // pass.
    const auto code = static_cast<unsigned char>(character);
    return code > 0x20 && code != 0x7f;
  });
  const std::size_t hostEnd = rest.find_first_of("/?#");
  return printable && hostEnd != 0 && !rest.empty();
}

bool RecordingBrowser::Open(std::string_view url) {
  if (!IsWebAddress(url)) {
    LogWarning("Browser: refused an address that is not a plain http or https one");
    return false;
  }
  lastOpened_ = url;
  return true;
}

}  // namespace manifesto
