// The web addresses the game opens in the system browser, read from content/links.json.
#pragma once

#include <string>
#include <string_view>

#include "game/content_errors.h"

namespace manifesto {

inline constexpr std::string_view kLinksFile = "links.json";

// Each address is empty when it is missing or not a plain http or https address, so its
// button opens nothing.
struct Links {
  std::string logo;    // the game's own page, behind the menu's logo
  std::string help;    // the information panel's link
  std::string social;  // the help screen's social-network button
};

Links LoadLinks(const std::string& contentDir, ContentErrors& errors);

}  // namespace manifesto
