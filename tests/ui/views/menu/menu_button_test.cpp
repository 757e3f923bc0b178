// A menu button lights its label while the pointer is over it, and shows it plain again when the
// pointer leaves or the button is hidden under it.
#include <gtest/gtest.h>

#include "ui/text.h"
#include "ui/views/menu/menu_button.h"
#include "ui/views/support/menu_scene.h"

namespace manifesto {
namespace {

TEST(MenuButtonTest, TheHighlightFollowsThePointerAndNeverOutlivesAHiding) {
  MenuScene scene;
  Write(scene.preferences(), keys::FirstEnter, 1);
  scene.Launch();
  auto& button = *static_cast<MenuButton*>(ui::FindWidget(scene.engine(), "menu/start"));
  const Color plain = button.Label().color;
  const Vector2 over = button.ScreenRect().Center();
  scene.Frame([over](InputState& input) { input.OnPointerMoved(over); });
  EXPECT_EQ(button.Label().color, button.highlightColor);
  scene.Frame([](InputState& input) { input.OnPointerMoved({5, 360}); });
  EXPECT_EQ(button.Label().color, plain);

  scene.Frame([over](InputState& input) { input.OnPointerMoved(over); });
  ASSERT_EQ(button.Label().color, button.highlightColor);
  // A click hides the button under the pointer, which then moves away before the button shows again.
  ASSERT_TRUE(scene.Click("menu/start"));
  scene.Frame([](InputState& input) { input.OnPointerMoved({5, 360}); });
  scene.menu().OpenPanel(scene.menu().StartPanel());
  scene.Frame();
  EXPECT_EQ(button.Label().color, plain);
}

}  // namespace
}  // namespace manifesto
