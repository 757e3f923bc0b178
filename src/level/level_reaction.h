// The world's reaction beside its statistic (the code is in level_loop.cpp). Owns: the factor of
// the reaction's growth the nations give, the reaction at which the next warning is released, and
// whether propaganda and appeal have been announced past their threshold.
#pragma once

namespace manifesto {

struct LevelReaction {
  float ReactionModifier = 0;
  float reactionWarningValue = 0;
  bool propagandaReactionCompleted = false;
  bool appealReactionCompleted = false;
};

}  // namespace manifesto
