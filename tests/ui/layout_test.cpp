// Layout: anchors, offsets, pivots and padding at several window sizes, the reference scale,
// stacking layouts and scale animations.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/support/case_name.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/grid_layout.h"
#include "ui/list_layout.h"
#include "ui/panel.h"
#include "ui/text.h"
#include "ui/support/interface_fixture.h"

namespace manifesto::ui {
namespace {

// Non-fatal checks, so a wrong rectangle shows all four of its values at once. Scaled layouts are
// computed in floats, hence the comparison with a small tolerance.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_FLOAT_EQ(actual.x, expected.x);
  EXPECT_FLOAT_EQ(actual.y, expected.y);
  EXPECT_FLOAT_EQ(actual.width, expected.width);
  EXPECT_FLOAT_EQ(actual.height, expected.height);
}

struct ScaleCase {
  std::string name;
  Vector2 window;
  float scale;
};

class CanvasScaleTest : public ::testing::TestWithParam<ScaleCase> {};

// The scale is the smaller of width / 1280 and height / 720, so the whole reference area fits. A
// window of 1000 by 720 gives min(0.78125, 1) = 0.78125, and one of 2560 by 720 gives min(2, 1) =
// 1.
TEST_P(CanvasScaleTest, FitsTheReferenceInsideTheWindow) {
  EXPECT_FLOAT_EQ(Canvas::ScaleFor(GetParam().window), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(Windows, CanvasScaleTest,
                         ::testing::Values(ScaleCase{"Reference", {1280, 720}, 1},
                                           ScaleCase{"Phone", {800, 450}, 0.625f},
                                           ScaleCase{"LargeMonitor", {2560, 1440}, 2},
                                           ScaleCase{"FullHd", {1920, 1080}, 1.5f},
                                           ScaleCase{"NarrowWindowFollowsWidth", {1000, 720}, 0.78125f},
                                           ScaleCase{"WideWindowFollowsHeight", {2560, 720}, 1}),
                         CaseName{});

// The expected rectangle is in window pixels, while the place function works in reference pixels.
// A plain function pointer is enough because the placing functions below capture nothing.
struct AnchorCase {
  std::string name;
  Vector2 window;
  void (*place)(Widget&);
  Rect expected;
};

class AnchorLayoutTest : public InterfaceFixture, public ::testing::WithParamInterface<AnchorCase> {
 protected:
  // The window size has to be known when the interface is built, so the parameter is read in the
  // constructor. GoogleTest sets it before creating the fixture.
  AnchorLayoutTest() : InterfaceFixture(GetParam().window) {}
};

TEST_P(AnchorLayoutTest, PlacesTheWidgetInWindowPixels) {
  Panel& panel = Root().Add<Panel>("panel");
  GetParam().place(panel);
  Frame();
  ExpectRect(panel.LayoutRect(), GetParam().expected);
  // Both rectangles agree here because no widget is scaled. They part once SetScale is used, as a
  // later test shows.
  ExpectRect(panel.ScreenRect(), GetParam().expected);
}

void TopLeftBox(Widget& widget) { widget.Place({0, 0}, {200, 100}, {10, 20}); }
// The anchor is also the pivot, so the offset moves the bottom right corner. At the reference size
// the box starts at 1280 - 10 - 200 = 1070 and 720 - 20 - 100 = 600. On the phone everything is
// first multiplied by 0.625, giving 800 - 6.25 - 125 = 668.75.
void BottomRightBox(Widget& widget) { widget.Place({1, 1}, {200, 100}, {-10, -20}); }
void CentredBox(Widget& widget) { widget.Place({0.5f, 0.5f}, {400, 200}); }
// The margins run left, top, right, bottom. At the reference size they leave 1280 - 10 - 30 = 1240
// by 720 - 20 - 40 = 660.
void StretchedWithMargins(Widget& widget) { widget.Stretch({10, 20, 30, 40}); }
// The anchors span the full width but share one vertical position, so the width follows the window
// and the height comes from the offsets alone: 80 at the reference size, 80 * 0.625 = 50 on the
// phone.
void TopBar(Widget& widget) {
  widget.SetAnchors({0, 0}, {1, 0});
  widget.SetOffsets({0, 0}, {0, 80});
}

INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorLayoutTest,
    ::testing::Values(AnchorCase{"TopLeftAtReference", {1280, 720}, TopLeftBox, {10, 20, 200, 100}},
                      AnchorCase{"TopLeftOnPhone", {800, 450}, TopLeftBox, {6.25f, 12.5f, 125, 62.5f}},
                      AnchorCase{"BottomRightAtReference", {1280, 720}, BottomRightBox, {1070, 600, 200, 100}},
                      AnchorCase{"BottomRightOnPhone", {800, 450}, BottomRightBox, {668.75f, 375, 125, 62.5f}},
                      AnchorCase{"CentredAtReference", {1280, 720}, CentredBox, {440, 260, 400, 200}},
                      AnchorCase{"CentredOnPhone", {800, 450}, CentredBox, {275, 162.5f, 250, 125}},
                      AnchorCase{"CentredInWideWindow", {1920, 720}, CentredBox, {760, 260, 400, 200}},
                      AnchorCase{"StretchedAtReference", {1280, 720}, StretchedWithMargins, {10, 20, 1240, 660}},
                      AnchorCase{"StretchedOnPhone", {800, 450}, StretchedWithMargins, {6.25f, 12.5f, 775, 412.5f}},
                      AnchorCase{"TopBarAtReference", {1280, 720}, TopBar, {0, 0, 1280, 80}},
                      AnchorCase{"TopBarOnPhone", {800, 450}, TopBar, {0, 0, 800, 50}}),
    CaseName{});

class LayoutTest : public InterfaceFixture {};

// Counts its layouts.
class CountingWidget : public Widget {
 public:
  using Widget::Widget;
  int layouts = 0;

 protected:
  // The count tells whether a layout pass reached this widget, even when its rectangle comes out
  // the same.
  void OnLayout(const LayoutContext&) override { ++layouts; }
};

// The neighbour has nothing to do with any of the texts, so a rise in its count means that the
// whole interface was laid out again. That should happen only when new words can move or resize
// something.
TEST_F(LayoutTest, NewWordsLayOutOnlyTheirTextUnlessTheirPlaceDependsOnThem) {
  auto& neighbour = Root().Add<CountingWidget>("neighbour");
  auto& anchored = Root().Add<Text>("anchored");
  anchored.Place({0, 0}, {60, 20});
  // Best fit lets the text shrink inside its fixed box of 60 by 20, so long words change its font
  // size and not its place.
  anchored.SetBestFit(true, 6);
  auto& list = Root().Add<Widget>("list");
  list.SetChildLayout(std::make_unique<ListLayout>());
  auto& stacked = list.Add<Text>("stacked");
  auto& growing = Root().Add<Text>("growing");
  growing.SetAutoHeight(true);
  Frame();
  // The baseline is taken after the first frame, so it does not matter how many passes the initial
  // layout needed.
  const int layouts = neighbour.layouts;

  anchored.SetLiteral("a text far too long for its box");
  Frame();
  EXPECT_EQ(neighbour.layouts, layouts) << "an anchored text keeps its place";
  EXPECT_LT(anchored.ShownFontSize(), 18) << "its own lines and size are worked out again";

  stacked.SetLiteral("moves its list");
  Frame();
  EXPECT_EQ(neighbour.layouts, layouts + 1) << "a stacking layout places it by what it holds";
  growing.SetLiteral("grows");
  Frame();
  // The expected count is cumulative: one pass for the stacked text and one more for the growing
  // one.
  EXPECT_EQ(neighbour.layouts, layouts + 2) << "its height follows its lines";
}

// The panel hangs from the top right corner. At 1280 it starts at 1280 - 100 = 1180. At twice the
// reference size it is 200 wide and starts at 2560 - 200 = 2360.
TEST_F(LayoutTest, ResizingTheWindowLaysOutAgain) {
  Panel& panel = Root().Add<Panel>();
  panel.Place({1, 0}, {100, 50});
  Frame();
  ExpectRect(panel.LayoutRect(), {1180, 0, 100, 50});

  // Only the renderer's size changes and no widget is touched, so the next frame has to notice the
  // new size by itself.
  renderer_.SetOutputSize({2560, 1440});
  Frame();
  ExpectRect(panel.LayoutRect(), {2360, 0, 200, 100});
  EXPECT_FLOAT_EQ(canvas_.Scale(), 2);
}

// At scale 0.625 the parent is 250 by 125. The left and top padding become 6.25 and 12.5, and both
// sides together take (10 + 30) * 0.625 = 25 from the width and (20 + 40) * 0.625 = 37.5 from the
// height.
TEST_F(LayoutTest, PaddingInsetsTheChildrenInReferencePixels) {
  renderer_.SetOutputSize({800, 450});
  Panel& parent = Root().Add<Panel>();
  parent.Place({0, 0}, {400, 200});
  parent.SetPadding({10, 20, 30, 40});
  Panel& child = parent.Add<Panel>();
  child.Stretch();
  Frame();
  ExpectRect(child.LayoutRect(), {6.25f, 12.5f, 250 - 25, 125 - 37.5f});
}

// A plain label keeps 8 clear on each side: 200 - 16 = 184. With an icon of 20 it starts at 8 + 20
// + 8 = 36 and still ends 8 before the right edge, leaving 200 - 36 - 8 = 156.
TEST_F(LayoutTest, AButtonsLabelKeepsClearOfItsSidesAndOfItsIcon) {
  Button& plain = Root().Add<Button>("plain");
  plain.Place({0, 0}, {200, 50});
  plain.Label().SetLiteral("Save and quit");
  Button& withIcon = Root().Add<Button>("withIcon");
  withIcon.Place({0, 0}, {200, 50}, {0, 100});
  withIcon.SetIcon(0xf1e0, 20);
  withIcon.Label().SetLiteral("Share");
  Frame();
  ExpectRect(plain.Label().LayoutRect(), {8, 0, 184, 50});
  ExpectRect(withIcon.Label().LayoutRect(), {36, 100, 156, 50});
}

// The pivot is the panel's centre, moved from (640, 360) to (690, 320). The later resize spreads
// around that point, so the corner is (690 - 100, 320 - 10) = (590, 310) and the anchored position
// reads back unchanged.
TEST_F(LayoutTest, AnchoredPositionMovesThePivotAndSizeKeepsIt) {
  Panel& panel = Root().Add<Panel>();
  panel.Place({0.5f, 0.5f}, {100, 100});
  panel.SetAnchoredPosition({50, -40});
  panel.SetSizeDelta({200, 20});
  Frame();
  EXPECT_EQ(panel.AnchoredPosition(), (Vector2{50, -40}));
  ExpectRect(panel.LayoutRect(), {590, 310, 200, 20});
}

// The layout rectangle ignores the scale, so an animation does not disturb the widgets around it.
// On screen the parent doubles about its centre (640, 360): its left edge goes from 590 to 640 -
// 50 * 2 = 540.
TEST_F(LayoutTest, ScaleAnimatesAroundThePivotWithoutChangingLayout) {
  Panel& parent = Root().Add<Panel>();
  parent.Place({0.5f, 0.5f}, {100, 100});
  Panel& child = parent.Add<Panel>();
  child.Place({0, 0}, {10, 10});
  parent.SetScale(2);
  Frame();
  ExpectRect(parent.LayoutRect(), {590, 310, 100, 100});
  ExpectRect(parent.ScreenRect(), {540, 260, 200, 200});
  // Children scale with their parent, about the parent's pivot.
  ExpectRect(child.ScreenRect(), {540, 260, 20, 20});
}

// The hidden middle item takes neither height nor spacing: the third starts at 50 + 40 + 10 = 100,
// where counting the hidden one would put it at 150. Items with no width of their own get the
// list's 300.
TEST_F(LayoutTest, VerticalListStacksVisibleChildrenWithSpacing) {
  Panel& list = Root().Add<Panel>();
  list.Place({0, 0}, {300, 500}, {100, 50});
  auto layout = std::make_unique<ListLayout>();
  layout->spacing = 10;
  list.SetChildLayout(std::move(layout));
  Panel* items[3];
  // The loop variable is a reference to the array's element, so the assignment fills the array
  // itself.
  for (Panel*& item : items) {
    item = &list.Add<Panel>();
    item->SetSizeDelta({0, 40});
  }
  items[1]->SetVisible(false);
  Frame();
  ExpectRect(items[0]->LayoutRect(), {100, 50, 300, 40});
  ExpectRect(items[2]->LayoutRect(), {100, 100, 300, 40});
}

// The run is 100 + 20 + 100 = 220 long, which leaves (500 - 220) / 2 = 140 before it. The second
// panel follows at 140 + 100 + 20 = 260, and both take the row's full height of 60.
TEST_F(LayoutTest, HorizontalListCentresItsRun) {
  Panel& row = Root().Add<Panel>();
  row.Place({0, 0}, {500, 60});
  auto layout = std::make_unique<ListLayout>();
  layout->direction = ListDirection::Horizontal;
  layout->spacing = 20;
  layout->mainAlignment = LayoutAlignment::Center;
  row.SetChildLayout(std::move(layout));
  Panel& first = row.Add<Panel>();
  first.SetSizeDelta({100, 0});
  Panel& second = row.Add<Panel>();
  second.SetSizeDelta({100, 0});
  Frame();
  ExpectRect(first.LayoutRect(), {140, 0, 100, 60});
  ExpectRect(second.LayoutRect(), {260, 0, 100, 60});
}

// Three columns need 3 * 100 + 2 * 10 = 320 and fit into 330, while a fourth would need 430. The
// cell at index 2 therefore ends the first row at x 220, and index 4 is the second cell of the
// next row, at (110, 60).
TEST_F(LayoutTest, GridFitsAsManyColumnsAsTheWidthAllows) {
  Panel& grid = Root().Add<Panel>();
  grid.Place({0, 0}, {330, 400});
  auto layout = std::make_unique<GridLayout>();
  layout->cellSize = {100, 50};
  layout->spacing = {10, 10};
  grid.SetChildLayout(std::move(layout));
  Panel* cells[5];
  for (Panel*& cell : cells) cell = &grid.Add<Panel>();
  Frame();
  ExpectRect(cells[2]->LayoutRect(), {220, 0, 100, 50});
  ExpectRect(cells[4]->LayoutRect(), {110, 60, 100, 50});
}

}  // namespace
}  // namespace manifesto::ui
