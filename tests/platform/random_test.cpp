// Random: reproducible sequences, bounds of the integer and float ranges, uniformity.
#include "platform/random.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace manifesto {
namespace {

// Seeds whose first draw is the largest and the smallest 24-bit fraction, found by search.
constexpr std::uint64_t kSeedDrawingOne = 72881006;
// Both seeds are tied to the generator: a change to seeding, stepping or the mapping from bits to
// fraction means searching for them again.
constexpr std::uint64_t kSeedDrawingZero = 7926344;

TEST(RandomTest, MatchesReferencePcg32Output) {
  Random random(42);
  const std::vector<std::uint32_t> expected{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (std::uint32_t value : expected) EXPECT_EQ(random.NextUint32(), value);
}

TEST(RandomTest, SameSeedGivesSameSequence) {
  Random first(1234);
  Random second(99);
  second.Range(0, 10);
  // Reseeding must discard both the old seed and the draw already made, or the two sequences would
  // be out of step from the first comparison.
  second.Seed(1234);
  for (int draw = 0; draw < 100; ++draw) {
    EXPECT_EQ(first.Range(-1000, 1000), second.Range(-1000, 1000));
    EXPECT_EQ(first.Range(-5.0f, 5.0f), second.Range(-5.0f, 5.0f));
    EXPECT_EQ(first.Value(), second.Value());
  }
}

TEST(RandomTest, DifferentSeedsGiveDifferentSequences) {
  Random first(1);
  Random second(2);
  int equalDraws = 0;
  for (int draw = 0; draw < 100; ++draw) equalDraws += first.NextUint32() == second.NextUint32() ? 1 : 0;
  // Two independent 32-bit draws match with a chance of about 1 in 4 billion, so even one match in
  // 100 is unlikely; up to two are tolerated.
  EXPECT_LT(equalDraws, 3);
}

struct IntRangeCase {
  int minInclusive;
  int maxExclusive;
};

class RandomIntRangeTest : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRangeTest, HitsEveryValueButTheUpperBound) {
  const auto [minInclusive, maxExclusive] = GetParam();
  Random random(7);
  // One slot per allowed value, shifted so that the minimum lands in slot 0: {-3, 4} gives 7 slots
  // and -3 counts in the first. The widest case has 35 values, so 2000 draws give each about 57
  // hits.
  std::vector<int> hits(static_cast<std::size_t>(maxExclusive - minInclusive), 0);
  for (int draw = 0; draw < 2000; ++draw) {
    const int value = random.Range(minInclusive, maxExclusive);
    // These must be ASSERTs: a value outside the range would go on to index outside hits.
    ASSERT_GE(value, minInclusive);
    ASSERT_LT(value, maxExclusive);
    ++hits[static_cast<std::size_t>(value - minInclusive)];
  }
  EXPECT_THAT(hits, ::testing::Each(::testing::Gt(0)));
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRangeCase{0, 2}, IntRangeCase{0, 3}, IntRangeCase{-3, 4},
                                           IntRangeCase{10, 11}, IntRangeCase{0, 35}));

TEST(RandomTest, IntRangeIsUniform) {
  Random random(2024);
  constexpr int kBuckets = 10;
  constexpr int kDraws = 100000;
  std::vector<int> hits(kBuckets, 0);
  for (int draw = 0; draw < kDraws; ++draw) ++hits[static_cast<std::size_t>(random.Range(0, kBuckets))];
  // Each bucket expects 10000 hits, give or take 500. The standard deviation is about 95, so an
  // even generator stays well inside, and the fixed seed makes the result repeatable.
  for (int count : hits) EXPECT_NEAR(count, kDraws / kBuckets, kDraws / kBuckets / 20);
}

TEST(RandomTest, FullIntSpanStaysInRange) {
  Random random(5);
  bool sawNegative = false;
  bool sawPositive = false;
  for (int draw = 0; draw < 1000; ++draw) {
    // The span from min to max is 2^32 - 1, which does not fit in an int, so computing it in
    // signed arithmetic would overflow.
    const int value = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_NE(value, std::numeric_limits<int>::max());
    sawNegative = sawNegative || value < 0;
    sawPositive = sawPositive || value > 0;
  }
  EXPECT_TRUE(sawNegative);
  EXPECT_TRUE(sawPositive);
}

// With no value to choose from, whether the bounds are equal or reversed, the first argument comes
// back instead of a division by a zero or negative span.
TEST(RandomTest, EmptyIntRangeReturnsMin) {
  Random random(3);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(5, 2), 5);
  EXPECT_EQ(random.Range(-1, -8), -1);
}

// The bounds are not sorted: first may be the larger one, as in {7.3, -2.5}, and unlike the
// integer range both ends can be drawn.
struct FloatRangeCase {
  float first;
  float second;
};

class RandomFloatRangeTest : public ::testing::TestWithParam<FloatRangeCase> {};

TEST_P(RandomFloatRangeTest, StaysBetweenBounds) {
  const auto [first, second] = GetParam();
  const float low = std::min(first, second);
  const float high = std::max(first, second);
  Random random(11);
  for (int draw = 0; draw < 5000; ++draw) {
    const float value = random.Range(first, second);
    ASSERT_GE(value, low);
    ASSERT_LE(value, high);
  }
}

// A fraction of 1 must give second exactly, although first + (second - first) can round away from
// it. In the case from -max to max that difference even overflows to infinity. Each generator is
// fresh because only the first draw of these seeds is known.
TEST_P(RandomFloatRangeTest, ReachesBothBoundsExactly) {
  const auto [first, second] = GetParam();
  Random drawingOne(kSeedDrawingOne);
  Random drawingZero(kSeedDrawingZero);
  EXPECT_EQ(drawingOne.Range(first, second), second);
  EXPECT_EQ(drawingZero.Range(first, second), first);
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatRangeTest,
                         ::testing::Values(FloatRangeCase{0, 1}, FloatRangeCase{0.1f, 0.7f},
                                           FloatRangeCase{-2.5f, 7.3f}, FloatRangeCase{7.3f, -2.5f},
                                           FloatRangeCase{3, 3},
                                           FloatRangeCase{-std::numeric_limits<float>::max(),
                                                          std::numeric_limits<float>::max()}));

TEST(RandomTest, ValueCoversZeroToOne) {
  EXPECT_EQ(Random(kSeedDrawingOne).Value(), 1.0f);
  EXPECT_EQ(Random(kSeedDrawingZero).Value(), 0.0f);
  Random random(17);
  float sum = 0;
  constexpr int kDraws = 10000;
  for (int draw = 0; draw < kDraws; ++draw) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    sum += value;
  }
  // The mean of 10000 uniform draws has a standard deviation of about 0.003, so 0.02 catches a
  // skewed mapping without being tight.
  EXPECT_NEAR(sum / kDraws, 0.5f, 0.02f);
}

}  // namespace
}  // namespace manifesto
