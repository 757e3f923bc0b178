// The markers drawn over a nation, as the nation asks for them: the pools and their animations
// implement this, so the nation's rules do not depend on how markers are drawn.
#pragma once

#include <functional>

namespace manifesto {

class Nation;
class SceneObject;

class NationMarkers {
 public:
  virtual ~NationMarkers() = default;

  // Places a completed-nation marker over the nation and pops it up. A paused marker stays until
  // it is hidden and hands itself to `onComplete` once it has scaled in. Returns the marker.
  virtual SceneObject* ShowCompletedMarker(Nation& nation, std::function<void(SceneObject*)> onComplete,
                                           bool paused) = 0;
  // Bursts an explosion over the nation; `onComplete`, when set, runs once it has faded.
  virtual void ShowExplosion(Nation& nation, std::function<void()> onComplete) = 0;
  // Attaches the nation's resistance marker the first time, then shows it.
  virtual void ShowResistanceMarker(Nation& nation) = 0;
};

}  // namespace manifesto
