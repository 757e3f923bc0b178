// Scroll lists: wheel and drag scrolling, clamping, stretching past the ends, clipping, and
// scrolling an item into view.
#include "ui/scroll_list.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/button.h"
#include "ui/support/interface_fixture.h"
#include "ui/widget_automation.h"

namespace manifesto::ui {
namespace {

// A 300×200 view at (100, 100) over ten 50-pixel buttons: 500 pixels of content, so the
// offset runs from 0 to 300.
class ScrollListTest : public InterfaceFixture {
 protected:
  // The member initialiser has already added the list when this body runs. The closing frame lets
  // the list take in its ten items before a test reads or scrolls it.
  ScrollListTest() {
    list_.Place({0, 0}, {300, 200}, {100, 100});
    for (int index = 0; index < 10; ++index) {
      Button& item = list_.Add<Button>("item" + std::to_string(index));
      item.SetSizeDelta({0, 50});
      // Each button stores its own index, so a test can tell which item was hit and not just that
      // one was.
      item.onClick.Add([this, index] { clicked_ = index; });
    }
    Frame();
  }
  // Long enough for a stretched list to come back to its range, and for leftover motion after a
  // drag to show up as a changed offset.
  void Settle() { Frames(120); }

  ScrollList& list_ = Root().Add<ScrollList>("list");
  // -1 means that no item has been clicked; 0 would be the first item.
  int clicked_ = -1;
};

// One notch is 60 pixels. Twenty notches ask for 1200, far beyond the range, so the offset stops
// at 300 and then at 0.
TEST_F(ScrollListTest, TheWheelScrollsAndStopsAtBothEnds) {
  Wheel({250, 200}, -1);
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 60);
  Wheel({250, 200}, -20);
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 300);
  Wheel({250, 200}, 20);
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 0);
}

TEST_F(ScrollListTest, TheWheelOutsideTheListDoesNothing) {
  Wheel({600, 200}, -1);
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 0);
}

TEST_F(ScrollListTest, ContentFollowsADragAndTheItemUnderItIsNotClicked) {
  // The pointer goes up 100 pixels and the offset grows by the same 100. The press and release
  // both land on items, yet the movement in between rules out a click.
  Drag({250, 280}, {250, 180});
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 100);
  EXPECT_EQ(clicked_, -1);
  Settle();
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 100);
}

TEST_F(ScrollListTest, ATapWithoutMovingClicksTheItem) {
  // 75 pixels below the top of the view at offset 0, which is inside item 1 (50 to 100).
  Tap({250, 175});
  EXPECT_EQ(clicked_, 1);
}

TEST_F(ScrollListTest, PullingPastTheTopStretchesLessThanThePointerAndSettlesBack) {
  Press({250, 150});
  // The two moves pull 100 pixels in all, so an offset above -100 proves that the content lags
  // behind the pointer.
  MoveTo({250, 200});
  MoveTo({250, 250});
  EXPECT_LT(list_.ScrollOffset(), 0);
  EXPECT_GT(list_.ScrollOffset(), -100);
  Release({250, 250});
  Settle();
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 0);
}

TEST_F(ScrollListTest, PullingPastTheBottomSettlesAtTheEnd) {
  list_.SetScrollOffset(300);
  // Starting at the end, 170 pixels upwards can only stretch the list.
  Drag({250, 280}, {250, 110});
  EXPECT_GT(list_.ScrollOffset(), 300);
  Settle();
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 300);
}

TEST_F(ScrollListTest, ItemsOutsideTheViewCannotBeTapped) {
  // Item 4 is laid out at y 300..350, just below the view.
  Tap({250, 325});
  EXPECT_EQ(clicked_, -1);
  list_.SetScrollOffset(100);
  // At offset 100 this point is 225 pixels into the content, inside item 4 (200 to 250).
  Tap({250, 225});
  EXPECT_EQ(clicked_, 4);
}

// Item 5 ends at 300, so a 200-pixel view needs offset 100, and item 9 ends at 500, which needs
// 300. Item 2 starts at 100 and is reached from below by aligning its top. Item 3 (150 to 200) is
// then already in view, so nothing moves.
TEST_F(ScrollListTest, ScrollingToAnItemMovesAsLittleAsNeeded) {
  list_.ScrollToItem(5);
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 100);
  list_.ScrollToItem(9);
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 300);
  list_.ScrollToItem(2);
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 100);
  list_.ScrollToItem(3);
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 100);
}

TEST_F(ScrollListTest, AClickByIdScrollsTheItemIntoView) {
  EXPECT_TRUE(ClickWidget(engine_, "item8"));
  EXPECT_EQ(clicked_, 8);
  // Item 8 ends at 450, and 450 - 200 = 250.
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 250);
}

TEST_F(ScrollListTest, NormalizedPositionIsOneAtTheTop) {
  EXPECT_FLOAT_EQ(list_.NormalizedPosition(), 1);
  list_.SetNormalizedPosition(0);
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 300);
  list_.SetNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 150);
}

TEST_F(ScrollListTest, RemovingItemsSettlesTheOffsetIntoTheNewRange) {
  list_.SetScrollOffset(300);
  // Five items leave 250 pixels of content under a 200-pixel view, so the largest offset drops
  // from 300 to 50.
  for (int index = 0; index < 5; ++index) list_.RemoveChild(*list_.Children().back());
  Settle();
  EXPECT_FLOAT_EQ(list_.ScrollOffset(), 50);
}

}  // namespace
}  // namespace manifesto::ui
