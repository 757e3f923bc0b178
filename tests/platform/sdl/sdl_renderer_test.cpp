// Draws into a headless SDL window and checks the pixels of the saved screenshot.
#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/round_outline.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/support/headless_platform.h"

namespace manifesto {
namespace {

constexpr Color kBackground{0, 0, 0, 1};
constexpr Color kRed{1, 0, 0, 1};
constexpr char32_t kStarIcon = 0xF005;

struct Pixel {
  int x;
  int y;
};

// The box starts inside out, so the first inked pixel sets all four edges. While count is 0 the
// edges mean nothing, so tests look at count first or rule out an empty box by other checks.
struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1, count = 0;
};

// Holds a saved picture in memory and owns its surface, so copying is barred to keep it from being
// freed twice. If the file cannot be read the surface stays null, and then nothing but Loaded may
// be called.
class Screenshot {
 public:
  explicit Screenshot(const std::string& path) {
    if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
      // RGBA32 puts red, green, blue and alpha in that order in memory on any byte order, which At
      // relies on when it reads four single bytes.
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  // SDL_FreeSurface takes null, so a picture that failed to load needs no check.
  ~Screenshot() { SDL_FreeSurface(surface_); }
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  bool Loaded() const { return surface_ != nullptr; }
  int Width() const { return surface_->w; }
  int Height() const { return surface_->h; }

  SDL_Color At(Pixel pixel) const {
    // Rows are pitch bytes apart, which may be more than width * 4. The pixel must lie inside the
    // picture, as nothing here checks it.
    const auto* bytes = static_cast<const Uint8*>(surface_->pixels) + pixel.y * surface_->pitch + pixel.x * 4;
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
  }

  // Pixels that differ from the black background.
  InkBox Ink() const {
    InkBox box;
    for (int y = 0; y < surface_->h; ++y)
      for (int x = 0; x < surface_->w; ++x) {
        const SDL_Color color = At({x, y});
        // Very faint pixels count as background: (13, 13, 13) sums to 39 and is skipped, (14, 13,
        // 13) sums to 40 and is ink.
        if (color.r + color.g + color.b < 40) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
        ++box.count;
      }
    return box;
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

// The two tests leave a gap between them: a half-covered edge pixel such as (120, 0, 0) is neither
// red nor background, so sample points have to keep clear of edges.
bool IsRed(SDL_Color color) { return color.r > 200 && color.g < 40 && color.b < 40; }
bool IsBackground(SDL_Color color) { return color.r < 20 && color.g < 20 && color.b < 20; }

class SdlRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform_ = MakeHeadlessPlatform(320, 180);
    ASSERT_NE(platform_, nullptr);
    // Process id and test name together keep parallel processes and successive tests in folders of
    // their own.
    folder_ = std::filesystem::temp_directory_path() /
              ("manifesto_sdl_renderer_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    // Added once the platform is open, so tests that count log lines see only what their own calls
    // logged.
    sink_ = Log::Current().AddSink([this](LogLevel, std::string_view line) { logLines_.emplace_back(line); });
  }

  void TearDown() override {
    // The sink goes first, so nothing logged while the platform closes is written into logLines_.
    Log::Current().RemoveSink(sink_);
    platform_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  Renderer& renderer() { return platform_->renderer(); }

  // Draws one frame on the background and returns its screenshot.
  std::unique_ptr<Screenshot> Draw(const std::function<void(Renderer&)>& draw) {
    renderer().BeginFrame(kBackground);
    draw(renderer());
    const std::string path = (folder_ / "frame.png").string();
    // Saved before EndFrame, because SDL no longer vouches for the back buffer's content once it
    // has been presented.
    EXPECT_TRUE(renderer().SaveScreenshot(path));
    renderer().EndFrame();
    // Each call overwrites the same file, but the pixels are read into memory here, so a test can
    // hold an earlier picture and compare it with a later one.
    auto screenshot = std::make_unique<Screenshot>(path);
    EXPECT_TRUE(screenshot->Loaded()) << IMG_GetError();
    return screenshot;
  }

  std::unique_ptr<SdlPlatform> platform_;
  std::filesystem::path folder_;
  std::vector<std::string> logLines_;
  int sink_ = 0;
};

TEST_F(SdlRendererTest, OutputAndScreenshotFollowTheWindowSize) {
  EXPECT_EQ(renderer().OutputSize(), Vector2(320, 180));
  const auto screenshot = Draw([](Renderer&) {});
  ASSERT_TRUE(screenshot->Loaded());
  EXPECT_EQ(screenshot->Width(), 320);
  EXPECT_EQ(screenshot->Height(), 180);
}

struct ShapeCase {
  const char* name;
  Pixel inside;
  Pixel outside;
  std::function<void(Renderer&)> draw;
};

TEST_F(SdlRendererTest, ShapesCoverTheirAreaAndNothingBeyond) {
  const Vector2 triangle[] = {{20, 20}, {120, 20}, {20, 120}, {200, 10}, {210, 10}};  // a stray pair is ignored
  // The points sit close to where a wrong shape would show. The triangle's long side runs along x
  // + y = 140, so (40, 40) is inside and (100, 100) beyond. In the circle case (190, 120) is
  // within the bounding box but 42.4 from the centre, past the radius of 40. For the rounded
  // rectangle, (102, 52) is 25.5 from the corner's centre (120, 70), past the radius of 20.
  const ShapeCase cases[] = {
      {"rect", {90, 65}, {150, 65}, [](Renderer& r) { r.FillRect({40, 40, 100, 50}, kRed); }},
      {"triangle inside vs beyond the long side", {40, 40}, {100, 100},
       [&](Renderer& r) { r.FillTriangles(triangle, kRed); }},
      {"vertices short of a triangle", {40, 40}, {205, 11}, [&](Renderer& r) { r.FillTriangles(triangle, kRed); }},
      {"circle centre vs bounding-box corner", {195, 90}, {190, 120},
       [](Renderer& r) { r.FillCircle({160, 90}, 40, kRed); }},
      {"rounded rect edge vs cut corner", {102, 90}, {102, 52},
       [](Renderer& r) { r.FillRoundedRect({100, 50, 120, 80}, 20, kRed); }},
      {"thick line vs beside it", {160, 93}, {160, 99}, [](Renderer& r) { r.DrawLine({20, 90}, {300, 90}, 10, kRed); }},
      {"outline edge vs hollow middle", {51, 80}, {100, 80},
       [](Renderer& r) { r.OutlineRect({50, 50, 100, 60}, 4, kRed); }},
      {"clip keeps the inside", {10, 10}, {100, 100},
       [](Renderer& r) {
         // The clip is still set when the frame ends; it must not reach into the next frame, which
         // AnEmptyClipDrawsNothingUntilTheNextFrame checks.
         r.SetClip({0, 0, 50, 50});
         r.FillRect({0, 0, 320, 180}, kRed);
       }},
      {"clear clip restores the whole window", {100, 100}, {200, 100},
       [](Renderer& r) {
         r.SetClip({0, 0, 50, 50});
         r.ClearClip();
         r.FillRect({0, 0, 160, 180}, kRed);
       }},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const auto screenshot = Draw(testCase.draw);
    ASSERT_TRUE(screenshot->Loaded());
    EXPECT_TRUE(IsRed(screenshot->At(testCase.inside)));
    EXPECT_TRUE(IsBackground(screenshot->At(testCase.outside)));
  }
}

// Depth is positive inside the shape, zero on its outline and negative outside, so one check
// serves for both cracks and spill.
struct RoundShapeCase {
  const char* name;
  std::function<float(float x, float y)> depth;  // how far a point lies inside the shape, in pixels
  std::function<void(Renderer&)> draw;
};

TEST_F(SdlRendererTest, RoundShapesHaveNoCracksAndStayInTheirOutline) {
  const auto circleDepth = [](float x, float y) { return 40 - (Vector2{x, y} - Vector2{160, 90}).Length(); };
  const auto roundedDepth = [](float x, float y) {
    const Rect rect{103.5f, 50.25f, 120, 80};
    const float radius = 20;
    // Distance to the inner rectangle the corners are rounded around.
    const float dx = std::max({rect.x + radius - x, 0.0f, x - (rect.x + rect.width - radius)});
    const float dy = std::max({rect.y + radius - y, 0.0f, y - (rect.y + rect.height - radius)});
    const float outside = Vector2{dx, dy}.Length();
    // Beside a straight edge one of dx and dy is 0 and this comes down to the distance from that
    // edge: dx = 19.5 alone gives 0.5.
    if (outside > 0) return radius - outside;
    return std::min({x - rect.x, rect.x + rect.width - x, y - rect.y, rect.y + rect.height - y});
  };
  const RoundShapeCase cases[] = {
      {"circle", circleDepth, [](Renderer& r) { r.FillCircle({160, 90}, 40, kRed); }},
      {"rounded rect at fractional position", roundedDepth,
       [](Renderer& r) { r.FillRoundedRect({103.5f, 50.25f, 120, 80}, 20, kRed); }},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const auto screenshot = Draw(testCase.draw);
    int wrong = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x) {
        // Half a pixel is added because a pixel covers a square and is judged at its centre.
        const float depth = testCase.depth(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const SDL_Color color = screenshot->At({x, y});
        // A band of 1.5 pixels on either side of the outline is left unjudged, as rounding decides
        // the colour there. Deeper inside, a pixel that is not red is a crack; farther outside,
        // one that is not background is spill.
        if ((depth > 1.5f && !IsRed(color)) || (depth < -1.5f && !IsBackground(color))) ++wrong;
      }
    EXPECT_EQ(wrong, 0);
  }
}

// Round shapes reach the software renderer as rectangles worked out from their triangles; they
// must give exactly the pixels of the triangles themselves, drawn as the reference fan.
struct RoundShape {
  bool circle;
  Rect rect;  // a circle's centre is the rect's position, its radius the width
  float radius;
  Color color;
};

void DrawRoundShape(Renderer& r, const RoundShape& shape) {
  if (shape.circle)
    r.FillCircle({shape.rect.x, shape.rect.y}, shape.rect.width, shape.color);
  else
    r.FillRoundedRect(shape.rect, shape.radius, shape.color);
}

void DrawRoundShapeAsTriangles(Renderer& r, const RoundShape& shape) {
  std::vector<Vector2> outline;
  Vector2 centre{shape.rect.x, shape.rect.y};
  // Both kinds come down to a centre and a ring of outline points. A rectangle for which
  // RoundedRectOutline returns false has no ring, and its reference is a plain filled rectangle.
  if (shape.circle) {
    CircleOutline(centre, shape.rect.width, outline);
  } else if (RoundedRectOutline(shape.rect, shape.radius, outline)) {
    centre = shape.rect.Center();
  } else {
    r.FillRect(shape.rect, shape.color);
    return;
  }
  std::vector<Vector2> fan;
  // One triangle for each outline edge, from the centre to a point and the one after it. The
  // modulo joins the last point back to the first; without it the fan would lack one wedge.
  for (std::size_t index = 0; index < outline.size(); ++index)
    fan.insert(fan.end(), {centre, outline[index], outline[(index + 1) % outline.size()]});
  r.FillTriangles(fan, shape.color);
}

std::vector<RoundShape> RandomRoundShapes(std::mt19937& random) {
  std::uniform_real_distribution<float> unit(0, 1);
  // Every call takes the next number from the generator, so adding, dropping or reordering calls
  // changes all the shapes that follow.
  const auto between = [&](float low, float high) { return low + (high - low) * unit(random); };
  std::vector<RoundShape> shapes;
  for (int index = 0; index < 8; ++index) {
    RoundShape shape{};
    // Shapes 3 and 7 are circles, whose width serves as the radius. Number 3 is also one of the
    // tiny ones, and both have odd numbers, so both are see-through.
    shape.circle = index % 4 == 3;
    // Some shapes reach past the window's edges, some are tiny.
    const float width = index % 3 == 0 ? between(1, 12) : between(10, 260);
    const float height = index % 3 == 0 ? between(1, 12) : between(10, 160);
    shape.rect = {between(-30, 300), between(-30, 170), width, height};
    // Drawn without regard to the size, so a radius of up to 40 also meets rectangles a few pixels
    // wide, where it exceeds half the side.
    shape.radius = between(0, 40);
    const float alpha = index % 2 == 0 ? 1 : between(0.05f, 0.95f);
    shape.color = {unit(random), unit(random), unit(random), alpha};
    shapes.push_back(shape);
  }
  return shapes;
}

TEST_F(SdlRendererTest, RoundShapesFillExactlyThePixelsOfTheirTriangles) {
  const TextureId target = renderer().CreateTargetTexture({320, 180});
  ASSERT_NE(target, 0u);
  // Seeded once outside the loop: each round gets new shapes, and a failing round comes back with
  // the same ones on the next run with the same standard library.
  std::mt19937 random(7);
  // Stripes under the shapes, so that blending shows against more than one colour.
  const auto background = [](Renderer& r) {
    for (int stripe = 0; stripe < 16; ++stripe)
      r.FillRect({static_cast<float>(stripe * 20), 0, 20, 180},
                 {stripe % 2 * 0.8f, 0.3f, stripe % 3 * 0.4f, stripe % 4 == 0 ? 0.5f : 1.0f});
  };
  for (int round = 0; round < 24; ++round) {
    const std::vector<RoundShape> shapes = RandomRoundShapes(random);
    // Rounds take turns: 0 draws straight to the window, 1 into a target, 2 under a clip, then
    // over again, eight rounds of each.
    const bool intoTarget = round % 3 == 1, clipped = round % 3 == 2;
    SCOPED_TRACE(::testing::Message() << "round " << round << (intoTarget ? " into a target" : "")
                                      << (clipped ? " clipped" : ""));
    // Makes the callback for Draw from one of the two drawing functions, so both pictures share
    // everything but the way the round shapes are drawn. The inner lambda copies draw, a parameter
    // that is gone by the time it runs; the rest is held by reference and outlives it.
    const auto scene = [&](void (*draw)(Renderer&, const RoundShape&)) {
      return [&, draw](Renderer& r) {
        if (intoTarget) {
          ASSERT_TRUE(r.SetTarget(target));
        }
        background(r);
        // Fractional on purpose of the comparison: both ways of drawing have to cut at the same
        // pixels however the clip is rounded.
        if (clipped) r.SetClip({31.5f, 20.25f, 200, 120});
        for (const RoundShape& shape : shapes) draw(r, shape);
        if (!intoTarget) return;
        r.ResetTarget();
        r.DrawTexture(target, {0, 0, 320, 180}, {1, 1, 1, 1});
      };
    };
    const auto reference = Draw(scene(DrawRoundShapeAsTriangles));
    const auto drawn = Draw(scene(DrawRoundShape));
    int different = 0;
    for (int y = 0; y < 180; ++y)
      for (int x = 0; x < 320; ++x) {
        const SDL_Color a = reference->At({x, y}), b = drawn->At({x, y});
        // No tolerance, alpha included. Overlapping triangles or rectangles would blend a
        // see-through shape twice on the shared pixels and show up here.
        if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++different;
      }
    EXPECT_EQ(different, 0);
  }
}

TEST_F(SdlRendererTest, AnEmptyClipDrawsNothingUntilTheNextFrame) {
  // Zero width, negative width and negative height: all are empty areas and must hide everything,
  // not be taken for no clip.
  for (const Rect& clip : {Rect{10, 10, 0, 40}, Rect{10, 10, -5, 40}, Rect{10, 10, 40, -1}}) {
    SCOPED_TRACE(clip.width);
    auto screenshot = Draw([&](Renderer& r) {
      r.SetClip(clip);
      r.FillRect({0, 0, 320, 180}, kRed);
      r.FillCircle({160, 90}, 50, kRed);
      r.DrawText("Clipped", {10, 10}, {});
    });
    EXPECT_EQ(screenshot->Ink().count, 0);
    // Draws without touching the clip, so red in the far corner shows that a new frame starts
    // unclipped.
    screenshot = Draw([](Renderer& r) { r.FillRect({0, 0, 320, 180}, kRed); });
    EXPECT_TRUE(IsRed(screenshot->At({300, 170})));
  }
}

TEST_F(SdlRendererTest, TexturesLoadOnceAndDrawTinted) {
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
  const std::string path = (folder_ / "white.png").string();
  ASSERT_EQ(IMG_SavePNG(white, path.c_str()), 0);
  SDL_FreeSurface(white);

  const TextureId texture = renderer().LoadTexture(path);
  ASSERT_NE(texture, 0u);
  EXPECT_EQ(renderer().LoadTexture(path), texture);
  EXPECT_EQ(renderer().TextureSize(texture), Vector2(8, 4));
  // The tint multiplies the texture's colour, so white pixels come out as the tint itself. The 8
  // by 4 picture is stretched to 40 by 20, which puts (30, 20) at its middle.
  const auto screenshot = Draw([&](Renderer& r) { r.DrawTexture(texture, {10, 10, 40, 20}, {0, 1, 0, 1}); });
  const SDL_Color inside = screenshot->At({30, 20});
  EXPECT_TRUE(inside.g > 200 && inside.r < 40 && inside.b < 40);
  EXPECT_TRUE(IsBackground(screenshot->At({60, 20})));
}

TEST_F(SdlRendererTest, AMissingTextureIsZeroLoggedOnceAndDrawsNothing) {
  EXPECT_EQ(renderer().LoadTexture("textures/missing.png"), 0u);
  EXPECT_EQ(renderer().LoadTexture("textures/missing.png"), 0u);
  ASSERT_EQ(logLines_.size(), 1u);
  EXPECT_NE(logLines_[0].find("textures/missing.png"), std::string::npos);
  EXPECT_EQ(renderer().TextureSize(0), Vector2());
  // Id 0 is what a failed load returns and 99 was never handed out; either one must leave the
  // frame untouched.
  const auto screenshot = Draw([](Renderer& r) {
    r.DrawTexture(0, {0, 0, 320, 180}, kRed);
    r.DrawTexture(99, {0, 0, 320, 180}, kRed);
  });
  EXPECT_EQ(screenshot->Ink().count, 0);
}

// Opaque ground with see-through shapes on it, as the map draws, and bare window beside it.
void DrawLayeredScene(Renderer& r) {
  const Vector2 triangle[] = {{30, 30}, {250, 40}, {60, 150}};
  // The ground spans x from 20 to 280 and y from 20 to 160. Outside it a target stays transparent,
  // so copying it must let the black window through, as at (5, 5).
  r.FillRect({20, 20, 260, 140}, {0.1f, 0.3f, 0.6f, 1});
  r.FillTriangles(triangle, {1, 0.5f, 0, 0.6f});
  r.DrawLine({30, 30}, {250, 150}, 1, {1, 1, 1, 0.3f});
  r.FillCircle({200, 80}, 30, {0, 1, 0, 1});
}

TEST_F(SdlRendererTest, DrawingIntoATargetThenDrawingItGivesTheSamePixels) {
  // The software blender rounds see-through shapes over a target's alpha a few levels darker.
  constexpr int kBlendRounding = 4;
  const TextureId target = renderer().CreateTargetTexture({320, 180});
  ASSERT_NE(target, 0u);
  EXPECT_EQ(renderer().TextureSize(target), Vector2(320, 180));
  const auto direct = Draw(DrawLayeredScene);
  const auto cached = Draw([&](Renderer& r) {
    EXPECT_TRUE(r.SetTarget(target));
    DrawLayeredScene(r);
    r.ResetTarget();
    r.DrawTexture(target, {0, 0, 320, 180}, {1, 1, 1, 1});
  });
  int different = 0;
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x) {
      const SDL_Color a = direct->At({x, y}), b = cached->At({x, y});
      // Alpha is left out: what counts is the colour that ends up on the window.
      if (std::abs(a.r - b.r) > kBlendRounding || std::abs(a.g - b.g) > kBlendRounding ||
          std::abs(a.b - b.b) > kBlendRounding)
        ++different;
    }
  EXPECT_EQ(different, 0);
  EXPECT_TRUE(IsBackground(cached->At({5, 5})));
}

// What a cached map does when one part changes: the part drawn again, clipped, over what the
// opaque target kept, must leave exactly the pixels of drawing the whole picture afresh.
TEST_F(SdlRendererTest, AClippedRedrawOverAKeptOpaqueTargetEqualsAFullRedraw) {
  const TextureId target = renderer().CreateTargetTexture({320, 180}, true);
  ASSERT_NE(target, 0u);
  const auto scene = [](Color triangleColor) {
    return [triangleColor](Renderer& r) {
      const Vector2 triangle[] = {{30, 30}, {250, 40}, {60, 150}};
      r.FillRect({0, 0, 320, 180}, {0.1f, 0.3f, 0.6f, 1});
      r.FillTriangles(triangle, triangleColor);
      r.DrawLine({30, 30}, {250, 150}, 1, {1, 1, 1, 0.3f});
      r.FillCircle({200, 80}, 30, {0, 1, 0, 0.5f});
    };
  };
  // The two colours differ in every channel and in opacity, so a trace of the old triangle left
  // under the new one would change the result.
  constexpr Color kBefore{1, 0.5f, 0, 0.6f};
  constexpr Color kAfter{0.2f, 0.9f, 0.4f, 0.8f};
  const auto whole = Draw([&](Renderer& r) {
    ASSERT_TRUE(r.SetTarget(target));
    scene(kAfter)(r);
    r.ResetTarget();
    r.DrawTexture(target, {0, 0, 320, 180}, {1, 1, 1, 1});
  });
  const auto patched = Draw([&](Renderer& r) {
    ASSERT_TRUE(r.SetTarget(target));
    scene(kBefore)(r);
    // The second argument keeps what the target holds; the plain call clears it, and the picture
    // outside the clip would be lost.
    ASSERT_TRUE(r.SetTarget(target, true));
    // The triangle spans x 30 to 250 and y 30 to 150; the clip leaves two pixels around that for
    // its edges, from 28 to 252 and 28 to 152. The scene starts with an opaque ground, which wipes
    // the old layers inside the clip before the see-through ones are blended again.
    r.SetClip({28, 28, 224, 124});
    scene(kAfter)(r);
    r.ResetTarget();
    r.DrawTexture(target, {0, 0, 320, 180}, {1, 1, 1, 1});
  });
  int different = 0;
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x) {
      const SDL_Color a = whole->At({x, y}), b = patched->At({x, y});
      if (a.r != b.r || a.g != b.g || a.b != b.b) ++different;
    }
  EXPECT_EQ(different, 0);
}

// What a panned map does: the kept picture moved by whole pixels into a second opaque target,
// with only the uncovered strips drawn, equals the moved picture drawn afresh.
TEST_F(SdlRendererTest, APictureMovedByWholePixelsEqualsItDrawnMoved) {
  const TextureId before = renderer().CreateTargetTexture({320, 180}, true);
  const TextureId after = renderer().CreateTargetTexture({320, 180}, true);
  ASSERT_NE(before, 0u);
  ASSERT_NE(after, 0u);
  const auto scene = [](Vector2 offset) {
    return [offset](Renderer& r) {
      const Vector2 triangle[] = {Vector2{30, 30} + offset, Vector2{250, 40} + offset, Vector2{60, 150} + offset};
      // The ground ignores the offset and fills the whole target, so it leaves no gap at the edges
      // and hides anything drawn there before.
      r.FillRect({0, 0, 320, 180}, {0.1f, 0.3f, 0.6f, 1});
      r.FillTriangles(triangle, {1, 0.5f, 0, 0.6f});
      r.DrawLine(Vector2{30, 30} + offset, Vector2{250, 150} + offset, 1, {1, 1, 1, 0.3f});
      r.FillCircle(Vector2{200, 80} + offset, 30, {0, 1, 0, 0.5f});
    };
  };
  // Seven pixels left and five down. Whole numbers matter: a fractional move would have to
  // resample the kept picture, and it could not match exactly.
  constexpr Vector2 kMove{-7, 5};
  const auto fresh = Draw([&](Renderer& r) {
    ASSERT_TRUE(r.SetTarget(after));
    scene(kMove)(r);
    r.ResetTarget();
    r.DrawTexture(after, {0, 0, 320, 180}, {1, 1, 1, 1});
  });
  const auto moved = Draw([&](Renderer& r) {
    ASSERT_TRUE(r.SetTarget(before));
    scene({})(r);
    // Goes straight from one target to the other without ResetTarget; the first keeps its pixels
    // and can be drawn from on the next line.
    ASSERT_TRUE(r.SetTarget(after));
    r.DrawTexture(before, {kMove.x, kMove.y, 320, 180}, {1, 1, 1, 1});
    // The move bares seven columns on the right, from x = 313, and five rows at the top. The
    // formulas fit a negative x and a positive y only. The strips overlap in a corner of 7 by 5,
    // which does no harm because the opaque ground covers it afresh.
    for (const Rect strip : {Rect{320 + kMove.x, 0, -kMove.x, 180}, Rect{0, 0, 320, kMove.y}}) {
      r.SetClip(strip);
      scene(kMove)(r);
    }
    r.ResetTarget();
    r.DrawTexture(after, {0, 0, 320, 180}, {1, 1, 1, 1});
  });
  int different = 0;
  for (int y = 0; y < 180; ++y)
    for (int x = 0; x < 320; ++x) {
      const SDL_Color a = fresh->At({x, y}), b = moved->At({x, y});
      if (a.r != b.r || a.g != b.g || a.b != b.b) ++different;
    }
  EXPECT_EQ(different, 0);
}

TEST_F(SdlRendererTest, ATargetStartsEveryDrawingClearedAndUnclipped) {
  const TextureId target = renderer().CreateTargetTexture({320, 180});
  ASSERT_NE(target, 0u);
  auto screenshot = Draw([&](Renderer& r) {
    // Set on the window before the target is chosen. The red at (110, 110) lies outside it, which
    // shows that it cuts neither the drawing into the target nor the final copy to the window.
    r.SetClip({0, 0, 10, 10});
    ASSERT_TRUE(r.SetTarget(target));
    r.FillRect({0, 0, 320, 180}, kRed);
    // Choosing the same target again clears the full red fill, so (50, 50) must come out as
    // background.
    ASSERT_TRUE(r.SetTarget(target));
    r.FillRect({100, 100, 20, 20}, kRed);
    r.ResetTarget();
    r.DrawTexture(target, {0, 0, 320, 180}, {1, 1, 1, 1});
  });
  EXPECT_TRUE(IsRed(screenshot->At({110, 110})));
  EXPECT_TRUE(IsBackground(screenshot->At({50, 50})));

  // A destroyed id acts like an unknown one: it cannot be chosen, has no size and draws nothing.
  renderer().DestroyTargetTexture(target);
  EXPECT_FALSE(renderer().SetTarget(target));
  EXPECT_EQ(renderer().TextureSize(target), Vector2());
  screenshot = Draw([&](Renderer& r) { r.DrawTexture(target, {0, 0, 320, 180}, {1, 1, 1, 1}); });
  EXPECT_EQ(screenshot->Ink().count, 0);
}

struct TextCase {
  const char* name;
  std::string text;
  FontKind font;
};

TEST_F(SdlRendererTest, TextDrawsInsideTheBoxItMeasures) {
  const TextCase cases[] = {
      {"latin", "Manifesto", FontKind::Text},
      {"cyrillic", "Манифест", FontKind::Text},
      {"bold", "Followers 1200", FontKind::Bold},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    const TextStyle style{.font = testCase.font, .size = 24};
    const Vector2 size = renderer().MeasureText(testCase.text, style);
    const auto screenshot = Draw([&](Renderer& r) { r.DrawText(testCase.text, {20, 30}, style); });
    const InkBox ink = screenshot->Ink();
    EXPECT_GT(ink.count, 50);
    EXPECT_GE(ink.left, 20);
    EXPECT_GE(ink.top, 30);
    EXPECT_LE(ink.right, 20 + size.x);
    EXPECT_LE(ink.bottom, 30 + size.y);
    EXPECT_GT(ink.right - ink.left, size.x * 0.8f);  // the measure is not far too wide either
  }
}

TEST_F(SdlRendererTest, AlignmentPlacesTheLineAroundTheAnchor) {
  const std::pair<TextAlign, float> cases[] = {{TextAlign::Left, 0}, {TextAlign::Center, 0.5f}, {TextAlign::Right, 1}};
  for (const auto& [align, share] : cases) {
    SCOPED_TRACE(static_cast<int>(align));
    const TextStyle style{.size = 20, .align = align};
    const float width = renderer().MeasureText("Propaganda", style).x;
    const auto screenshot = Draw([&](Renderer& r) { r.DrawText("Propaganda", {160, 80}, style); });
    const InkBox ink = screenshot->Ink();
    const float expectedLeft = 160 - width * share;
    // Three pixels of play, since a glyph's ink does not fill its advance to the edge.
    EXPECT_NEAR(ink.left, expectedLeft, 3);
    EXPECT_NEAR(ink.right, expectedLeft + width, 3);
  }
}

TEST_F(SdlRendererTest, TextIsColouredByItsStyle) {
  const TextStyle style{.size = 40, .color = kRed};
  const auto screenshot = Draw([&](Renderer& r) { r.DrawText("WWW", {10, 10}, style); });
  int red = 0, other = 0;
  for (int y = 10; y < 60; ++y)
    for (int x = 10; x < 120; ++x) {
      const SDL_Color color = screenshot->At({x, y});
      red += IsRed(color);
      // Dark red pixels on the glyphs' soft edges count as neither; only green or blue means a
      // wrong colour.
      other += !IsRed(color) && (color.g > 40 || color.b > 40);
    }
  EXPECT_GT(red, 100);
  EXPECT_EQ(other, 0);
}

TEST_F(SdlRendererTest, MeasureTextGrowsWithLengthAndSize) {
  const TextStyle small{.size = 14};
  const TextStyle large{.size = 28};
  float previous = 0;
  for (const char* text : {"a", "ab", "abc", "abcdefgh"}) {
    SCOPED_TRACE(text);
    const Vector2 size = renderer().MeasureText(text, small);
    EXPECT_GT(size.x, previous);
    previous = size.x;
    const Vector2 bigger = renderer().MeasureText(text, large);
    EXPECT_GT(bigger.x, size.x);
    EXPECT_GT(bigger.y, size.y);
  }
  // An empty text has no width but still the height of a line, so a layout built on it does not
  // collapse.
  EXPECT_EQ(renderer().MeasureText("", small).x, 0);
  EXPECT_GT(renderer().MeasureText("", small).y, 0);
}

TEST_F(SdlRendererTest, AnIconFillsItsBoxCentred) {
  // A square, a wide and a tall box: the shorter side must limit the icon, and the spare room must
  // be split evenly on both sides.
  const Rect boxes[] = {{100, 50, 60, 60}, {20, 20, 120, 40}, {200, 10, 30, 150}};
  for (const Rect& box : boxes) {
    SCOPED_TRACE(box.width);
    const auto screenshot = Draw([&](Renderer& r) { r.DrawIcon(kStarIcon, box, {1, 1, 1, 1}); });
    const InkBox ink = screenshot->Ink();
    ASSERT_GT(ink.count, 0);
    EXPECT_GE(ink.left, box.x - 1);
    EXPECT_GE(ink.top, box.y - 1);
    EXPECT_LE(ink.right, box.x + box.width + 1);
    EXPECT_LE(ink.bottom, box.y + box.height + 1);
    EXPECT_NEAR((ink.left + ink.right) / 2.0f, box.Center().x, 2);
    EXPECT_NEAR((ink.top + ink.bottom) / 2.0f, box.Center().y, 2);
    const float shorter = std::min(box.width, box.height);
    // Right minus left is one less than the number of inked columns; the 2 covers that and a pixel
    // of rounding.
    EXPECT_GE(std::max(ink.right - ink.left, ink.bottom - ink.top) + 2, shorter);  // scaled to fit
  }
}

TEST_F(SdlRendererTest, AGlyphMissingFromTheIconFontDrawsNothingAndIsLoggedOnce) {
  const auto screenshot = Draw([](Renderer& r) {
    r.DrawIcon(0x10FFFD, {10, 10, 50, 50}, {1, 1, 1, 1});
    // Drawn twice, so that a log line for each attempt would be noticed.
    r.DrawIcon(0x10FFFD, {10, 10, 50, 50}, {1, 1, 1, 1});
  });
  EXPECT_EQ(screenshot->Ink().count, 0);
  EXPECT_EQ(logLines_.size(), 1u);
}

TEST_F(SdlRendererTest, RenderedTextIsCachedWithABound) {
  auto& sdl = dynamic_cast<SdlRenderer&>(renderer());
  renderer().BeginFrame(kBackground);
  // The same text in the same style must reuse one entry.
  for (int frame = 0; frame < 3; ++frame) renderer().DrawText("Steady ticker", {0, 0}, {});
  EXPECT_EQ(sdl.CachedTextCount(), 1u);
  // Forty texts more than fit, all different. Afterwards the count must equal the capacity: old
  // entries make room for new ones and the cache is not emptied as a whole.
  for (std::size_t index = 0; index < SdlRenderer::kTextCacheCapacity + 40; ++index)
    renderer().DrawText("Line " + std::to_string(index), {0, 0}, {});
  EXPECT_EQ(sdl.CachedTextCount(), SdlRenderer::kTextCacheCapacity);
  renderer().EndFrame();
}

TEST_F(SdlRendererTest, AScreenshotIntoAMissingFolderFailsAndCreatesNothing) {
  const auto folder = folder_ / "absent";
  renderer().BeginFrame(kBackground);
  EXPECT_FALSE(renderer().SaveScreenshot((folder / "shot.png").string()));
  // A failed save must not create the missing folder as a side effect.
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_EQ(logLines_.size(), 1u);
}

}  // namespace
}  // namespace manifesto
