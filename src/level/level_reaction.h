// The world's reaction beside its statistic: when the propaganda and appeal are first announced
// and at which reaction the next warning comes (level_reaction.cpp); the level's face grows the
// reaction, stores the flags and releases the news. Owns: the factor of the reaction's growth the
// nations give, the reaction at which the next warning is released, and whether propaganda and
// appeal have been announced past their threshold.
#pragma once

#include <cstddef>

namespace manifesto {

class LevelReaction {
 public:
  // Propaganda or appeal above this is announced once per level.
  static constexpr float kNewsThreshold = 0.25f;

  float ReactionModifier() const { return reactionModifier_; }
  void SetReactionModifier(float value) { reactionModifier_ = value; }
  float ReactionWarningValue() const { return reactionWarningValue_; }
  void SetReactionWarningValue(float value) { reactionWarningValue_ = value; }
  bool PropagandaReactionCompleted() const { return propagandaReactionCompleted_; }
  void SetPropagandaReactionCompleted(bool value) { propagandaReactionCompleted_ = value; }
  bool AppealReactionCompleted() const { return appealReactionCompleted_; }
  void SetAppealReactionCompleted(bool value) { appealReactionCompleted_ = value; }

  // True once per level, when the real value first passes the threshold.
  bool PropagandaPassesThreshold(float real) { return PassesOnce(propagandaReactionCompleted_, real); }
  bool AppealPassesThreshold(float real) { return PassesOnce(appealReactionCompleted_, real); }

  bool WarningDue(float reaction) const { return reaction > reactionWarningValue_; }
  // The band of the warning due at `reaction` of `maxReaction`; the next warning then waits for the
  // band's end, or past the last band never comes.
  std::size_t TakeWarningBand(float reaction, float maxReaction);

 private:
  static bool PassesOnce(bool& completed, float real);

  float reactionModifier_ = 0;
  float reactionWarningValue_ = 0;
  bool propagandaReactionCompleted_ = false;
  bool appealReactionCompleted_ = false;
};

}  // namespace manifesto
