// Drawing: canvas order, alpha down the tree, hidden subtrees, clipping of scroll lists, fills.
#include <gtest/gtest.h>

#include <vector>

#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/panel.h"
#include "ui/scroll_list.h"
#include "ui/support/interface_fixture.h"

namespace manifesto::ui {
namespace {

// Builds small widget trees, runs a frame and compares the fills, clips and counts that the
// renderer recorded with values worked out by hand. Order matters as much as content, because a
// later fill covers an earlier one.
constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

class DrawTest : public InterfaceFixture {
 protected:
  // Keeps the fills in the order they were drawn, so one comparison checks the sequence and also
  // that nothing extra was drawn.
  std::vector<Color> FillColors() const {
    std::vector<Color> colors;
    for (const auto& fill : renderer_.fills) colors.push_back(fill.color);
    return colors;
  }
};

TEST_F(DrawTest, CanvasesOfALayerDrawInSortOrderWhateverTheirCreationOrder) {
  Canvas& high = engine_.scenes().Instantiate<Canvas>("High", DrawLayer::Interface, 2);
  Canvas& overlay = engine_.scenes().Instantiate<Canvas>("Overlay", DrawLayer::Overlay, -5);
  Canvas& low = engine_.scenes().Instantiate<Canvas>("Low", DrawLayer::Interface, 1);
  Root().Add<Panel>("base", kGreen).Stretch();
  high.Root().Add<Panel>("high", kRed).Stretch();
  low.Root().Add<Panel>("low", kBlue).Stretch();
  overlay.Root().Add<Panel>("overlay", kGreen.WithAlpha(0.5f)).Stretch();
  Frame();
  // The canvas behind Root() comes first, then sort order 1, then 2. The overlay is last in spite
  // of its -5, because the layer is compared before the sort order.
  EXPECT_EQ(FillColors(), (std::vector<Color>{kGreen, kBlue, kRed, kGreen.WithAlpha(0.5f)}));
}

TEST_F(DrawTest, AlphaMultipliesDownTheTreeAndHiddenSubtreesAreSkipped) {
  Panel& parent = Root().Add<Panel>("parent", kRed);
  parent.Stretch();
  parent.SetAlpha(0.5f);
  Panel& child = parent.Add<Panel>("child", kBlue.WithAlpha(0.8f));
  child.Stretch();
  child.SetAlpha(0.5f);
  Panel& hidden = Root().Add<Panel>("hidden", kGreen);
  hidden.Add<Panel>("hiddenChild", kGreen);
  hidden.SetVisible(false);
  Frame();
  // The parent gives 1 × 0.5 = 0.5. The child gives 0.8 × 0.5 of its own × 0.5 of the parent =
  // 0.2. Neither green panel appears, although only the outer one was hidden.
  EXPECT_EQ(FillColors(), (std::vector<Color>{kRed.WithAlpha(0.5f), kBlue.WithAlpha(0.2f)}));
}

TEST_F(DrawTest, ARoundedPanelsOutlineFollowsItsCornersInsteadOfASquareFrame) {
  Panel& panel = Root().Add<Panel>("card", kBlue);
  panel.cornerRadius = 10;
  panel.outlineColor = kRed;
  panel.outlineThickness = 2;
  panel.Place({0, 0}, {100, 60}, {10, 20});
  Frame();
  // The outline is a full-size fill beneath the body, not a frame, so it can share the rounded
  // shape.
  EXPECT_EQ(renderer_.Counts().outlines, 0);
  ASSERT_EQ(renderer_.fills.size(), 2u);
  EXPECT_EQ(renderer_.fills[0].color, kRed);
  EXPECT_EQ(renderer_.fills[0].rect, (Rect{10, 20, 100, 60}));
  EXPECT_EQ(renderer_.fills[1].color, kBlue);
  // The body is inset by the thickness of 2 on each side: 10 + 2 = 12, 20 + 2 = 22, 100 - 4 = 96
  // and 60 - 4 = 56.
  EXPECT_EQ(renderer_.fills[1].rect, (Rect{12, 22, 96, 56}));
}

TEST_F(DrawTest, AScrollListClipsAndSkipsItemsOutOfView) {
  ScrollList& list = Root().Add<ScrollList>("list");
  list.Place({0, 0}, {300, 200}, {100, 100});
  for (int index = 0; index < 10; ++index) list.Add<Button>().SetSizeDelta({0, 50});
  Frame();
  // A height of 200 holds exactly four items of 50, so the other six are not drawn.
  EXPECT_EQ(renderer_.fills.size(), 4u);
  EXPECT_EQ(renderer_.clips, (std::vector<Rect>{{100, 100, 300, 200}, {}}));

  list.SetScrollOffset(25);
  Frame();
  // Scrolled by 25, the view covers 25 to 225 of the content, which touches items 0 to 4. The
  // first starts above the list at 100 - 25 = 75, and the clip cuts it.
  EXPECT_EQ(renderer_.fills.size(), 5u);
  EXPECT_FLOAT_EQ(renderer_.fills.front().rect.y, 75);
}

TEST_F(DrawTest, AHorizontalFillDrawsItsShareFromTheLeftOrTheRight) {
  Image& image = Root().Add<Image>("fill", kRed);
  image.Place({0, 0}, {200, 20});
  image.fillMethod = FillMethod::Horizontal;
  image.SetFillAmount(0.25f);
  Frame();
  ASSERT_EQ(renderer_.fills.size(), 1u);
  EXPECT_EQ(renderer_.fills[0].rect, (Rect{0, 0, 50, 20}));

  image.reverseFill = true;
  Frame();
  // The same 50 pixels, a quarter of 200, now end at the right edge: 200 - 50 = 150.
  EXPECT_EQ(renderer_.fills[0].rect, (Rect{150, 0, 50, 20}));
}

TEST_F(DrawTest, ARadialFillDrawsOneBatchOfTrianglesAndNothingWhenEmpty) {
  Image& image = Root().Add<Image>("timer", kRed);
  image.Place({0, 0}, {64, 64});
  image.fillMethod = FillMethod::Radial;
  image.SetFillAmount(0.4f);
  Frame();
  EXPECT_EQ(renderer_.Counts().triangleBatches, 1);
  image.SetFillAmount(0);
  Frame();
  // The counts cover only the latest frame, so 0 here means that the batch of the frame before was
  // not repeated.
  EXPECT_EQ(renderer_.Counts().triangleBatches, 0);
  EXPECT_TRUE(renderer_.fills.empty());
}

}  // namespace
}  // namespace manifesto::ui
