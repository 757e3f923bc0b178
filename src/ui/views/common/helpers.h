// Small text helpers the screens share.
#pragma once

#include <string>
#include <string_view>

#include "ui/views/common/number_format.h"

namespace manifesto {

struct Helpers {
  static constexpr std::string_view NUMBER_FORMAT_N0 = "N0";
  // The culture numbers written in rule parameters are read in.
  static constexpr const NumberCulture& NumProviderInvariant = kInvariantCulture;

  // The first letter in upper case and the rest unchanged; a text of one letter all in upper
  // case. Latin, Greek and Cyrillic letters are raised; other scripts have no case.
  static std::string FirstLetterToUpper(std::string_view text);
};

}  // namespace manifesto
