// The classic Penner easing curves over [0, 1].
#include "platform/easing.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace manifesto {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Makes the Back curves pass their end values by about 10 percent.
constexpr float kBackOvershoot = 1.70158f;
// Each half of InOutBack is scaled to half height, so it needs a larger constant to keep that 10
// percent.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// The sines take t * 10, so one swing lasts 0.3 of the progress.
constexpr float kElasticPeriod = 2 * kPi / 3;

// Four parabolas of equal steepness, joined where they reach 1. The later three are shifted to
// their low points at 0.75, 0.9375 and 0.984375. For t = 0.5 the second applies: t becomes about
// -0.045, and the result is 0.0156 + 0.75, about 0.766.
float OutBounce(float t) {
  constexpr float strength = 7.5625f;
  constexpr float width = 2.75f;
  if (t < 1 / width) return strength * t * t;
  if (t < 2 / width) {
    t -= 1.5f / width;
    return strength * t * t + 0.75f;
  }
  if (t < 2.5f / width) {
    t -= 2.25f / width;
    return strength * t * t + 0.9375f;
  }
  t -= 2.625f / width;
  return strength * t * t + 0.984375f;
}

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
    // The InOut curves join two half-size curves at 0.5: here t = 0.25 gives 0.125 and t = 0.75
    // gives 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart: return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    // At t = 0 this would give 2^-10, about 0.001, not 0; Evaluate answers the endpoints before
    // calling Curve.
    case Ease::InExpo: return std::exp2(10 * t - 10);
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
    // Dips below zero first, to about -0.1 near t = 0.42, so callers must accept values outside
    // [0, 1].
    case Ease::InBack: return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
    case Ease::OutBack:
      return 1 + (kBackOvershoot + 1) * std::pow(t - 1, 3.0f) + kBackOvershoot * std::pow(t - 1, 2.0f);
    case Ease::InOutBack:
      return t < 0.5f
                 ? std::pow(2 * t, 2.0f) * ((kBackInOutOvershoot + 1) * 2 * t - kBackInOutOvershoot) / 2
                 : (std::pow(2 * t - 2, 2.0f) * ((kBackInOutOvershoot + 1) * (t * 2 - 2) + kBackInOutOvershoot) + 2) /
                       2;
    case Ease::InElastic: return -std::exp2(10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticPeriod);
    // The 0.75 shifts the sine by a quarter swing, so it is -1 at t = 0 and the curve starts at 0.
    // InElastic is this curve mirrored in time and value.
    case Ease::OutElastic: return std::exp2(-10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    // Each half replays a whole bounce at double speed: t = 0.25 gives (1 - OutBounce(0.5)) / 2,
    // about 0.117.
    case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value that is no enumerator, which is then treated as linear.
  return t;
}

// Keep the size equal to the number of entries: a larger one adds blank entries that would match
// an empty name as Linear.
constexpr std::array<std::pair<std::string_view, Ease>, 24> kNames{{
    {"Linear", Ease::Linear},       {"InSine", Ease::InSine},         {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine}, {"InQuad", Ease::InQuad},         {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},       {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic}, {"InQuart", Ease::InQuart},     {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart}, {"InExpo", Ease::InExpo},       {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo}, {"InBack", Ease::InBack},         {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack}, {"InElastic", Ease::InElastic},   {"OutElastic", Ease::OutElastic},
    {"InBounce", Ease::InBounce},   {"OutBounce", Ease::OutBounce},   {"InOutBounce", Ease::InOutBounce},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
  // The endpoints are answered here so that curves whose formulas round near 0 or 1 still land exactly.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  return Curve(ease, t);
}

bool ParseEase(std::string_view name, Ease& ease) {
  for (const auto& [text, value] : kNames) {
    // The match is exact, including case: "outback" is not found.
    if (text == name) {
      ease = value;
      return true;
    }
  }
  return false;
}

}  // namespace manifesto
