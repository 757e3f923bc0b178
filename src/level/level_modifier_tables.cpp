// The step tables behind the level's war and reaction factors.
#include "level/level_modifier_tables.h"

#include <array>

namespace manifesto {

namespace {

struct Step {
  int from;  // the smallest count of the step
  float value;
};

// Steps in ascending order; a count below the first step reads as the first.
template <std::size_t Size>
float Lookup(const std::array<Step, Size>& steps, int count) {
  float value = steps.front().value;
  for (const Step& step : steps) {
    if (count >= step.from) value = step.value;
  }
  return value;
}

constexpr std::array<Step, 7> kByInfected{
    {{0, 0.05f}, {2, 0.1f}, {3, 0.25f}, {5, 0.4f}, {7, 0.6f}, {9, 0.8f}, {11, 1.0f}}};
constexpr std::array<Step, 7> kByCompleted{
    {{0, 5.0f}, {1, 4.75f}, {3, 4.5f}, {5, 4.2f}, {7, 4.0f}, {10, 3.75f}, {20, 3.0f}}};
constexpr std::array<Step, 6> kByExterminated{{{0, 0}, {5, 0.5f}, {10, 1.0f}, {15, 1.5f}, {20, 2.0f}, {30, 3.0f}}};

}  // namespace

float ReactionModifierByInfected(int infectedNations) { return Lookup(kByInfected, infectedNations); }
float ReactionModifierByCompleted(int completedNations) { return Lookup(kByCompleted, completedNations); }
float ExterminatedModifierByCount(int exterminatedNations) { return Lookup(kByExterminated, exterminatedNations); }

}  // namespace manifesto
