// Float-to-integer conversion for every input, with the sanitizer's float-cast-overflow check on.
#include "platform/saturating_cast.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace manifesto {
namespace {

TEST(SaturatingCastTest, OutOfRangeSaturatesAndNaNReadsAsZero) {
  using Int64 = std::numeric_limits<std::int64_t>;
  using Int32 = std::numeric_limits<int>;
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  EXPECT_EQ(SaturatingCast<std::int64_t>(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(SaturatingCast<std::int64_t>(kInfinity), Int64::max());
  EXPECT_EQ(SaturatingCast<std::int64_t>(-kInfinity), Int64::min());
  EXPECT_EQ(SaturatingCast<std::int64_t>(9.3e18f), Int64::max());
  EXPECT_EQ(SaturatingCast<int>(1e300), Int32::max());
  EXPECT_EQ(SaturatingCast<int>(-1e300), Int32::min());
  // 2^31 as a float is just past the largest int.
  EXPECT_EQ(SaturatingCast<int>(2147483648.0f), Int32::max());
  EXPECT_EQ(SaturatingCast<int>(2147483520.0f), 2147483520);
  EXPECT_EQ(SaturatingCast<int>(-2.9), -2);
  EXPECT_EQ(SaturatingCast<std::int64_t>(1234.99f), 1234);
}

}  // namespace
}  // namespace manifesto
