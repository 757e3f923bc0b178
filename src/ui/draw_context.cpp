// Nested clipping on top of the renderer's single clip rectangle.
#include "ui/draw_context.h"

#include "ui/visual_transform.h"

namespace manifesto::ui {

// Each pushed clip is cut down to the one below it before it is stored, so the top entry alone is
// the clip in force. Begin empties this stack without touching the renderer's clip.
void DrawContext::Begin(Renderer& renderer, bool intoCache) {
  renderer_ = &renderer;
  intoCache_ = intoCache;
  clips_.clear();
}

void DrawContext::PushClip(const Rect& clip) {
  clips_.push_back(clips_.empty() ? clip : Intersect(clips_.back(), clip));
  renderer_->SetClip(clips_.back());
}

void DrawContext::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  RestoreClip();
}

void DrawContext::RestoreClip() {
  if (clips_.empty()) {
    renderer_->ClearClip();
  } else {
    renderer_->SetClip(clips_.back());
  }
}

bool DrawContext::IsVisible(const Rect& rect) const {
  if (clips_.empty()) return true;
  // An overlap without width or height shows nothing, so it counts as hidden.
  const Rect overlap = Intersect(clips_.back(), rect);
  return overlap.width > 0 && overlap.height > 0;
}

}  // namespace manifesto::ui
