// A renderer that draws nothing: for tests and headless runs; it counts the draw calls of each kind.
#include "platform/null_renderer.h"

#include "platform/text_size_estimate.h"

namespace manifesto {

void NullRenderer::BeginFrame(Color) { counts_ = {}; }

void NullRenderer::FillRect(const Rect&, Color) { ++counts_.rects; }

void NullRenderer::FillRoundedRect(const Rect&, float, Color) { ++counts_.roundedRects; }

void NullRenderer::OutlineRect(const Rect&, float, Color) { ++counts_.outlines; }

void NullRenderer::FillTriangles(std::span<const Vector2>, Color) { ++counts_.triangleBatches; }

void NullRenderer::DrawLine(Vector2, Vector2, float, Color) { ++counts_.lines; }

void NullRenderer::FillCircle(Vector2, float, Color) { ++counts_.circles; }

TextureId NullRenderer::LoadTexture(const std::string& path) {
  return textures_.try_emplace(path, static_cast<TextureId>(textures_.size() + 1)).first->second;
}

Vector2 NullRenderer::TextureSize(TextureId texture) const {
  return texture != 0 && texture <= textures_.size() ? kTextureSize : Vector2{};
}

void NullRenderer::DrawTexture(TextureId, const Rect&, Color) { ++counts_.textures; }

Vector2 NullRenderer::MeasureText(std::string_view text, const TextStyle& style) {
  return EstimateTextSize(text, style.size);
}

void NullRenderer::DrawText(std::string_view, Vector2, const TextStyle&) { ++counts_.texts; }

void NullRenderer::DrawIcon(char32_t, const Rect&, Color) { ++counts_.icons; }

bool NullRenderer::SaveScreenshot(const std::string&) { return false; }

}  // namespace manifesto
