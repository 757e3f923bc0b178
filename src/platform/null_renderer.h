// A renderer that draws nothing: for tests and headless runs; it counts the draw calls of each kind.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/renderer.h"

namespace manifesto {

class NullRenderer : public Renderer {
 public:
  // Draw calls of each kind since the last BeginFrame.
  struct DrawCounts {
    int rects = 0;
    int roundedRects = 0;
    int outlines = 0;
    int triangleBatches = 0;
    int lines = 0;
    int circles = 0;
    int textures = 0;
    int texts = 0;
    int icons = 0;
    int targets = 0;  // SetTarget calls
  };

  // Every loaded texture reports this size, so code that fits sprites never divides by zero.
  static constexpr Vector2 kTextureSize{64, 64};

  explicit NullRenderer(Vector2 outputSize = {1280, 720}) : outputSize_(outputSize) {}

  void SetOutputSize(Vector2 size) { outputSize_ = size; }
  const DrawCounts& Counts() const { return counts_; }

  Vector2 OutputSize() const override { return outputSize_; }
  void BeginFrame(Color clear) override;
  void EndFrame() override {}

  void FillRect(const Rect& rect, Color color) override;
  void FillRoundedRect(const Rect& rect, float radius, Color color) override;
  void OutlineRect(const Rect& rect, float thickness, Color color) override;
  void FillTriangles(std::span<const Vector2> vertices, Color color) override;
  void DrawLine(Vector2 from, Vector2 to, float thickness, Color color) override;
  void FillCircle(Vector2 center, float radius, Color color) override;

  // The same path gives the same id; no file is read.
  TextureId LoadTexture(const std::string& path) override;
  Vector2 TextureSize(TextureId texture) const override;
  void DrawTexture(TextureId texture, const Rect& destination, Color tint) override;

  // Target textures report the size they were made with.
  TextureId CreateTargetTexture(Vector2 size, bool opaque = false) override;
  void DestroyTargetTexture(TextureId texture) override { targetSizes_.erase(texture); }
  bool SetTarget(TextureId texture, bool keep = false) override;
  void ResetTarget() override {}

  // EstimateTextSize: 0.55 × size per code point wide, 1.2 × size high.
  Vector2 MeasureText(std::string_view text, const TextStyle& style) override;
  void DrawText(std::string_view text, Vector2 topLeft, const TextStyle& style) override;
  void DrawIcon(char32_t glyph, const Rect& box, Color color) override;

  void SetClip(const Rect&) override {}
  void ClearClip() override {}

  bool SaveScreenshot(const std::string& path) override;

 private:
  Vector2 outputSize_;
  DrawCounts counts_;
  std::unordered_map<std::string, TextureId> textures_;
  std::unordered_map<TextureId, Vector2> targetSizes_;
  TextureId lastTexture_ = 0;
};

}  // namespace manifesto
