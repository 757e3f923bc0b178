// A renderer that draws nothing: for tests and headless runs; it counts the draw calls of each kind.
#include "platform/null_renderer.h"

#include <cmath>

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
  // The next id is offered but used up only when the path is new. Targets draw from the same
  // counter, so ids never collide: a first path gets 1, a target made next gets 2, and loading the
  // first path again returns 1.
  const auto [entry, added] = textures_.try_emplace(path, lastTexture_ + 1);
  if (added) ++lastTexture_;
  return entry->second;
}

Vector2 NullRenderer::TextureSize(TextureId texture) const {
  // Targets are looked up first because their ids also pass the range test below, which would give
  // them kTextureSize.
  if (const auto target = targetSizes_.find(texture); target != targetSizes_.end()) return target->second;
  return texture != 0 && texture <= lastTexture_ ? kTextureSize : Vector2{};
}

TextureId NullRenderer::CreateTargetTexture(Vector2 size, bool) {
  // Written as negated comparisons so that a NaN side is refused too; 0 is the id that names no
  // texture.
  if (!(size.x >= 1) || !(size.y >= 1)) return 0;
  // Sizes become whole numbers, so 99.6 by 50.2 is reported as 100 by 50.
  targetSizes_.emplace(++lastTexture_, Vector2{std::round(size.x), std::round(size.y)});
  return lastTexture_;
}

bool NullRenderer::SetTarget(TextureId texture, bool) {
  // Ids from LoadTexture are not in this map, so they are refused and leave the count alone.
  if (!targetSizes_.contains(texture)) return false;
  ++counts_.targets;
  return true;
}

void NullRenderer::DrawTexture(TextureId, const Rect&, Color) { ++counts_.textures; }

Vector2 NullRenderer::MeasureText(std::string_view text, const TextStyle& style) {
  return EstimateTextSize(text, style.size);
}

void NullRenderer::DrawText(std::string_view, Vector2, const TextStyle&) { ++counts_.texts; }

void NullRenderer::DrawIcon(char32_t, const Rect&, Color) { ++counts_.icons; }

bool NullRenderer::SaveScreenshot(const std::string&) { return false; }

}  // namespace manifesto
