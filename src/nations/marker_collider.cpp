// Marker colliders: creation, placing on enable, removal.
#include "nations/marker_collider.h"

#include "nations/map_sprite.h"
#include "platform/hit_testing.h"

namespace manifesto {

// Ties one collider in the hit tester to one marker, replacing any collider it held before. The
// stored hit tester pointer also tells whether a collider exists, so enabling or removing does
// nothing without one. Both the hit tester and the marker are held by plain pointer and must
// outlive the registration.
void MarkerCollider::Create(HitTesting& hitTesting, const MarkerColliderSettings& settings, MapSprite& marker) {
  Remove();
  hitTesting_ = &hitTesting;
  marker_ = &marker;
  id_ = hitTesting.Add(Collider{.shape = settings.shape,
                                .tag = settings.tag,
                                .layer = settings.layer,
                                .order = settings.order,
                                .enabled = false,
                                .owner = &marker});
}

void MarkerCollider::SetEnabled(bool enabled) {
  if (!hitTesting_) return;
  if (enabled) hitTesting_->Move(id_, marker_->position);
  hitTesting_->SetEnabled(id_, enabled);
}

void MarkerCollider::Remove() {
  if (hitTesting_) hitTesting_->Remove(id_);
  // Cleared so that a later call, such as the destructor's, does not remove the same id twice.
  hitTesting_ = nullptr;
  marker_ = nullptr;
  id_ = {};
}

}  // namespace manifesto
