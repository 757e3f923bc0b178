/*
 * Steps through the tutorial one frame at a time. Act finishes a tap in progress before anything
 * else, then finds the shown overlay, waits out the reading time, and clicks continue or taps the
 * highlight. Its return value holds back the bot's own move.
 */
#include "app/bots/tutorial_player.h"

#include "platform/clock.h"
#include "platform/engine.h"
#include "tutorial/tutorial_sequencer.h"
#include "ui/canvas_stack.h"
#include "ui/views/tutorial/tutorial_overlay.h"
#include "ui/widget.h"
#include "ui/widget_automation.h"

namespace manifesto {

namespace {

const TutorialOverlay* ShownOverlay(Engine& engine) {
  for (ui::Canvas* canvas : ui::CanvasStack::For(engine).Canvases()) {
    const auto* overlay = dynamic_cast<const TutorialOverlay*>(canvas);
    if (overlay && overlay->IsActive() && overlay->ShownStep() >= 0) return overlay;
  }
  return nullptr;
}

}  // namespace

bool TutorialPlayer::Act(Engine& engine) {
  if (tap_.Active()) {
    tap_.Feed(engine.input());
    return true;
  }
  const TutorialOverlay* overlay = ShownOverlay(engine);
  if (!overlay) {
    // Forgetting the index gives a later tutorial its full reading time, even if it opens on the
    // same step.
    shownIndex_ = -1;
    return false;
  }
  const double now = engine.clock().RealTime();
  if (overlay->ShownStep() != shownIndex_) {
    shownIndex_ = overlay->ShownStep();
    shownAt_ = now;
  }
  if (now - shownAt_ < kReadingSeconds) return true;
  const ui::Widget* continueButton = ui::FindWidget(engine, "tutorial/continue");
  if (continueButton && continueButton->IsVisibleInHierarchy()) {
    // Only a click that went through restarts the wait; a failed one is tried again on the next
    // frame.
    if (ui::ClickWidget(engine, "tutorial/continue")) shownAt_ = now;
    return true;
  }
  if (const std::optional<Rect> window = overlay->HighlightWindow()) {
    tap_.AimAt(window->Center());
    tap_.Feed(engine.input());
    // A tap that did not end the step is tried again after another look.
    shownAt_ = now;
  }
  return true;
}

}  // namespace manifesto
