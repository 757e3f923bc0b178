// The tutorial's overlay over a level's HUD: a text-only step darkens the screen under its panel,
// an interface target is framed where it is drawn and takes its tap through the overlay once, and
// a map target's window sits on the nation plus the step's offset, and a buyable perk slot is
// framed squarely, at two window sizes.
#include <gtest/gtest.h>

#include "perks/perk_slot.h"
#include "tutorial/tutorial_highlight.h"
#include "tutorial/tutorial_manager.h"
#include "ui/canvas_stack.h"
#include "ui/views/popups/perk_tree_view.h"
#include "ui/views/support/hud_scene.h"
#include "ui/views/tutorial/tutorial_overlay.h"
#include "ui/widget_automation.h"

namespace manifesto {
namespace {

TutorialTextEntry Step(int id, std::string target, bool canvas, bool continueButton) {
  TutorialTextEntry entry;
  entry.tutorialItem.id = id;
  entry.tutorialItem.timePaused = true;
  entry.tutorialItem.blockedAllRaycast = canvas || target.empty();
  entry.tutorialItem.disableGraphicMainUIRaycaster = true;
  entry.tutorialItem.enableFadePanel = target.empty() || canvas;
  entry.tutorialItem.disableContinueButton = !continueButton;
  entry.tutorialItem.enableTextPanel = true;
  entry.tutorialItem.text = "Tutorial/Next";
  entry.tutorialItem.targetIsCanvas = canvas;
  entry.tutorialItem.changingParent = canvas;
  entry.tutorialItem.masked = !canvas && !target.empty();
  entry.tutorialItem.offset = canvas ? Vector2{} : Vector2{12, 11};
  entry.tutorialItem.size = canvas ? Vector2{} : Vector2{100, 60};
  entry.target = std::move(target);
  return entry;
}

TutorialContent Steps() {
  TutorialContent content;
  content.level = {Step(10, "", false, true), Step(20, "hud/perksButton", true, false), Step(30, "nation:US", false, false)};
  return content;
}

const TutorialOverlay& Overlay(Engine& engine) {
  for (ui::Canvas* canvas : ui::CanvasStack::For(engine).Canvases()) {
    if (const auto* overlay = dynamic_cast<const TutorialOverlay*>(canvas)) return *overlay;
  }
  throw std::runtime_error("no tutorial overlay");
}

bool Shown(Engine& engine, std::string_view id) {
  const ui::Widget* widget = ui::FindWidget(engine, id);
  return widget && widget->IsVisibleInHierarchy();
}

class TutorialOverlayTest : public testing::TestWithParam<Vector2> {
 protected:
  TutorialContent content_ = Steps();
  HudScene scene_{HudSetup{.window = GetParam(), .tutorial = &content_}};
};

TEST_P(TutorialOverlayTest, EachKindOfStepIsShownWhereItsTargetIs) {
  Engine& engine = scene_.engine();
  scene_.Frame();
  ASSERT_NE(TutorialManager::Instance(), nullptr);
  // A text-only step: the panel with its continue button over the darkened screen, no window.
  EXPECT_TRUE(Shown(engine, "tutorial/text"));
  EXPECT_TRUE(Shown(engine, "tutorial/continue"));
  EXPECT_TRUE(Shown(engine, "tutorial/fade"));
  EXPECT_FALSE(Overlay(engine).HighlightWindow());
  EXPECT_FALSE(ui::ClickWidget(engine, "hud/perksButton")) << "the blocking panel takes every tap";
  ASSERT_TRUE(ui::ClickWidget(engine, "tutorial/continue"));
  scene_.Frame();

  // An interface target: framed around where it is drawn, and the only control that takes a tap.
  EXPECT_FALSE(Shown(engine, "tutorial/continue"));
  const Rect button = ui::FindWidget(engine, "hud/perksButton")->ScreenRect();
  const std::optional<Rect> frame = Overlay(engine).HighlightFrame();
  ASSERT_TRUE(frame);
  EXPECT_LE(frame->x, button.x);
  EXPECT_LE(frame->y, button.y);
  EXPECT_GE(frame->x + frame->width, button.x + button.width);
  EXPECT_GE(frame->y + frame->height, button.y + button.height);
  EXPECT_LT(frame->width, button.width + 20);
  EXPECT_FALSE(ui::ClickWidget(engine, "hud/newsButton"));
  ASSERT_TRUE(ui::ClickWidget(engine, "hud/perksButton"));
  EXPECT_EQ(TutorialManager::Instance()->CurrentIndex(), 2) << "one tap ends one step";
  scene_.Frame();
  EXPECT_TRUE(Shown(engine, "hud/perkView")) << "the tap also did what the control does";

  // A map target: the window on the nation's centre plus the step's offset, at the map's scale.
  const std::optional<Rect> window = Overlay(engine).HighlightWindow();
  ASSERT_TRUE(window);
  const Vector2 expected = scene_.camera().WorldToScreen(scene_.nation(0).tr + Vector2{12, 11});
  EXPECT_NEAR(window->Center().x, expected.x, 0.5f);
  EXPECT_NEAR(window->Center().y, expected.y, 0.5f);
  EXPECT_NEAR(window->width, 100 * scene_.camera().PixelsPerMapUnit(), 0.5f);
  EXPECT_FALSE(Overlay(engine).HighlightFrame());
  EXPECT_TRUE(Shown(engine, "tutorial/mask"));
}

// Its own scene with a perk tree: one engine runs at a time.
class TutorialPerkSlotTest : public testing::TestWithParam<Vector2> {};

TEST_P(TutorialPerkSlotTest, APerkSlotIsFramedSquarelyAroundItsCell) {
  TutorialContent content;
  content.level = {Step(10, "hud/perksButton", true, false), Step(20, "perkSlot:accessible", false, false)};
  content.level[1].tutorialItem.offset = {};
  content.level[1].tutorialItem.size = {};
  HudScene scene{HudSetup{.window = GetParam(), .perkTree = true, .tutorial = &content}};
  Engine& engine = scene.engine();
  scene.Frame();
  ASSERT_TRUE(ui::ClickWidget(engine, "hud/perksButton"));
  scene.Frame();
  scene.Frame();
  const auto* tree = dynamic_cast<const PerkTreeView*>(ui::FindWidget(engine, "hud/perkTree"));
  ASSERT_NE(tree, nullptr);
  const PerkSlot* slot = nullptr;
  for (const PerkSlot* candidate : tree->Slots()) {
    if (!slot && candidate->SlotState() == PerkSlot::State::Accessible) slot = candidate;
  }
  ASSERT_NE(slot, nullptr);
  const Rect cell = tree->SlotRect(*slot);
  const std::optional<Rect> window = Overlay(engine).HighlightWindow();
  const std::optional<Rect> frame = Overlay(engine).HighlightFrame();
  ASSERT_TRUE(window);
  ASSERT_TRUE(frame) << "a slot among its neighbours is framed";
  for (const Rect& highlight : {*window, *frame}) {
    EXPECT_NEAR(highlight.Center().x, cell.Center().x, 0.5f);
    EXPECT_NEAR(highlight.Center().y, cell.Center().y, 0.5f);
    EXPECT_LE(highlight.x, cell.x + 0.5f);
    EXPECT_LE(highlight.y, cell.y + 0.5f);
    EXPECT_GE(highlight.x + highlight.width, cell.x + cell.width - 0.5f);
    EXPECT_GE(highlight.y + highlight.height, cell.y + cell.height - 0.5f);
    // Squarely around this cell: no more than the frame's margin beyond it.
    EXPECT_LE(highlight.width, cell.width + kTutorialFrameMargin * scene.hud().Scale() + 0.5f);
    EXPECT_LE(highlight.height, cell.height + kTutorialFrameMargin * scene.hud().Scale() + 0.5f);
  }
  EXPECT_TRUE(Shown(engine, "tutorial/frame"));
  EXPECT_TRUE(Shown(engine, "tutorial/mask"));
}

INSTANTIATE_TEST_SUITE_P(Windows, TutorialOverlayTest, testing::Values(Vector2{1280, 720}, Vector2{800, 450}));
INSTANTIATE_TEST_SUITE_P(Windows, TutorialPerkSlotTest, testing::Values(Vector2{1280, 720}, Vector2{800, 450}));

}  // namespace
}  // namespace manifesto
