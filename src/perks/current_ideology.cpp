// The ideology of the running game, as the perk tree reads it.
#include "perks/current_ideology.h"

#include "game/my_game_manager.h"

namespace manifesto {

IdeologyType CurrentIdeology() {
  const MyGameManager* game = MyGameManager::Instance();
  return game ? game->Ideology().ideologyType : IdeologyType::Communism;
}

}  // namespace manifesto
