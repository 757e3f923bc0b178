// Canvases across scene loads, deactivation and destruction in the middle of a press.
#include <gtest/gtest.h>

#include "platform/scene_manager.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/canvas_stack.h"
#include "ui/support/interface_fixture.h"
#include "ui/widget_automation.h"

namespace manifesto::ui {
namespace {

// Covers what happens to canvases and pointer input when a scene is replaced, a canvas is switched
// off or a canvas is destroyed. Scenes 1 and 2 each build one canvas with a stretched button,
// whose click stores the scene's number, so `clickedScene_` tells which scene answered and 0 means
// neither did.
constexpr Vector2 kCentre{640, 360};

class CanvasLifecycleTest : public InterfaceFixture {
 protected:
  CanvasLifecycleTest() {
    for (int scene = 1; scene <= 2; ++scene) {
      engine_.scenes().Register(scene, [this, scene](SceneBuild& build) {
        Canvas& canvas = build.Create<Canvas>("Scene");
        Button& button = canvas.Root().Add<Button>("scene/button");
        button.Stretch();
        button.onClick.Add([this, scene] { clickedScene_ = scene; });
      });
    }
  }
  int clickedScene_ = 0;
};

TEST_F(CanvasLifecycleTest, TheStackOutlivesSceneLoadsAndServesTheNewCanvases) {
  engine_.scenes().LoadScene(1);
  Tap(kCentre);
  EXPECT_EQ(clickedScene_, 1);
  engine_.scenes().LoadScene(2);
  Tap(kCentre);
  EXPECT_EQ(clickedScene_, 2);
  // Two loads must neither drop the stack nor add a second one.
  EXPECT_EQ(engine_.scenes().FindAll<CanvasStack>().size(), 1u);
}

TEST_F(CanvasLifecycleTest, APressInAnUnloadedSceneNeverBecomesAClick) {
  engine_.scenes().LoadScene(1);
  Press(kCentre);
  engine_.scenes().LoadScene(2);
  // The button of scene 2 covers the same point, so the release lands on a button that saw no
  // press and must not count.
  Release(kCentre);
  EXPECT_EQ(clickedScene_, 0);
}

TEST_F(CanvasLifecycleTest, AnInactiveCanvasTakesNoInputAndDrawsNothing) {
  Button& button = Root().Add<Button>("button");
  button.Stretch();
  int clicks = 0;
  button.onClick.Add([&clicks] { ++clicks; });
  Press(kCentre);
  // Switching off between press and release must drop the pending press too.
  canvas_.SetActive(false);
  Release(kCentre);
  Tap(kCentre);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(engine_.input().PointerOverInterfaceElement());
  EXPECT_TRUE(renderer_.fills.empty());
  EXPECT_FALSE(button.IsVisibleInHierarchy());
  EXPECT_FALSE(ClickWidget(engine_, "button"));

  canvas_.SetActive(true);
  Tap(kCentre);
  EXPECT_EQ(clicks, 1);
}

TEST_F(CanvasLifecycleTest, ADestroyedCanvasLeavesTheOverInterfaceFlagClear) {
  Root().Add<Button>().Stretch();
  MoveTo(kCentre);
  EXPECT_TRUE(engine_.input().PointerOverInterfaceElement());
  canvas_.Destroy();
  // The pointer does not move again, so the flag has to clear from running frames alone.
  Frames(2);
  EXPECT_FALSE(engine_.input().PointerOverInterfaceElement());
}

}  // namespace
}  // namespace manifesto::ui
