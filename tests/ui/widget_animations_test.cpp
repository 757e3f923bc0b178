// Pop and fade animations: real time, end states, replacement and widgets destroyed mid-way.
#include "ui/widget_animations.h"

#include <gtest/gtest.h>

#include "platform/tween_manager.h"
#include "ui/panel.h"
#include "ui/support/interface_fixture.h"

namespace manifesto::ui {
namespace {

class WidgetAnimationsTest : public InterfaceFixture {
 protected:
  WidgetAnimationsTest() {
    popup_.Place({0.5f, 0.5f}, {400, 300});
    // Every animation here must run on real time.
    engine_.clock().SetTimeScale(0);
  }
  // The root holds the panel, so this reference must not be used once a test has passed it to
  // RemoveChild.
  Panel& popup_ = Root().Add<Panel>("popup");
};

TEST_F(WidgetAnimationsTest, PopInShowsAndGrowsToFullScaleWhilePaused) {
  popup_.SetVisible(false);
  PopIn(popup_, 0.25f);
  EXPECT_TRUE(popup_.IsVisible());
  // Five frames must end inside the 0.25 s pop and twenty must outlast it, which needs a frame
  // step between 0.0125 s and 0.05 s.
  Frames(5);
  EXPECT_GT(popup_.Scale(), 0);
  EXPECT_LT(popup_.ScreenRect().width, 400);
  Frames(15);
  EXPECT_FLOAT_EQ(popup_.Scale(), 1);
}

TEST_F(WidgetAnimationsTest, PopOutHidesAndRestoresTheScale) {
  PopOut(popup_, 0.2f);
  Frames(20);
  EXPECT_FALSE(popup_.IsVisible());
  EXPECT_FLOAT_EQ(popup_.Scale(), 1);
}

TEST_F(WidgetAnimationsTest, APopInReplacesARunningPopOut) {
  PopOut(popup_, 0.2f);
  Frames(5);
  PopIn(popup_, 0.2f);
  // Runs past the end of both pops: a pop-out left running would hide the popup when it finished.
  Frames(30);
  EXPECT_TRUE(popup_.IsVisible());
  EXPECT_FLOAT_EQ(popup_.Scale(), 1);
}

TEST_F(WidgetAnimationsTest, FadesRunBesidePops) {
  FadeTo(popup_, 0.5f, 0.3f);
  PopIn(popup_, 0.2f);
  Frames(30);
  EXPECT_FLOAT_EQ(popup_.Alpha(), 0.5f);
  EXPECT_FLOAT_EQ(popup_.Scale(), 1);

  // Starts from the 0.5 alpha left above; the end state is hidden with alpha back at 1, ready for
  // the next showing.
  FadeOut(popup_, 0.3f);
  Frames(30);
  EXPECT_FALSE(popup_.IsVisible());
  EXPECT_FLOAT_EQ(popup_.Alpha(), 1);
}

TEST_F(WidgetAnimationsTest, DestroyingAnAnimatedWidgetEndsItsAnimations) {
  PopIn(popup_, 1);
  FadeIn(popup_, 1);
  Frame();
  Root().RemoveChild(popup_);
  EXPECT_EQ(engine_.tweens().ActiveCount(), 0u);
  // Steps on after the removal, where a leftover tween would write to the destroyed panel.
  Frames(5);
}

}  // namespace
}  // namespace manifesto::ui
