// Pointer routing: which widget gets a tap, what blocks it, the over-interface flag, click
// semantics, keyboard shortcuts and clicks by id.
#include <gtest/gtest.h>

#include <string>

#include "platform/support/case_name.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/icon.h"
#include "ui/panel.h"
#include "ui/support/interface_fixture.h"
#include "ui/text.h"
#include "ui/widget_automation.h"

namespace manifesto::ui {
namespace {

// Drives the pointer and keyboard through whole frames and checks which widget reacts. Buttons
// count their own clicks, so a test can show both that the right one was hit and that the others
// were not. The tests go from choosing a target, through blocking and the over-interface flag, to
// the press and release rules of a button, its shortcuts, and clicks by id, which obey the same
// limits as a tap.
constexpr Vector2 kCentre{640, 360};
constexpr Vector2 kCorner{20, 20};

// A 200×100 button at the centre of the window that counts its clicks.
struct CountedButton {
  // The click handler captures `this`, so the object must stay where it was built and must not be
  // copied or moved. The parent holds the button itself; this struct has only a reference to it,
  // so it must not be clicked once the counter is gone.
  CountedButton(Widget& parent, std::string id, Vector2 position = {}) : button(parent.Add<Button>(std::move(id))) {
    button.Place({0.5f, 0.5f}, {200, 100}, position);
    button.onClick.Add([this] { ++clicks; });
  }
  Button& button;
  int clicks = 0;
};

class InputRoutingTest : public InterfaceFixture {
 protected:
  Canvas& AddCanvas(DrawLayer layer, int sortOrder) {
    return engine_.scenes().Instantiate<Canvas>("Other", layer, sortOrder);
  }
};

TEST_F(InputRoutingTest, TheTopmostSiblingTakesTheTap) {
  CountedButton below(Root(), "below");
  // Shifted by 50, this button spans x 590 to 790 and the other 540 to 740, so both contain the
  // tap at 640. The one added later lies on top.
  CountedButton above(Root(), "above", {50, 0});
  Tap(kCentre);
  EXPECT_EQ(below.clicks, 0);
  EXPECT_EQ(above.clicks, 1);
}

TEST_F(InputRoutingTest, CanvasesAreAskedByLayerThenSortOrder) {
  CountedButton bottom(Root(), "bottom");
  Canvas& raised = AddCanvas(DrawLayer::Interface, 5);
  CountedButton middle(raised.Root(), "middle");
  Canvas& overlay = AddCanvas(DrawLayer::Overlay, -10);
  // This button spans x 690 to 890. The first tap at 640 misses it and goes to the middle one; the
  // second at 720 hits both, and the overlay layer wins although its sort order is -10.
  CountedButton top(overlay.Root(), "top", {150, 0});

  Tap(kCentre);
  EXPECT_EQ(bottom.clicks, 0);
  EXPECT_EQ(middle.clicks, 1);

  Tap(kCentre + Vector2{80, 0});
  EXPECT_EQ(middle.clicks, 1);
  EXPECT_EQ(top.clicks, 1);
}

TEST_F(InputRoutingTest, ATapPassesHiddenAndDecorativeWidgetsButNotAPanel) {
  CountedButton button(Root(), "button");
  Panel& cover = Root().Add<Panel>("cover");
  cover.Stretch();
  Text& caption = Root().Add<Text>("caption");
  caption.Stretch();
  // The caption stays on top for both taps, so without this call it would take them and the cover
  // would not be tested.
  caption.SetBlocksRaycasts(false);

  cover.SetVisible(false);
  Tap(kCentre);
  EXPECT_EQ(button.clicks, 1);

  cover.SetVisible(true);
  Tap(kCentre);
  // The count stays at 1: a visible panel swallows the tap although it has no click of its own.
  EXPECT_EQ(button.clicks, 1);
}

TEST_F(InputRoutingTest, AModalBlockerStopsEveryTapBelowItAnywhere) {
  CountedButton button(Root(), "button");
  Canvas& popups = AddCanvas(DrawLayer::Interface, 1);
  Panel& blocker = popups.Root().Add<Panel>("blocker");
  // The blocker is only 10×10 in the bottom right corner, far from every tap here, so what stops
  // the tap is the modal flag and not its area.
  blocker.Place({1, 1}, {10, 10});
  blocker.SetModalBlocker(true);
  CountedButton confirm(popups.Root(), "confirm", {0, 200});

  Tap(kCentre);
  EXPECT_EQ(button.clicks, 0);
  // The pointer counts as over the interface even though no part of the blocker lies under it.
  EXPECT_TRUE(engine_.input().PointerOverInterfaceElement());
  // What is drawn above the blocker still works.
  Tap(kCentre + Vector2{0, 200});
  // The confirm button was added after the blocker in the same canvas, which puts it above.
  EXPECT_EQ(confirm.clicks, 1);

  // Hiding the blocker is enough to lift the block; it need not be removed.
  blocker.SetVisible(false);
  Tap(kCentre);
  EXPECT_EQ(button.clicks, 1);
}

struct OverInterfaceCase {
  std::string name;
  // A plain function pointer, so the lambdas passed for it cannot capture anything and build only
  // from the root they are given.
  void (*build)(Widget& root);
  bool over;
};

class OverInterfaceTest : public InterfaceFixture, public ::testing::WithParamInterface<OverInterfaceCase> {};

TEST_P(OverInterfaceTest, FollowsTheWidgetUnderThePointer) {
  GetParam().build(Root());
  MoveTo(kCentre);
  EXPECT_EQ(engine_.input().PointerOverInterfaceElement(), GetParam().over);
}

// The cases come in contrasting pairs: a hidden panel lets the pointer through while a fully
// transparent one does not, and a panel blocks by default while a bare container does not.
INSTANTIATE_TEST_SUITE_P(
    Pointer, OverInterfaceTest,
    ::testing::Values(OverInterfaceCase{"Nothing", [](Widget&) {}, false},
                      OverInterfaceCase{"Panel", [](Widget& root) { root.Add<Panel>().Stretch(); }, true},
                      OverInterfaceCase{"HiddenPanel",
                                        [](Widget& root) {
                                          Panel& panel = root.Add<Panel>();
                                          panel.Stretch();
                                          panel.SetVisible(false);
                                        },
                                        false},
                      OverInterfaceCase{"TransparentPanelStillBlocks",
                                        [](Widget& root) {
                                          Panel& panel = root.Add<Panel>();
                                          panel.Stretch();
                                          // Alpha changes only how the panel looks. Unlike
                                          // SetVisible(false), it leaves the panel in the way of
                                          // the pointer.
                                          panel.SetAlpha(0);
                                        },
                                        true},
                      OverInterfaceCase{"DecorativeText",
                                        [](Widget& root) {
                                          Text& text = root.Add<Text>();
                                          text.Stretch();
                                          text.SetBlocksRaycasts(false);
                                        },
                                        false},
                      OverInterfaceCase{"PanelElsewhere", [](Widget& root) { root.Add<Panel>().Place({0, 0}, {50, 50}); },
                                        false},
                      OverInterfaceCase{"PlainContainerDoesNotBlock", [](Widget& root) { root.Add<Widget>().Stretch(); },
                                        false}),
    CaseName{});

TEST_F(InputRoutingTest, TheOverInterfaceFlagClearsWhenThePointerLeaves) {
  Root().Add<Panel>().Place({0, 0}, {100, 100});
  // The corner point (20, 20) lies inside the 100×100 panel and the centre lies outside it, with
  // nothing else there.
  MoveTo(kCorner);
  EXPECT_TRUE(engine_.input().PointerOverInterfaceElement());
  MoveTo(kCentre);
  EXPECT_FALSE(engine_.input().PointerOverInterfaceElement());
}

class ButtonClickTest : public InterfaceFixture {
 protected:
  // The buttons span x 240 to 440 and 840 to 1040, which leaves the centre of the window free.
  // Tests use that gap as a place where neither button is touched. The right button is added
  // second, so it ranks above the left one.
  CountedButton left_{Root(), "left", {-300, 0}};
  CountedButton right_{Root(), "right", {300, 0}};
  Vector2 leftCentre_ = kCentre + Vector2{-300, 0};
  Vector2 rightCentre_ = kCentre + Vector2{300, 0};
};

TEST_F(ButtonClickTest, AReleaseOverAnotherButtonClicksNeither) {
  Press(leftCentre_);
  MoveTo(rightCentre_);
  // A click needs its press and its release on the same button, so the right one gets nothing from
  // a release alone.
  Release(rightCentre_);
  EXPECT_EQ(left_.clicks, 0);
  EXPECT_EQ(right_.clicks, 0);
}

TEST_F(ButtonClickTest, LeavingAndComingBackBeforeTheReleaseStillClicks) {
  Press(leftCentre_);
  MoveTo(kCentre);
  // Hover ends as soon as the pointer leaves, but the press is remembered until the release.
  EXPECT_FALSE(left_.button.IsHovered());
  MoveTo(leftCentre_);
  Release(leftCentre_);
  EXPECT_EQ(left_.clicks, 1);
}

TEST_F(ButtonClickTest, ATapWithinOneFrameClicks) {
  // Both events go into one input snapshot. Reading only the final state of the pointer would show
  // it as up and lose the click.
  Frame([this](InputState& input) {
    input.OnPointerPressed(leftCentre_);
    input.OnPointerReleased(leftCentre_);
  });
  EXPECT_EQ(left_.clicks, 1);
}

TEST_F(ButtonClickTest, ADisabledButtonNeitherClicksNorPassesTheTapOn) {
  CountedButton behind(Root(), "behind", {-300, 0});
  // `behind` was added later over the same area and would be on top. The index lies past the last
  // child and serves to bring the left button to the front.
  left_.button.SetSiblingIndex(99);
  left_.button.SetInteractable(false);
  Tap(leftCentre_);
  EXPECT_EQ(left_.clicks, 0);
  // A disabled button still takes the tap, so what it covers is not clicked by accident.
  EXPECT_EQ(behind.clicks, 0);
  EXPECT_EQ(left_.button.CurrentColor(), left_.button.colors.disabled);
}

TEST_F(ButtonClickTest, AButtonUnderANonInteractableParentIsDisabled) {
  Panel& group = Root().Add<Panel>();
  group.Stretch();
  CountedButton inside(group, "inside");
  // Only the group is switched off; the button's own setting is untouched, so the state must be
  // looked up through its parents.
  group.SetInteractable(false);
  Tap(kCentre);
  EXPECT_EQ(inside.clicks, 0);
}

TEST_F(ButtonClickTest, ATapOnABlockingChildGoesToTheButton) {
  Icon& icon = left_.button.SetIcon(U'\uf04b');
  EXPECT_FALSE(icon.BlocksRaycasts());
  // Icons do not block by default. Once this one does, it becomes the widget under the pointer,
  // and the tap has to climb to the button that holds it.
  icon.SetBlocksRaycasts(true);
  Tap(leftCentre_);
  EXPECT_EQ(left_.clicks, 1);
}

TEST_F(ButtonClickTest, ColoursFollowHoverAndPress) {
  Button& button = left_.button;
  EXPECT_EQ(button.CurrentColor(), button.colors.normal);
  MoveTo(leftCentre_);
  EXPECT_EQ(button.CurrentColor(), button.colors.hover);
  Press(leftCentre_);
  EXPECT_EQ(button.CurrentColor(), button.colors.pressed);
  // The pointer is still held down here, so leaving restores the normal colour without waiting for
  // the release.
  MoveTo(kCentre);
  EXPECT_EQ(button.CurrentColor(), button.colors.normal);
}

TEST_F(ButtonClickTest, HoverEventsComeOncePerEntryAndExit) {
  int entered = 0;
  int left = 0;
  left_.button.onHoverEnter.Add([&entered] { ++entered; });
  left_.button.onHoverExit.Add([&left] { ++left; });
  MoveTo(leftCentre_);
  // A move of 10 pixels stays inside the button and must not raise a second entry.
  MoveTo(leftCentre_ + Vector2{10, 0});
  MoveTo(kCentre);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(left, 1);
}

TEST_F(ButtonClickTest, AButtonMayDestroyItselfWhenClicked) {
  Panel& popup = Root().Add<Panel>("popup");
  popup.Stretch();
  Button& close = popup.Add<Button>("popup/close");
  close.Place({0.5f, 0.5f}, {100, 100});
  // The handler removes the popup, and with it the button whose click is still being delivered, so
  // nothing may touch that button after the handlers have run.
  close.onClick.Add([this, &popup] { Root().RemoveChild(popup); });
  Tap(kCentre);
  EXPECT_EQ(FindWidget(engine_, "popup"), nullptr);
  // The second tap falls where the popup was and must find nothing there to click.
  Tap(kCentre);
  EXPECT_EQ(left_.clicks + right_.clicks, 0);
}

TEST_F(ButtonClickTest, AShortcutKeyClicksTheTopmostVisibleButton) {
  left_.button.SetShortcut(Key::Escape);
  right_.button.SetShortcut(Key::Escape);
  PressKey(Key::Escape);
  EXPECT_EQ(left_.clicks, 0);
  // The buttons do not overlap, so topmost means later in the tree, not over the same point.
  EXPECT_EQ(right_.clicks, 1);

  right_.button.SetVisible(false);
  PressKey(Key::Escape);
  EXPECT_EQ(left_.clicks, 1);
}

TEST_F(ButtonClickTest, AModalBlockerHidesTheShortcutsBelowIt) {
  left_.button.SetShortcut(Key::Space);
  Canvas& popups = engine_.scenes().Instantiate<Canvas>("Popups", DrawLayer::Interface, 1);
  // The blocker is on a canvas with a higher sort order than the button's, and it cuts off keys as
  // it does taps.
  popups.Root().Add<Panel>().MakeModalBlocker();
  PressKey(Key::Space);
  EXPECT_EQ(left_.clicks, 0);
}

class ClickByIdTest : public ButtonClickTest {};

TEST_F(ClickByIdTest, ClicksAVisibleInteractableButton) {
  EXPECT_TRUE(ClickWidget(engine_, "left"));
  EXPECT_EQ(left_.clicks, 1);
}

TEST_F(ClickByIdTest, RefusesWhatATapCouldNotReach) {
  EXPECT_FALSE(ClickWidget(engine_, "missing"));

  right_.button.SetVisible(false);
  EXPECT_FALSE(ClickWidget(engine_, "right"));

  left_.button.SetInteractable(false);
  EXPECT_FALSE(ClickWidget(engine_, "left"));
  // Restored so that the next refusal can come only from the cover.
  left_.button.SetInteractable(true);

  Root().Add<Panel>("cover").Stretch();
  EXPECT_FALSE(ClickWidget(engine_, "left"));
  // Nothing lies over the cover, but it is a panel and not a button, so there is nothing to click.
  EXPECT_FALSE(ClickWidget(engine_, "cover"));
  EXPECT_EQ(left_.clicks + right_.clicks, 0);
}

TEST_F(ClickByIdTest, FindsTheVisibleWidgetBeforeAHiddenOneWithTheSameId) {
  Panel& hiddenPanel = Root().Add<Panel>("shared");
  hiddenPanel.SetVisible(false);
  Canvas& lower = engine_.scenes().Instantiate<Canvas>("Lower", DrawLayer::Interface, -1);
  Panel& shownPanel = lower.Root().Add<Panel>("shared");
  // The hidden panel is on the higher canvas, so visibility outweighs canvas order in the search.
  EXPECT_EQ(FindWidget(engine_, "shared"), &shownPanel);
  shownPanel.SetVisible(false);
  // With neither visible, the search still returns a widget, and the higher canvas decides.
  EXPECT_EQ(FindWidget(engine_, "shared"), &hiddenPanel);
}

TEST_F(ClickByIdTest, ReadsTheTextOfAButtonsLabel) {
  left_.button.Label().SetLiteral("Start");
  // The id belongs to the button, while the text is read from the label inside it.
  EXPECT_EQ(WidgetText(*FindWidget(engine_, "left")), "Start");
  EXPECT_EQ(WidgetText(*FindWidget(engine_, "right")), "");
}

}  // namespace
}  // namespace manifesto::ui
