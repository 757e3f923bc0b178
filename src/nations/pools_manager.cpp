// Object pools: taking, returning and creating pooled map sprites.
#include "nations/pools_manager.h"

#include <string>

#include "game/my_game_manager.h"
#include "platform/engine.h"
#include "platform/log.h"

namespace manifesto {

namespace {

std::string TypeText(PoolType type) { return std::to_string(static_cast<int>(type)); }

}  // namespace

PoolsManager* PoolsManager::Instance() { return Engine::Current().Instance<PoolsManager>(); }

void PoolsManager::Awake() {
  // Only the manager that Instance() returns stays; a further one removes itself.
  if (Instance() != this) Destroy();
}

void PoolsManager::Start() {
  // The index is the pool type's numeric value, so prewarm {2, 0, 0, 1} makes two objects of type
  // 0 and one explosion.
  for (std::size_t type = 0; type < prewarm.size(); ++type) {
    for (int i = 0; i < prewarm[type]; ++i) CreateObjects(static_cast<PoolType>(type));
  }
}

MapSprite* PoolsManager::TakeFromPool(PoolType type) {
  SpriteQueue* queue = Queue(type);
  if (!queue) {
    LogError("PoolsManager: TakeFromPool got " + TypeText(type) + ", which is no pool type; returning none");
    return nullptr;
  }
  // Creation can fail and leave the queue empty. PopFront then gives null, which is passed on, so
  // users must check for it.
  if (queue->Empty()) CreateObjects(type);
  MapSprite* object = queue->PopFront();
  if (!object) return nullptr;
  // Cleared while the object is out, so that its next MoveToPool queues it again instead of taking
  // it for a second return.
  object->inPool_ = false;
  object->visible = true;
  if (object->pooling) object->pooling->OnBecameVisible();
  return object;
}

void PoolsManager::MoveToPool(MapSprite* object, PoolType type) {
  if (!object) {
    LogError("PoolsManager: MoveToPool got no object for pool type " + TypeText(type));
    return;
  }
  // Parking comes before the checks, so an object returned with a wrong type still leaves the map
  // and has its hide timer cancelled.
  Park(*object);
  SpriteQueue* queue = Queue(type);
  if (!queue) {
    LogError("PoolsManager: MoveToPool got " + TypeText(type) + ", which is no pool type; " + object->Name() +
             " is only parked");
    return;
  }
  // Queued under a foreign type, the object would later be handed to a user who expects another
  // kind of sprite.
  if (object->ownPoolType_ != type) {
    LogError("PoolsManager: " + object->Name() + " does not belong to pool type " + TypeText(type) +
             "; it is only parked");
    return;
  }
  // A second entry for the same object would let TakeFromPool give it to two users at once.
  if (object->inPool_) {
    LogWarning("PoolsManager: " + object->Name() + " is already in pool type " + TypeText(type));
    return;
  }
  object->inPool_ = true;
  queue->PushBack(object);
}

void PoolsManager::CreateObjects(PoolType type) {
  SpriteQueue* queue = Queue(type);
  if (!queue) {
    LogError("PoolsManager: CreateObjects got " + TypeText(type) + ", which is no pool type");
    return;
  }
  const Template& make = TemplateFor(type);
  // Calling an empty std::function throws, so a template that was not set is handled like one that
  // made nothing.
  MapSprite* object = make ? make(engine().scenes()) : nullptr;
  if (!object) {
    LogError("PoolsManager: the template of pool type " + TypeText(type) + " made no object");
    return;
  }
  newObject = object;
  object->ownPoolType_ = type;
  object->inPool_ = true;
  Park(*object);
  queue->PushBack(object);
  // Subscribed once, at creation, and not at each take. The subscription lasts through every later
  // trip in and out of the pool, so one hide leads to one MoveToPool.
  if (object->pooling) {
    hideSubscriptions_.push_back(object->pooling->onHideCallback.AddScoped(
        [this](MapSprite* hidden, PoolType hiddenType) { MoveToPool(hidden, hiddenType); }));
  }
}

SpriteQueue* PoolsManager::Queue(PoolType type) {
  switch (type) {
    case PoolType::NationCompletedSprite: return &nationCompletedSpritePool;
    case PoolType::InfoCloud: return &infoCloudPool;
    case PoolType::InfectedCloud: return &infectedCloudPool;
    case PoolType::ExplosionSprite: return &explosionSpritePool;
  }
  // An enum class can hold a value outside its enumerators, for instance after a cast from int.
  // Callers test for this null.
  return nullptr;
}

const PoolsManager::Template& PoolsManager::TemplateFor(PoolType type) const {
  switch (type) {
    case PoolType::NationCompletedSprite: {
      const MyGameManager* game = MyGameManager::Instance();
      // The rules are read at each creation, so objects already queued keep the kind they were
      // made as. Without a game manager the completed-nation marker is used.
      return game && game->Rules().resistance ? nationResistanceSpriteTemplate : nationCompletedSpriteTemplate;
    }
    case PoolType::InfoCloud: return infoCloudTemplate;
    case PoolType::InfectedCloud: return infectedCloudTemplate;
    case PoolType::ExplosionSprite: break;
  }
  // Reached for explosions, and for a value outside the enumeration too; CreateObjects rules the
  // latter out first by testing the queue.
  return explosionSpriteTemplate;
}

// Leaves the queue and inPool_ alone, so it serves new objects as well as returned and misdirected
// ones.
void PoolsManager::Park(MapSprite& object) const {
  object.position = defaultPos;
  object.depth = defaultDepth;
  object.visible = false;
  if (object.pooling) object.pooling->OnParked();
}

}  // namespace manifesto
