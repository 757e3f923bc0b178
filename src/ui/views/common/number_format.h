// The interface's number formats: "N0" and "N2" with a culture's separators, rates with their
// sign, prices and percentages, written into caller-owned buffers so a running HUD never allocates.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace manifesto {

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
// What this desktop build takes for the device's culture (the game's texts are English first).
inline constexpr NumberCulture kDeviceCulture = kInvariantCulture;

// "N<decimals>": rounded half away from zero, grouped by three. Values that are not finite
// are written as 0. `out` keeps its capacity.
void FormatNumber(double value, int decimals, const NumberCulture& culture, std::string& out);

// The followers count and money, "N0" in "sv-SE".
void FormatCount(double value, std::string& out);
// A per-second rate in "N0" "sv-SE", with "+" before 0 and positive values.
void FormatRate(std::int64_t value, std::string& out);
// Money per second, "N2" in the language's culture (invariant by default).
void FormatMoneyRate(double value, std::string& out, const NumberCulture& culture = kInvariantCulture);
// A share in [0, 1] and beyond as "N2" percent: 0.4567 gives "45.67%", "45,67%" in Russian.
void FormatPercent(double share, std::string& out, const NumberCulture& culture = kInvariantCulture);
// An integer price followed by "$".
void FormatPrice(int price, std::string& out);
// A float in its shortest round-trip text followed by "$" (the resistance price, "{0}$").
void FormatFloatPrice(float price, std::string& out);

}  // namespace manifesto
