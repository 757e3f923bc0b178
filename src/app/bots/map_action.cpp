/*
 * Carries out a map action in two steps: Start arms it through GameOperations and stores the
 * target's screen point in the tap, which later Feed calls play out. The point is worked out
 * before arming, so a target that cannot be hit leaves nothing armed.
 */
#include "app/bots/map_action.h"

#include "level/game_operations.h"
#include "level/level_manager.h"
#include "nations/nation.h"
#include "nations/nation_resistance_sprite.h"
#include "perks/named_perks.h"
#include "platform/engine.h"

namespace manifesto {

bool MapAction::WarOperationReady(const LevelManager& level, Kind kind) {
  switch (kind) {
    case Kind::StateCoup:
      return level.IsPerkPurchased(kStateCoupPerk) && !level.IsStateCoupPerkBlocked() &&
             level.Money() >= level.StateCoupPrice();
    case Kind::MilitaryOperation:
      return level.IsPerkPurchased(kMilitaryOperationPerk) && !level.IsMilitaryOperationPerkBlocked() &&
             level.Money() >= level.MilitaryOperationPrice();
    case Kind::ResistanceRemoval:
      // Removal is not a war operation, so the answer is false; Start handles it on its own
      // branch.
      break;
  }
  return false;
}

bool MapAction::Start(Engine& engine, LevelManager& level, Kind kind, const Nation& target) {
  if (kind == Kind::ResistanceRemoval) {
    const NationResistanceSprite* marker = target.resistanceSprite;
    if (!marker || !target.nationData.resistanced) return false;
    const std::optional<Vector2> screen = NationTap::WorldToScreen(level.cam, marker->position);
    if (!screen || !GameOperations(level).UseResistanceRemoval().ok) return false;
    tap_.AimAt(*screen);
    return true;
  }
  const std::optional<Vector2> point = NationTap::HitPoint(engine, target, level.clickableMask);
  // The hit point is in map units and the tap needs window pixels; without a hit point, screen
  // stays empty and the next test returns.
  const std::optional<Vector2> screen = point ? NationTap::WorldToScreen(level.cam, *point) : std::nullopt;
  if (!screen || !WarOperationReady(level, kind)) return false;
  GameOperations operations(level);
  const UseResult used = kind == Kind::StateCoup ? operations.UseStateCoup() : operations.UseMilitaryOperation();
  if (!used.ok) return false;
  tap_.AimAt(*screen);
  return true;
}

}  // namespace manifesto
