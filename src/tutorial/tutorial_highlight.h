// Where a step's highlight goes. The mask lives in the tutorial camera's space, which follows the
// map camera: a window around an interface control is sized in that space, so it grows with the
// camera's orthographic size to keep the control's size on screen; a window around a map object
// takes the step's own size in map units.
#pragma once

#include "platform/math_types.h"
#include "tutorial/tutorial_item.h"

namespace manifesto {

// The reference orthographic size the interface sizes are given at.
inline constexpr float kTutorialStartCameraSize = 22;
// Reference pixels the frame around an interface control adds to the window.
inline constexpr float kTutorialFrameMargin = 10;

struct TutorialHighlight {
  Vector2 center;
  // The window's scale (x, y; its z is 0).
  Vector2 windowScale;
  // Drawn size of the frame; zero when the frame is hidden (map targets).
  Vector2 frameSize;
  bool frameShown = false;
};

// `rect` is the control's rectangle; k = orthographicSize / startCameraSize.
TutorialHighlight InterfaceHighlight(const TutorialItem& item, const Rect& rect, float orthographicSize,
                                     float startCameraSize = kTutorialStartCameraSize);
// `addOffset`: the level tutorial shifts a map target's window by the step's offset, the interface
// tutorial does not.
TutorialHighlight MapHighlight(const TutorialItem& item, Vector2 targetPosition, bool addOffset);

}  // namespace manifesto
