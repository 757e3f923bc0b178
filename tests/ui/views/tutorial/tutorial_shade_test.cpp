// The tutorial's shade drawn into a headless SDL window at 800×450, where the window's edges fall
// between pixels: every pixel around the window is shaded exactly once (no light seam, no dark
// overlap where two sides meet) and the window stays clear.
#include "ui/views/tutorial/tutorial_shade.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/sdl/support/headless_platform.h"
#include "ui/draw_context.h"
#include "ui/layout_context.h"

namespace manifesto {
namespace {

constexpr Color kBackground{0.9f, 0.9f, 0.9f, 1};
constexpr Color kShade{0.02f, 0.03f, 0.06f, 0.62f};

struct Rgba {
  Uint8 r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

TEST(TutorialShadeTest, TheShadeAroundAWindowBetweenPixelsHasNoSeam) {
  const std::unique_ptr<SdlPlatform> platform = MakeHeadlessPlatform(800, 450);
  ASSERT_NE(platform, nullptr);
  Renderer& renderer = platform->renderer();
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("manifesto_tutorial_shade_" + std::to_string(getpid()) + ".png");

  TutorialShade shade("shade", kShade);
  // Edges at fractions of a pixel a scaled layout gives, as the map's marker window at 800×450.
  const Rect window{311.37f, 196.62f, 83.71f, 50.44f};
  shade.SetWindow(window);
  ui::LayoutContext layout{renderer, nullptr, 0.625f};
  shade.LayoutAt({0, 0, 800, 450}, layout);
  renderer.BeginFrame(kBackground);
  ui::DrawContext context;
  context.Begin(renderer);
  shade.DrawTree(context, {}, 1);
  ASSERT_TRUE(renderer.SaveScreenshot(path.string()));
  renderer.EndFrame();

  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
  ASSERT_NE(surface, nullptr);
  const auto at = [&](int x, int y) {
    const auto* bytes = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
  };
  const Rgba shaded = at(0, 0);
  const Rgba clear = at(350, 220);
  EXPECT_NE(shaded, clear);
  int wrong = 0;
  for (int y = 0; y < surface->h; ++y) {
    for (int x = 0; x < surface->w; ++x) {
      const bool inside = x >= 311 && x < 395 && y >= 197 && y < 247;
      if (at(x, y) != (inside ? clear : shaded) && ++wrong <= 5) {
        ADD_FAILURE() << "pixel " << x << "," << y << (inside ? " should be clear" : " should be shaded once");
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace manifesto
