// A null renderer that also records the rectangles filled and the clips set since the frame began.
#pragma once

#include <vector>

#include "platform/null_renderer.h"

namespace manifesto::ui {

class RecordingRenderer : public NullRenderer {
 public:
  struct Fill {
    Rect rect;
    Color color;
  };

  using NullRenderer::NullRenderer;

  void BeginFrame(Color clear) override {
    NullRenderer::BeginFrame(clear);
    fills.clear();
    clips.clear();
  }
  void FillRect(const Rect& rect, Color color) override {
    NullRenderer::FillRect(rect, color);
    fills.push_back({rect, color});
  }
  void FillRoundedRect(const Rect& rect, float radius, Color color) override {
    NullRenderer::FillRoundedRect(rect, radius, color);
    fills.push_back({rect, color});
  }
  // An empty rectangle stands for ClearClip.
  void SetClip(const Rect& clip) override { clips.push_back(clip); }
  void ClearClip() override { clips.push_back({}); }

  std::vector<Fill> fills;
  std::vector<Rect> clips;
};

}  // namespace manifesto::ui
