// A cached subtree: drawn into its texture once while its picture stands still, again as soon as
// anything it draws changes, and directly where the renderer has no texture for it.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "ui/panel.h"
#include "ui/support/interface_fixture.h"
#include "ui/text.h"

namespace manifesto::ui {
namespace {

constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

// Without target textures nothing can be cached.
class TargetlessRenderer : public RecordingRenderer {
 public:
  // A handle of 0 stands for no texture, which is what makes a cached widget fall back to drawing
  // directly in the test at the end.
  TextureId CreateTargetTexture(Vector2, bool) override { return 0; }
};

// The card holds one label stretched over it, and only the card is cached. Members are initialised
// in declaration order, so the label can be added to the card before the constructor body places
// them both.
class DrawCacheTest : public InterfaceFixture {
 protected:
  DrawCacheTest() {
    card_.Place({0, 0}, {200, 80}, {10, 20});
    label_.Stretch();
    label_.SetLiteral("steady");
    card_.SetDrawCached(true);
  }

  Panel& card_ = Root().Add<Panel>("card", kBlue);
  Text& label_ = card_.Add<Text>("card/label");
};

// The first frame draws the card into its texture and counts one redraw. After that a frame costs
// a single texture copy, with no fills and no texts.
TEST_F(DrawCacheTest, ASteadySubtreeIsCopiedFromItsTextureAndDrawnAgainOnlyWhenItsPictureChanges) {
  Frame();
  EXPECT_EQ(card_.DrawCacheRedraws(), 1u);
  Frames(3);
  EXPECT_EQ(card_.DrawCacheRedraws(), 1u);
  EXPECT_TRUE(renderer_.fills.empty()) << "a steady frame fills nothing";
  EXPECT_EQ(renderer_.Counts().texts, 0);
  EXPECT_EQ(renderer_.Counts().textures, 1);

  // The changes add up, each applied on top of the ones before. The label is hidden last, so its
  // new words and colour are tried while it is still shown.
  const struct {
    const char* change;
    std::function<void()> apply;
  } changes[] = {
      {"new words", [this] { label_.SetLiteral("changed"); }},
      {"a colour set on the field", [this] { card_.fill = kRed; }},
      {"a child's colour", [this] { label_.color = kRed; }},
      {"a move", [this] { card_.Place({0, 0}, {200, 80}, {30, 20}); }},
      {"a fade", [this] { card_.SetAlpha(0.5f); }},
      {"a hidden child", [this] { label_.SetVisible(false); }},
  };
  std::uint64_t redraws = card_.DrawCacheRedraws();
  for (const auto& change : changes) {
    change.apply();
    Frame();
    // The expected count rises by exactly one for each change, from 1 to 7 over the six entries.
    // The second frame must leave it there, which shows that the texture was refreshed and is
    // being reused.
    EXPECT_EQ(card_.DrawCacheRedraws(), ++redraws) << change.change;
    Frame();
    EXPECT_EQ(card_.DrawCacheRedraws(), redraws) << change.change << ", once";
  }
  card_.SetVisible(false);
  Frame();
  // A hidden card is not even copied, although its texture was up to date.
  EXPECT_EQ(renderer_.Counts().textures, 0);
}

// The inner panel sits under the label, two levels below the cached card. It is painted while the
// card's texture is drawn, so it never redraws a cache of its own and the frame still copies one
// texture.
TEST_F(DrawCacheTest, NestedCachesDrawInsideTheOuterOnesTexture) {
  Panel& inner = label_.Add<Panel>("card/inner", kRed);
  inner.Place({0, 0}, {20, 20});
  inner.SetDrawCached(true);
  Frames(2);
  EXPECT_EQ(inner.DrawCacheRedraws(), 0u);
  EXPECT_EQ(renderer_.Counts().textures, 1);
}

class TargetlessDrawCacheTest : public ::testing::Test {
 protected:
  // The renderer is declared before the engine that refers to it, and the engine before the canvas
  // it creates. Reordering these members would use them before they are constructed.
  TargetlessRenderer renderer_;
  DrawnTestEngine engine_{renderer_};
  Canvas& canvas_ = engine_.scenes().Instantiate<Canvas>("Interface");
};

TEST_F(TargetlessDrawCacheTest, WithoutATextureTheSubtreeIsDrawnDirectlyEveryFrame) {
  Panel& card = canvas_.Root().Add<Panel>("card", kBlue);
  card.Place({0, 0}, {200, 80}, {10, 20});
  card.SetDrawCached(true);
  for (int frame = 0; frame < 3; ++frame) {
    engine_.Frame({});
    // One fill in every frame means that the card is really painted each time. The ASSERT also
    // guards the access to the first fill below.
    ASSERT_EQ(renderer_.fills.size(), 1u) << "frame " << frame;
    EXPECT_EQ(renderer_.fills[0].color, kBlue);
  }
  EXPECT_EQ(card.DrawCacheRedraws(), 0u);
}

}  // namespace
}  // namespace manifesto::ui
