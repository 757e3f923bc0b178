// Digit grouping and rounding done by hand: the C++ locale facets allocate and differ per system.
#include "ui/views/common/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace manifesto {

namespace {

// Enough for every double in fixed notation with two decimals.
constexpr std::size_t kDigitsBuffer = 352;

// Expects bare digits without a sign. A separator goes in wherever the number of digits left is a
// multiple of three: "1234567" gets one before the 2 and one before the 5.
void AppendGrouped(std::string_view digits, std::string_view separator, std::string& out) {
  const std::size_t count = digits.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0 && (count - i) % 3 == 0) out.append(separator);
    out.push_back(digits[i]);
  }
}

}  // namespace

// Overwrites `out`. The digits are made from the absolute value, and the sign is added afterwards
// in the culture's own form.
void FormatNumber(double value, int decimals, const NumberCulture& culture, std::string& out) {
  out.clear();
  // NaN and the infinities are shown as zero.
  if (!std::isfinite(value)) value = 0;
  if (decimals < 0) decimals = 0;
  // Half away from zero, as .NET's "N" formats round.
  const double factor = std::pow(10.0, decimals);
  // Rounded before printing because printf usually takes exact halves to the even digit: 2.5
  // without decimals would print as 2, while this gives 3.
  double rounded = std::round(std::fabs(value) * factor) / factor;
  std::array<char, kDigitsBuffer> digits{};
  const int written = std::snprintf(digits.data(), digits.size(), "%.*f", decimals, rounded);
  if (written <= 0 || static_cast<std::size_t>(written) >= digits.size()) {
    out.push_back('0');
    return;
  }
  const std::string_view text(digits.data(), static_cast<std::size_t>(written));
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  // A value that rounds to zero gets no minus: -0.004 with two decimals is written as plain zero.
  const bool isZero = text.find_first_not_of("0.") == std::string_view::npos;
  if (value < 0 && !isZero) out.append(culture.negativeSign);
  AppendGrouped(whole, culture.groupSeparator, out);
  if (point != std::string_view::npos) {
    out.append(culture.decimalSeparator);
    out.append(text.substr(point + 1));
  }
}

void FormatCount(double value, std::string& out) { FormatNumber(value, 0, kSwedishCulture, out); }

void FormatRate(std::int64_t value, std::string& out) {
  FormatNumber(static_cast<double>(value), 0, kSwedishCulture, out);
  // Zero also gets a plus; a negative value already carries its sign.
  if (value >= 0) out.insert(out.begin(), '+');
}

void FormatMoneyRate(double value, std::string& out, const NumberCulture& culture) {
  FormatNumber(value, 2, culture, out);
}

// Takes a share and scales it itself: 0.125 becomes 12.5, written with two decimals.
void FormatPercent(double share, std::string& out, const NumberCulture& culture) {
  FormatNumber(share * 100, 2, culture, out);
  out.push_back('%');
}

// Digits without grouping; 16 characters are ample for a 32-bit int, which needs at most 11.
void FormatPrice(int price, std::string& out) {
  std::array<char, 16> digits{};
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), price);
  out.assign(digits.data(), error == std::errc{} ? end : digits.data());
  out.push_back('$');
}

void FormatFloatPrice(float price, std::string& out) {
  std::array<char, 32> digits{};
  // Without a precision, to_chars writes the shortest text that reads back as the same float, so
  // 2.0 gives "2$" and 0.5 gives "0.5$".
  const auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), price);
  out.assign(digits.data(), error == std::errc{} ? end : digits.data());
  out.push_back('$');
}

}  // namespace manifesto
