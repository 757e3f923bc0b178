// What the player must tap during a tutorial step: a short tap advances the tutorial once; a long
// press (a pan of the map, a finger resting) does nothing and the object stays tappable.
#pragma once

namespace manifesto {

class TutorialClickableObject {
 public:
  // Real seconds below which a release counts as a tap.
  static constexpr double kTapSeconds = 0.2;

  void OnPress(double realTime) { pressedAt_ = realTime; }
  // True once, for the release of a short tap; the object is used up from then on.
  bool OnRelease(double realTime);
  bool Used() const { return used_; }

 private:
  double pressedAt_ = -1;
  bool used_ = false;
};

}  // namespace manifesto
