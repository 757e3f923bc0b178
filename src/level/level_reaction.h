// The world's reaction beside its statistic: when the propaganda and appeal are first announced
// and at which reaction the next warning comes (level_reaction.cpp); the level's face grows the
// reaction, stores the flags and releases the news. Owns: the factor of the reaction's growth the
// nations give, the reaction at which the next warning is released, and whether propaganda and
// appeal have been announced past their threshold.
#pragma once

#include <cstddef>

namespace manifesto {

struct LevelReaction {
  // Propaganda or appeal above this is announced once per level.
  static constexpr float kNewsThreshold = 0.25f;

  float ReactionModifier = 0;
  float reactionWarningValue = 0;
  bool propagandaReactionCompleted = false;
  bool appealReactionCompleted = false;

  // True once per level, when the real value first passes the threshold.
  bool PropagandaPassesThreshold(float real) { return PassesOnce(propagandaReactionCompleted, real); }
  bool AppealPassesThreshold(float real) { return PassesOnce(appealReactionCompleted, real); }

  bool WarningDue(float reaction) const { return reaction > reactionWarningValue; }
  // The band of the warning due at `reaction` of `maxReaction`; the next warning then waits for the
  // band's end, or past the last band never comes.
  std::size_t TakeWarningBand(float reaction, float maxReaction);

 private:
  static bool PassesOnce(bool& completed, float real);
};

}  // namespace manifesto
