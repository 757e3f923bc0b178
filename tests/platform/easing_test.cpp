// Easing curves: exact endpoints, known midpoints, mirror symmetries and name parsing.
#include "platform/easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace manifesto {
namespace {

// Checks Evaluate for the easing curves and ParseEase for their names. One table pairs names with
// enumerators, and the tests on endpoints, clamping, continuity and parsing run through it. Known
// values fix the shape of single curves, and the mirror tests then tie the in, out and in-out
// forms to one another.
struct NamedEase {
  const char* name;
  Ease ease;
};

// A new enumerator has to be added here, or the tests that loop over this table pass without
// looking at it.
const std::vector<NamedEase> kAllEases = {
    {"Linear", Ease::Linear},       {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart}, {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo}, {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
    {"InBounce", Ease::InBounce},   {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
};

TEST(EasingTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (const auto& [name, ease] : kAllEases) {
    SCOPED_TRACE(name);
    // Compared exactly: a formula that merely comes close at its ends, such as a power of two that
    // gives 0.001 at the start, needs its endpoints handled apart.
    EXPECT_EQ(Evaluate(ease, 0), 0.0f);
    EXPECT_EQ(Evaluate(ease, 1), 1.0f);
  }
}

TEST(EasingTest, ProgressOutsideTheUnitRangeIsClamped) {
  for (const auto& [name, ease] : kAllEases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(ease, 2), 1.0f);
    // Comparisons with NaN are false, so a clamp made of plain less-than and greater-than tests
    // would let it through. It has to count as 0.
    EXPECT_EQ(Evaluate(ease, std::nanf("")), 0.0f);
  }
}

TEST(EasingTest, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Values worked out from the usual formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and
  // InExpo at 0.5 is 2 to the power -5 = 0.03125. The back and elastic curves leave the range 0 to
  // 1 on purpose. OutBounce appears twice because 0.5 and 0.9 fall in different pieces of it.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},        {Ease::InSine, 0.5f, 0.29289322f},   {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InQuad, 0.5f, 0.25f},         {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},      {Ease::OutQuart, 0.5f, 0.9375f},     {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutExpo, 0.5f, 0.96875f},     {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutBack, 0.5f, 1.0876975f},   {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.9f, 0.988125f},
  };
  for (const auto& [ease, t, expected] : cases) {
    // The trace shows the enumerator's number, as these rows carry no name.
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_NEAR(Evaluate(ease, t), expected, 1e-5f);
  }
}

TEST(EasingTest, InAndOutCurvesMirrorEachOther) {
  const std::pair<Ease, Ease> pairs[] = {
      {Ease::InSine, Ease::OutSine},   {Ease::InQuad, Ease::OutQuad}, {Ease::InCubic, Ease::OutCubic},
      {Ease::InQuart, Ease::OutQuart}, {Ease::InExpo, Ease::OutExpo}, {Ease::InBack, Ease::OutBack},
      {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
  };
  for (const auto& [in, out] : pairs) {
    SCOPED_TRACE(static_cast<int>(in));
    // An in curve is its out curve turned by half a circle: InQuad at 0.5 is 0.25, and 1 - OutQuad
    // at 0.5 is 1 - 0.75 = 0.25.
    for (float t = 0.05f; t < 1; t += 0.05f) EXPECT_NEAR(Evaluate(in, t), 1 - Evaluate(out, 1 - t), 1e-5f) << t;
  }
}

TEST(EasingTest, InOutCurvesAreSymmetricAboutTheMiddle) {
  const Ease inOut[] = {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart,
                        Ease::InOutExpo, Ease::InOutBack, Ease::InOutBounce};
  for (Ease ease : inOut) {
    SCOPED_TRACE(static_cast<int>(ease));
    // The two halves have to meet at 0.5, the one value that equals 1 minus itself.
    EXPECT_NEAR(Evaluate(ease, 0.5f), 0.5f, 1e-6f);
    for (float t = 0.05f; t < 1; t += 0.05f) EXPECT_NEAR(Evaluate(ease, t), 1 - Evaluate(ease, 1 - t), 1e-5f) << t;
  }
}

TEST(EasingTest, CurvesAreContinuousOverTheirPieces) {
  for (const auto& [name, ease] : kAllEases) {
    SCOPED_TRACE(name);
    float previous = Evaluate(ease, 0);
    for (int step = 1; step <= 1000; ++step) {
      const float value = Evaluate(ease, static_cast<float>(step) / 1000);
      // The limit is wide enough for the steepest curves at a step of a thousandth, and for the
      // small jump with which InExpo leaves its exact 0. Two pieces that do not join by more than
      // 0.05 fail.
      EXPECT_LT(std::abs(value - previous), 0.05f) << step;
      previous = value;
    }
  }
}

TEST(EasingTest, ParsesEveryEnumeratorName) {
  for (const auto& [name, ease] : kAllEases) {
    // For the Linear row the start value already matches, so there the returned true is what
    // counts.
    Ease parsed = Ease::Linear;
    EXPECT_TRUE(ParseEase(name, parsed)) << name;
    EXPECT_EQ(parsed, ease) << name;
  }
}

TEST(EasingTest, UnknownNameLeavesTheEaseUnchanged) {
  // Matching is exact: wrong case, a trailing space and a qualified name are refused. InOutElastic
  // sounds like a member of the family but is not a known name.
  for (const char* bad : {"", "outback", "OutBack ", "InOutElastic", "Ease.OutBack"}) {
    // None of the bad names resembles OutQuad, so a parser that wrote a guess or a default would
    // be noticed.
    Ease ease = Ease::OutQuad;
    EXPECT_FALSE(ParseEase(bad, ease)) << bad;
    EXPECT_EQ(ease, Ease::OutQuad) << bad;
  }
}

}  // namespace
}  // namespace manifesto
