/*
 * Computes the highlight's centre, window and frame from a step's settings and its target's place,
 * keeping no state.
 */
#include "tutorial/tutorial_highlight.h"

namespace manifesto {

TutorialHighlight InterfaceHighlight(const TutorialItem& item, const Rect& rect, float orthographicSize,
                                     float startCameraSize) {
  // At camera size 33 with a start size of 22, k is 1.5: a control 100 wide gets a window of 150
  // and a frame of 160.
  const float k = startCameraSize > 0 ? orthographicSize / startCameraSize : 1;
  TutorialHighlight highlight;
  highlight.center = rect.Center() + item.offset;
  highlight.windowScale = {rect.width * k, rect.height * k};
  highlight.frameSize = {rect.width * k + kTutorialFrameMargin, rect.height * k + kTutorialFrameMargin};
  highlight.frameShown = true;
  return highlight;
}

TutorialHighlight MapHighlight(const TutorialItem& item, Vector2 targetPosition, bool addOffset) {
  TutorialHighlight highlight;
  highlight.center = addOffset ? targetPosition + item.offset : targetPosition;
  highlight.windowScale = item.size;
  return highlight;
}

}  // namespace manifesto
