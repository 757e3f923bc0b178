// What drawing into a cached picture needs beyond plain targets: its origin on the window and the
// coverage divided out of its colours, on the pixels read back from it.
#include <algorithm>
#include <cmath>

#include "platform/sdl/sdl_renderer.h"

namespace manifesto {

namespace {

Uint32 Straight(Uint32 pixel) {
  const Uint32 alpha = pixel >> 24;
  if (alpha == 0) return 0;
  if (alpha == 255) return pixel;
  const auto channel = [alpha](Uint32 value) { return std::min<Uint32>(255, (value * 255 + alpha / 2) / alpha); };
  return alpha << 24 | channel(pixel >> 16 & 0xff) << 16 | channel(pixel >> 8 & 0xff) << 8 | channel(pixel & 0xff);
}

}  // namespace

void SdlRenderer::StraightenAlpha(TextureId texture) {
  if (texture == 0 || texture > textures_.size()) return;
  const Texture& entry = textures_[texture - 1];
  if (!entry.target || !entry.texture || SDL_GetRenderTarget(renderer_) != entry.texture) return;
  pixels_.resize(static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height));
  const int pitch = entry.width * static_cast<int>(sizeof(Uint32));
  // Pixels are read from the viewport, which an origin has moved.
  SDL_RenderSetViewport(renderer_, nullptr);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), pitch) != 0) return;
  std::transform(pixels_.begin(), pixels_.end(), pixels_.begin(), Straight);
  SDL_UpdateTexture(entry.texture, nullptr, pixels_.data(), pitch);
}

// The viewport moves what is drawn by whole pixels after SDL has rounded it.
bool SdlRenderer::SetTargetOrigin(Vector2 origin) {
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  int width = 0, height = 0;
  if (!target || SDL_QueryTexture(target, nullptr, nullptr, &width, &height) != 0) return false;
  const int left = static_cast<int>(std::lround(origin.x)), top = static_cast<int>(std::lround(origin.y));
  const SDL_Rect viewport{-left, -top, width + left, height + top};
  return SDL_RenderSetViewport(renderer_, &viewport) == 0;
}

}  // namespace manifesto
