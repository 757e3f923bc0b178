// The step tables behind the level's war and reaction factors.
#pragma once

namespace manifesto {

// Reaction growth factor by the number of infected nations.
float ReactionModifierByInfected(int infectedNations);
// War-mode factor by the number of complete nations: completing nations lowers the killing.
float ReactionModifierByCompleted(int completedNations);
// War-mode factor by the number of exterminated nations: exterminating nations raises the killing.
float ExterminatedModifierByCount(int exterminatedNations);

}  // namespace manifesto
