// The interface's number formats: "N0" and "N2" with a culture's separators, rates with their
// sign, prices and percentages, written into caller-owned buffers so a running HUD never allocates.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace manifesto {

class Localization;

// The separators of a culture, as .NET's number format info has them.
struct NumberCulture {
  std::string_view groupSeparator;
  std::string_view decimalSeparator;
  std::string_view negativeSign;
};

// "sv-SE": groups of three separated by a no-break space, as that culture writes them.
inline constexpr NumberCulture kSwedishCulture{"\u00A0", ",", "-"};
// The invariant culture: comma between groups, point before decimals.
inline constexpr NumberCulture kInvariantCulture{",", ".", "-"};

// The separators a language writes numbers with ("Format/GroupSeparator", "Format/DecimalSeparator"),
// owned here so that the culture made of them can point into them.
struct LanguageNumberFormat {
  std::string groupSeparator{kInvariantCulture.groupSeparator};
  std::string decimalSeparator{kInvariantCulture.decimalSeparator};
  NumberCulture Culture() const { return {groupSeparator, decimalSeparator, kInvariantCulture.negativeSign}; }
};

// The current language's separators; the invariant culture's where the language names none.
LanguageNumberFormat NumberFormatOf(const Localization& localization);

// "N<decimals>": rounded half away from zero, grouped by three. Values that are not finite
// are written as 0. `out` keeps its capacity.
void FormatNumber(double value, int decimals, const NumberCulture& culture, std::string& out);

// The followers count and money, "N0" in "sv-SE".
void FormatCount(double value, std::string& out);
// A per-second rate in "N0" "sv-SE", with "+" before 0 and positive values.
void FormatRate(std::int64_t value, std::string& out);
// Money per second, "N2" in the language's culture.
void FormatMoneyRate(double value, const NumberCulture& culture, std::string& out);
// A share in [0, 1] and beyond as "N2" percent in the language's culture: 0.4567 gives "45.67%".
void FormatPercent(double share, const NumberCulture& culture, std::string& out);
// An integer price followed by "$".
void FormatPrice(int price, std::string& out);
// A float in its shortest round-trip text followed by "$" (the resistance price, "{0}$").
void FormatFloatPrice(float price, std::string& out);

}  // namespace manifesto
