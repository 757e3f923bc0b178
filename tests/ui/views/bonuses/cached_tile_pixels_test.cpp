// A bonus tile and a prompt drawn from their cached pictures in a headless SDL
// window show what they show drawn directly: the very pixels where they are
// opaque, within a few levels of 255 where the see-through tile lies over what
// is under it.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/sdl_platform.h"
#include "ui/draw_context.h"
#include "ui/icon.h"
#include "ui/layout_context.h"
#include "ui/panel.h"
#include "ui/text.h"
#include "ui/views/bonuses/bonus_fx.h"
#include "ui/views/common/palette.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {
namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 240;
constexpr Rect kPrompt{20, 20, 300, 44};
constexpr Rect kTile{40, 100, 76, 76};

struct Pixels {
  std::vector<SDL_Color> colors;
  SDL_Color At(int x, int y) const { return colors[static_cast<std::size_t>(y * kWidth + x)]; }
};

int Difference(SDL_Color a, SDL_Color b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The largest difference inside the rectangle, and outside it when `inside` is false.
int LargestDifference(const Pixels& a, const Pixels& b, const Rect& area, bool inside) {
  int largest = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      if (area.Contains({static_cast<float>(x), static_cast<float>(y)}) != inside) continue;
      largest = std::max(largest, Difference(a.At(x, y), b.At(x, y)));
    }
  return largest;
}

class CachedTilePixelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlatformOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.headless = true;
    std::string error;
    platform_ = SdlPlatform::Create(options, error);
    ASSERT_NE(platform_, nullptr) << error;
    screenshot_ =
        std::filesystem::temp_directory_path() / ("manifesto_cached_tile_" + std::to_string(getpid()) + ".png");
    Build();
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(screenshot_, ignored);
  }

  void Build() {
    root_.Place({0, 0}, {kWidth, kHeight});
    prompt_ = &root_.Add<ui::Panel>("prompt", hud_style::kActive);
    prompt_->cornerRadius = 10;
    prompt_->Place({0, 0}, {kPrompt.width, kPrompt.height}, {kPrompt.x, kPrompt.y});
    // Pure white glyphs blend into a texture one level off their blending into
    // the window; the HUD's text colour does not.
    auto& words = hud_style::AddText(*prompt_, "prompt/text", 19, FontKind::Bold, palette::kText, TextAlign::Center);
    words.SetLiteral("Tap a nation to start");
    words.Stretch({12, 0, 12, 0});
    tile_ = &root_.Add<ui::Panel>("tile", hud_style::kPanel);
    tile_->cornerRadius = 14;
    tile_->Place({0, 0}, {kTile.width, kTile.height}, {kTile.x, kTile.y});
    tile_->Add<GlowImage>("tile/glow", Color{0.95f, 0.45f, 0.30f, 1}).Stretch();
    tile_->Add<ui::Icon>("tile/icon", hud_style::kMoneyGlyph, Color{0.98f, 0.80f, 0.30f, 1})
        .Place({0.5f, 0.5f}, {38, 38});
    auto& count = hud_style::AddText(*tile_, "tile/count", 15, FontKind::Bold, hud_style::kMoney, TextAlign::Right);
    count.SetLiteral("5");
    count.Place({1, 1}, {40, 20}, {-5, -2});
  }

  // One frame: stripes of colour standing for the map, then the widgets.
  Pixels Draw(bool cached) {
    Renderer& renderer = platform_->renderer();
    prompt_->SetDrawCached(cached);
    tile_->SetDrawCached(cached);
    root_.LayoutAt({0, 0, kWidth, kHeight}, ui::LayoutContext{renderer, nullptr, 1});
    renderer.BeginFrame({0, 0, 0, 1});
    for (int stripe = 0; stripe < kWidth / 10; ++stripe) {
      const float shade = static_cast<float>(stripe % 7) / 6;
      renderer.FillRect({static_cast<float>(stripe * 10), 0, 10, kHeight}, {shade, 1 - shade, 0.5f, 1});
    }
    context_.Begin(renderer);
    root_.DrawTree(context_, {}, 1);
    EXPECT_TRUE(renderer.SaveScreenshot(screenshot_.string()));
    renderer.EndFrame();
    Pixels pixels;
    SDL_Surface* loaded = IMG_Load(screenshot_.string().c_str());
    SDL_Surface* surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    EXPECT_NE(surface, nullptr) << IMG_GetError();
    if (!surface) return pixels;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        const auto* bytes = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        pixels.colors.push_back({bytes[0], bytes[1], bytes[2], bytes[3]});
      }
    SDL_FreeSurface(surface);
    SDL_FreeSurface(loaded);
    return pixels;
  }

  std::unique_ptr<SdlPlatform> platform_;
  std::filesystem::path screenshot_;
  ui::Widget root_;
  ui::Panel* prompt_ = nullptr;
  ui::Panel* tile_ = nullptr;
  ui::DrawContext context_;
};

TEST_F(CachedTilePixelsTest, TheCachedPicturesShowWhatDirectDrawingShows) {
  const Pixels direct = Draw(false);
  const Pixels drawnIntoTheCache = Draw(true);
  const Pixels copiedFromTheCache = Draw(true);
  ASSERT_EQ(direct.colors.size(), copiedFromTheCache.colors.size());
  EXPECT_EQ(tile_->DrawCacheRedraws(), 1u) << "the steady picture is drawn once";
  for (const Pixels* cached : {&drawnIntoTheCache, &copiedFromTheCache}) {
    EXPECT_EQ(LargestDifference(direct, *cached, kPrompt, true), 0) << "the opaque prompt";
    // Dividing the coverage out rounds: a few levels over the dark sea, up to 7
    // over these stripes.
    EXPECT_LE(LargestDifference(direct, *cached, kTile, true), 8) << "the see-through tile over the stripes";
    EXPECT_EQ(LargestDifference(direct, *cached, {kTile.x - 1, kTile.y - 1, kTile.width + 2, kTile.height + 2}, false),
              0)
        << "nothing outside them";
  }
}

}  // namespace
}  // namespace manifesto
