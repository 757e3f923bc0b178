/*
 * Draws the tutorial step its sequencer is presenting and turns the player's taps back into calls
 * on that sequencer. Awake builds the widgets, and OnEnable subscribes to the sequencer and to the
 * pointer events of the canvas stack. When a step is presented, Follow does the work needed once
 * per step: it checks the target, switches input and sets the texts. ShowStep then measures the
 * target and places everything around it, and Update repeats that part while the step lasts.
 * shownIndex_ ties the two together, since Update and Continue act on a step only while the
 * sequencer's index still equals it. Ended drops the sequencer, gives input back and destroys the
 * overlay.
 */
#include "ui/views/tutorial/tutorial_overlay.h"

#include <algorithm>

#include "level/level_manager.h"
#include "nations/nation.h"
#include "perks/perk_slot.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "tutorial/bonus_propaganda_tutorial.h"
#include "tutorial/tutorial_content.h"
#include "tutorial/tutorial_highlight.h"
#include "tutorial/tutorial_sequencer.h"
#include "tutorial/tutorial_target.h"
#include "ui/button.h"
#include "ui/canvas_stack.h"
#include "ui/panel.h"
#include "ui/text.h"
#include "ui/views/common/palette.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/map/map_camera.h"
#include "ui/views/popups/perk_tree_view.h"
#include "ui/views/tutorial/tutorial_shade.h"
#include "ui/widget_automation.h"

namespace manifesto {

namespace {

constexpr Color kMaskColor{0.02f, 0.03f, 0.06f, 0.62f};
constexpr Color kFadeColor{0.02f, 0.03f, 0.06f, 0.55f};
constexpr Color kFrameColor{0.98f, 0.80f, 0.30f, 1};
// Reference pixels.
constexpr Vector2 kTextPanelSize{760, 176};
// Inset of texts and buttons from the side edges, so a text's width is its panel's less twice
// this: 760 - 48 = 712 in the text panel and 600 - 48 = 552 in the skip question.
constexpr float kPanelMargin = 24;
constexpr Vector2 kSkipPanelSize{600, 280};

ui::Button& AddButton(ui::Widget& parent, std::string id, std::string term, Color color) {
  return hud_style::AddLabelledButton(parent, std::move(id), std::move(term), color, 20);
}

// The centre and size of a highlight as a rectangle.
Rect Around(Vector2 center, Vector2 size) { return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y}; }

}  // namespace

// Keeps bare pointers and owns none of these objects, so the camera, level and map control have to
// stay alive while steps are shown. The sequencer's pointer is cleared in Ended.
TutorialOverlay::TutorialOverlay(TutorialSequencer& sequencer, const MapCamera* camera, const LevelManager* level,
                                 std::string ideology, SceneObject* mapControl)
    : ui::Canvas("TutorialOverlay", DrawLayer::Interface, kSortOrder),
      sequencer_(&sequencer),
      camera_(camera),
      level_(level),
      ideology_(std::move(ideology)),
      mapControl_(mapControl) {}

TutorialOverlay::~TutorialOverlay() = default;

// The panels are fully transparent because they are there to be hit, not seen. They start hidden,
// and hidden widgets are passed over by hit testing, so nothing is blocked until PlaceCutout shows
// them.
TutorialOverlay::Cutout TutorialOverlay::AddBlockingCutout(const std::string& id) {
  Cutout cutout;
  for (std::size_t i = 0; i < cutout.sides.size(); ++i) {
    auto& side = Root().Add<ui::Panel>(id + "/" + std::to_string(i), Color{0, 0, 0, 0});
    side.SetBlocksRaycasts(true);
    side.SetVisible(false);
    cutout.sides[i] = &side;
  }
  return cutout;
}

void TutorialOverlay::Awake() {
  ui::Canvas::Awake();
  // The order of creation matters: later children are drawn on top and hit-tested first. The
  // blocker comes first so that the text panel and the skip question still take taps above it, and
  // the frame follows the shades so that it is not darkened by them.
  blocker_ = AddBlockingCutout("tutorial/blocker");
  fade_ = &Root().Add<TutorialShade>("tutorial/fade", kFadeColor);
  mask_ = &Root().Add<TutorialShade>("tutorial/mask", kMaskColor);
  frameWidget_ = &Root().Add<ui::Panel>("tutorial/frame", Color{0, 0, 0, 0});
  frameWidget_->outlineColor = kFrameColor;
  frameWidget_->outlineThickness = 4;
  // The frame's rectangle covers the control it surrounds, so it has to let the pointer through or
  // it would take the tap meant for that control.
  frameWidget_->SetBlocksRaycasts(false);
  frameWidget_->SetVisible(false);
  BuildTextPanel();
  BuildSkipPanel();
}

void TutorialOverlay::BuildTextPanel() {
  textPanel_ = &Root().Add<ui::Panel>("tutorial/panel", hud_style::kPanel);
  textPanel_->cornerRadius = 14;
  textPanel_->outlineColor = kFrameColor;
  textPanel_->outlineThickness = 2;
  textPanel_->SetBlocksRaycasts(true);
  text_ = &hud_style::AddText(*textPanel_, "tutorial/text", 21);
  text_->Place({0.5f, 0}, {kTextPanelSize.x - 2 * kPanelMargin, 96}, {0, 16});
  text_->SetWordWrap(true);
  text_->SetBestFit(true, 15);
  skipButton_ = &AddButton(*textPanel_, "tutorial/skip", "Tutorial/Skip", hud_style::kButton);
  // Place uses the anchor as the pivot too, so the button's bottom edge sits 14 above the panel's.
  // In a panel 176 high it spans 118 to 162, just below the text, which spans 16 to 112.
  skipButton_->Place({0, 1}, {220, 44}, {kPanelMargin, -14});
  skipButton_->onClick.Add([this] { skipPanel_->SetVisible(true); });
  // This label is only the first one; Follow sets the term again for a step whose target is
  // present.
  continueButton_ = &AddButton(*textPanel_, "tutorial/continue", sequencer_->ContinueTerm(), hud_style::kActive);
  continueButton_->Place({1, 1}, {220, 44}, {-kPanelMargin, -14});
  continueButton_->SetShortcut(Key::Enter);
  continueButton_->onClick.Add([this] { Continue(); });
  textPanel_->SetVisible(false);
}

void TutorialOverlay::BuildSkipPanel() {
  skipPanel_ = &Root().Add<ui::Panel>("tutorial/skipPanel", palette::kShade);
  // Added last, the question is hit-tested before the rest of this canvas, and as a modal blocker
  // it also takes taps outside its box, so the step behind it cannot be continued by a tap while
  // the player decides.
  skipPanel_->MakeModalBlocker();
  auto& box = skipPanel_->Add<ui::Panel>("tutorial/skipPanel/box", hud_style::kPanel);
  box.cornerRadius = 16;
  box.Place({0.5f, 0.5f}, kSkipPanelSize);
  auto& title = hud_style::AddText(box, "tutorial/skipPanel/title", 28, FontKind::Bold, palette::kTitle, TextAlign::Center);
  title.SetTerm("Tutorial/SkipTitle");
  title.Place({0.5f, 0}, {kSkipPanelSize.x - 2 * kPanelMargin, 44}, {0, 22});
  auto& text = hud_style::AddText(box, "tutorial/skipPanel/text", 20, FontKind::Text, palette::kText, TextAlign::Center);
  text.SetTerm("Tutorial/SkipText");
  text.SetWordWrap(true);
  text.Place({0.5f, 0}, {kSkipPanelSize.x - 2 * kPanelMargin, 96}, {0, 76});
  auto& confirm = AddButton(box, "tutorial/skipPanel/confirm", "Tutorial/SkipConfirm", hud_style::kActive);
  // The two buttons take 250 + 250 of the box's 600, and with a margin of 24 at either side 52
  // remain between them.
  confirm.Place({0, 1}, {250, 50}, {kPanelMargin, -kPanelMargin});
  // The question is closed before Skip, because skipping can raise the sequencer's ended event,
  // and Ended then clears sequencer_ and destroys this overlay.
  confirm.onClick.Add([this] {
    skipPanel_->SetVisible(false);
    if (sequencer_) sequencer_->Skip();
  });
  auto& cancel = AddButton(box, "tutorial/skipPanel/cancel", "Tutorial/SkipCancel", hud_style::kButton);
  cancel.Place({1, 1}, {250, 50}, {-kPanelMargin, -kPanelMargin});
  cancel.SetShortcut(Key::Escape);
  cancel.onClick.Add([this] { skipPanel_->SetVisible(false); });
  skipPanel_->SetVisible(false);
}

void TutorialOverlay::OnEnable() {
  ui::Canvas::OnEnable();
  if (sequencer_) {
    presented_ = sequencer_->stepPresented.AddScoped([this] { Follow(); });
    ended_ = sequencer_->ended.AddScoped([this] { Ended(); });
  }
  // The highlighted control belongs to another canvas, so its taps do not arrive through this
  // overlay's own widgets. The stack's events report the widget that was hit, and IsTarget picks
  // out the ones that matter.
  ui::CanvasStack& stack = ui::CanvasStack::For(engine());
  pressed_ = stack.pointerPressed.AddScoped([this](ui::Widget& widget) { OnPressed(widget); });
  clicked_ = stack.pointerClicked.AddScoped([this](ui::Widget& widget) { OnClicked(widget); });
}

// Emptying the subscriptions detaches the handlers until the next OnEnable. The other canvases get
// their input back here as well, or they would stay dead with no overlay on screen to lead the
// player on.
void TutorialOverlay::OnDisable() {
  ui::Canvas::OnDisable();
  presented_ = {};
  ended_ = {};
  pressed_ = {};
  clicked_ = {};
  SwitchScreensInput(true);
}

void TutorialOverlay::Ended() {
  // Ended in play (finished or skipped) rather than gone with its scene, whose objects go too.
  const bool inPlay = sequencer_ && !sequencer_->IsDestroyed();
  // Cleared before anything else: Update, Continue and IsTarget check this pointer, so an event
  // that still arrives before the overlay is gone does not reach the ended sequencer.
  sequencer_ = nullptr;
  HideAll();
  SwitchScreensInput(true);
  // Gives back only what Follow switched off; a map control that was already inactive when the
  // tutorial began is left inactive.
  if (inPlay && mapControlSwitchedOff_) mapControl_->SetActive(true);
  mapControlSwitchedOff_ = false;
  Destroy();
}

// Runs once for each presented step. This is the one place that sets shownIndex_ to a step, so
// Update does not show a step by itself before its stepPresented event has come.
void TutorialOverlay::Follow() {
  if (!sequencer_ || !sequencer_->Presented()) return;
  const TutorialTextEntry* entry = sequencer_->CurrentTutorialEntry();
  if (!entry) return;
  shownIndex_ = sequencer_->CurrentIndex();
  // Forgets a press begun during the previous step, so that its release cannot count as a tap on
  // this step's target.
  clickable_ = {};
  if (mapControl_ && !mapControlSwitchedOff_ && mapControl_->IsActive()) {
    mapControl_->SetActive(false);
    mapControlSwitchedOff_ = true;
  }
  const std::optional<TutorialTarget> target = ParseTutorialTarget(entry->target);
  // Only a widget that does not exist counts as missing. One that exists but is hidden merely has
  // no highlight until it becomes visible, and a map target that cannot be found does not end the
  // step either.
  targetMissing_ = target && target->kind == TutorialTarget::Kind::Widget && !ui::FindWidget(engine(), target->widgetId);
  if (targetMissing_) {
    // A card of the bonus bar that this screen lacks: its demonstration starts by itself, and the
    // step that explains the card is not shown. Any other missing control ends its step.
    LogWarning("Tutorial step " + std::to_string(entry->tutorialItem.id) + ": no widget " + target->widgetId +
               " on screen; the step is not shown");
    if (target->widgetId == BonusPropagandaTutorial::kCardId) {
      if (BonusPropagandaTutorial* demonstration = BonusPropagandaTutorial::Instance()) demonstration->Press();
    }
  }
  const TutorialItem& item = entry->tutorialItem;
  // Undoes the previous step's switch first. switchedOff_ then holds the canvases of this step
  // alone, and a step that does not ask for the switch leaves the screens usable.
  SwitchScreensInput(true);
  const bool lifted = item.targetIsCanvas && item.changingParent;
  // A lifted control lives in one of the canvases that would be switched off, and it must still
  // take the tap. For such a step ShowStep puts the blocking panels around the control instead.
  if (item.disableGraphicMainUIRaycaster && !lifted) SwitchScreensInput(false);
  if (!targetMissing_) {
    text_->SetTerm(item.text);
    // The variant's term is the text's own term, a slash and the ideology: "A/Hint" with ideology
    // "x" looks up "A/Hint/x". The plain term set above stays when there is no such translation.
    const std::string variant = item.text + "/" + ideology_;
    if (!ideology_.empty() && engine().localization().HasTranslation(variant)) text_->SetTerm(variant);
    continueButton_->Label().SetTerm(sequencer_->ContinueTerm());
  }
  ShowStep(*entry);
}

void TutorialOverlay::Update() {
  if (!sequencer_ || !sequencer_->Presented() || sequencer_->CurrentIndex() != shownIndex_) {
    // The sequencer has moved on or is not presenting. HideAll sets shownIndex_ to -1, so the
    // clearing happens once and later frames just wait for Follow.
    if (shownIndex_ >= 0) HideAll();
    return;
  }
  const TutorialTextEntry* entry = sequencer_->CurrentTutorialEntry();
  if (!entry) return;
  // A missing control other than the card (whose demonstration ends its step) ends its step here,
  // a frame after it was presented, so the sequencer is not re-entered while it presents.
  if (targetMissing_ && entry->target != BonusPropagandaTutorial::kCardId) {
    sequencer_->Next();
    return;
  }
  // Targets move with the map, the layout and the window; the highlight follows each frame.
  ShowStep(*entry);
}

// Recomputes the highlight from nothing on every call, so a target that has left the screen loses
// its window and frame at once. The callers check sequencer_ first, as it is used here without a
// test.
void TutorialOverlay::ShowStep(const TutorialTextEntry& entry) {
  const TutorialItem& item = entry.tutorialItem;
  window_.reset();
  frame_.reset();
  // The floor keeps the divisions below from dividing by zero when the scale is 0.
  const float scale = std::max(Scale(), 0.01f);
  const float k = OrthographicSize() / kTutorialStartCameraSize;
  if (item.targetIsCanvas) {
    if (const std::optional<Rect> rect = InterfaceTargetRect(entry)) {
      // Sized in the mask's space, which grows with the camera; on screen it keeps the control's size.
      const Rect reference{rect->x / scale, rect->y / scale, rect->width / scale, rect->height / scale};
      const TutorialHighlight highlight = InterfaceHighlight(item, reference, OrthographicSize());
      // Cancels the growth with the camera: at twice the starting size k is 2, and with a canvas
      // scale of 1.5 the sizes are multiplied by 0.75. The centre does not grow, so it is
      // multiplied by the scale alone.
      const float toScreen = scale / std::max(k, 0.01f);
      window_ = Around(highlight.center * scale, highlight.windowScale * toScreen);
      frame_ = Around(highlight.center * scale, highlight.frameSize * toScreen);
    }
  } else {
    window_ = MapTargetRect(entry);
    // A slot's window also takes in corners of its neighbours' cells; the frame says which is meant.
    const std::optional<TutorialTarget> target = ParseTutorialTarget(entry.target);
    if (window_ && target && target->kind == TutorialTarget::Kind::AccessiblePerkSlot) {
      // The margin is the total added to the width and to the height; the frame keeps the window's
      // centre, so half of it falls on each side.
      const float margin = kTutorialFrameMargin * scale;
      frame_ = Around(window_->Center(), {window_->width + margin, window_->height + margin});
    }
  }
  const bool shown = !targetMissing_;
  const bool lifted = item.targetIsCanvas && item.changingParent && window_.has_value();
  // The hole follows the frame rather than the window, so everything inside the drawn outline
  // stays bright and open to taps.
  const std::optional<Rect> hole = lifted ? frame_ : std::nullopt;
  PlaceCutout(blocker_, item.blockedAllRaycast || (item.disableGraphicMainUIRaycaster && lifted), hole);
  PlaceShade(*fade_, shown && item.enableFadePanel, hole);
  // Without a window the mask is left out altogether, since PlaceShade would otherwise darken the
  // whole screen with nothing highlighted.
  const bool masked = shown && sequencer_->MaskShown(entry) && window_.has_value() && !item.targetIsCanvas;
  PlaceShade(*mask_, masked, window_);
  frameWidget_->SetVisible(shown && frame_.has_value());
  if (frame_) PlaceInPixels(*frameWidget_, *frame_);

  textPanel_->SetVisible(shown && item.enableTextPanel);
  // A step without this button is ended by a tap on its target, in OnClicked, or by the
  // demonstration when the target is its card.
  continueButton_->SetVisible(!item.disableContinueButton);
  // The panel keeps clear of the target: at the bottom unless the target lies low on the screen.
  const Rect screen = Root().LayoutRect();
  // Y grows downwards. On a screen 1000 high starting at 0, a target centred at 600 is past 550
  // and sends the panel to the top; one centred at 500 leaves it at the bottom.
  const bool targetLow = window_ && window_->Center().y > screen.y + screen.height * 0.55f;
  textPanel_->Place({0.5f, targetLow ? 0.0f : 1.0f}, kTextPanelSize, {0, targetLow ? 96.0f : -96.0f});
  MarkLayoutDirty();
}

// Clears what the overlay itself shows and blocks. The input of the other canvases and the map
// control stay as the step left them; callers that want them back switch them separately.
void TutorialOverlay::HideAll() {
  shownIndex_ = -1;
  window_.reset();
  frame_.reset();
  PlaceCutout(blocker_, false, std::nullopt);
  for (TutorialShade* shade : {fade_, mask_}) PlaceShade(*shade, false, std::nullopt);
  frameWidget_->SetVisible(false);
  textPanel_->SetVisible(false);
  skipPanel_->SetVisible(false);
}

void TutorialOverlay::PlaceCutout(Cutout& cutout, bool shown, const std::optional<Rect>& hole) {
  const Rect screen = Root().LayoutRect();
  // With no hole a single panel covers the whole screen, and the other three are hidden in case
  // the last call had spread them around one.
  if (!shown || !hole) {
    cutout.sides[0]->SetVisible(shown);
    if (shown) PlaceInPixels(*cutout.sides[0], screen);
    for (std::size_t i = 1; i < cutout.sides.size(); ++i) cutout.sides[i]->SetVisible(false);
    return;
  }
  const float right = screen.x + screen.width;
  const float bottom = screen.y + screen.height;
  const float holeRight = hole->x + hole->width;
  const float holeBottom = hole->y + hole->height;
  // The upper and lower sides run the full width and the left and right ones only the hole's
  // height, so they do not overlap. On a 1000 by 600 screen, a hole at (300, 200) sized 100 by 50
  // gives heights 200 and 350 above and below, and widths 300 and 600 beside it. A hole reaching
  // past an edge gives that side size 0.
  const std::array<Rect, 4> sides = {
      Rect{screen.x, screen.y, screen.width, std::max(0.0f, hole->y - screen.y)},
      Rect{screen.x, holeBottom, screen.width, std::max(0.0f, bottom - holeBottom)},
      Rect{screen.x, hole->y, std::max(0.0f, hole->x - screen.x), hole->height},
      Rect{holeRight, hole->y, std::max(0.0f, right - holeRight), hole->height},
  };
  for (std::size_t i = 0; i < sides.size(); ++i) {
    cutout.sides[i]->SetVisible(true);
    PlaceInPixels(*cutout.sides[i], sides[i]);
  }
}

// Takes the hole in window pixels unchanged, unlike the blocking panels, which go through
// PlaceInPixels because they are positioned by layout.
void TutorialOverlay::PlaceShade(TutorialShade& shade, bool shown, const std::optional<Rect>& hole) {
  shade.SetVisible(shown);
  shade.SetWindow(hole);
}

// Layout multiplies offsets by the canvas scale, so pixels are divided by it here: at scale 2, x
// 300 and width 100 become 150 and 50. The root's origin is subtracted because the anchor {0, 0}
// is already its top left corner.
void TutorialOverlay::PlaceInPixels(ui::Widget& widget, const Rect& rect) {
  const float scale = std::max(Scale(), 0.01f);
  const Rect screen = Root().LayoutRect();
  widget.Place({0, 0}, {rect.width / scale, rect.height / scale}, {(rect.x - screen.x) / scale, (rect.y - screen.y) / scale});
}

std::optional<Rect> TutorialOverlay::InterfaceTargetRect(const TutorialTextEntry& entry) const {
  const std::optional<TutorialTarget> target = ParseTutorialTarget(entry.target);
  if (!target || target->kind != TutorialTarget::Kind::Widget) return std::nullopt;
  const ui::Widget* widget = ui::FindWidget(engine(), target->widgetId);
  if (!widget || !widget->IsVisibleInHierarchy()) return std::nullopt;
  // ScreenRect includes scrolling and pop scaling, so the highlight follows the control as drawn
  // and not only as laid out.
  return widget->ScreenRect();
}

std::optional<Rect> TutorialOverlay::MapTargetRect(const TutorialTextEntry& entry) const {
  const std::optional<TutorialTarget> target = ParseTutorialTarget(entry.target);
  if (!target || !level_) return std::nullopt;
  const TutorialItem& item = entry.tutorialItem;
  if (target->kind == TutorialTarget::Kind::AccessiblePerkSlot) {
    // The cast of a null pointer is null, so an absent widget and one of another type are handled
    // alike.
    const auto* tree = dynamic_cast<const PerkTreeView*>(ui::FindWidget(engine(), "hud/perkTree"));
    if (!tree || !tree->IsVisibleInHierarchy()) return std::nullopt;
    for (const PerkSlot* slot : tree->Slots()) {
      // The first accessible slot in the tree's own order is the one highlighted, even if several
      // are accessible.
      if (slot->SlotState() != PerkSlot::State::Accessible) continue;
      const Rect cell = tree->SlotRect(*slot);
      return Around(cell.Center() + item.offset * tree->PixelsPerUnit(), {cell.width, cell.height});
    }
    return std::nullopt;
  }
  // Only the perk tree can do without a camera; the targets below are map positions and need it.
  if (!camera_) return std::nullopt;
  std::optional<Vector2> position;
  if (target->kind == TutorialTarget::Kind::Nation) {
    if (const Nation* nation = level_->GetNationById(target->nation)) position = nation->tr;
  } else if (target->kind == TutorialTarget::Kind::CompletedMarker) {
    position = entry.runtimeTarget;
  }
  // Also reached by a widget target on a step that is not marked as an interface step: neither
  // branch above gives it a position, so it has no window.
  if (!position) return std::nullopt;
  const TutorialHighlight highlight = MapHighlight(item, *position, sequencer_->AddsMapOffset());
  // The centre goes through the camera and the size is multiplied by its pixels per map unit, so
  // the window follows both panning and zooming.
  return Around(camera_->WorldToScreen(highlight.center), highlight.windowScale * camera_->PixelsPerMapUnit());
}

// Without a camera the starting size is used, which makes the ratio in ShowStep 1 and leaves
// interface highlights unscaled.
float TutorialOverlay::OrthographicSize() const {
  return camera_ ? camera_->OrthographicSize() : kTutorialStartCameraSize;
}

void TutorialOverlay::SwitchScreensInput(bool on) {
  // Gone with the scene: the canvases are going too.
  ui::CanvasStack* stack = Stack();
  if (!stack) {
    switchedOff_.clear();
    return;
  }
  if (on) {
    // Only the canvases still on the stack: at the end of a scene the others may be gone.
    const auto live = stack->Canvases();
    for (ui::Canvas* canvas : switchedOff_) {
      if (std::find(live.begin(), live.end(), canvas) != live.end()) canvas->Root().SetInteractable(true);
    }
    switchedOff_.clear();
    return;
  }
  for (ui::Canvas* canvas : stack->Canvases()) {
    // A canvas that is already off is not recorded, so switching back on does not enable something
    // another owner disabled, and a repeated call adds no duplicates. This overlay is skipped to
    // keep its own buttons working.
    if (canvas == this || !canvas->Root().IsInteractable()) continue;
    canvas->Root().SetInteractable(false);
    switchedOff_.push_back(canvas);
  }
}

bool TutorialOverlay::IsTarget(const ui::Widget& widget) const {
  const TutorialTextEntry* entry = sequencer_ && sequencer_->Presented() ? sequencer_->CurrentTutorialEntry() : nullptr;
  if (!entry || !entry->tutorialItem.targetIsCanvas || entry->target.empty()) return false;
  // The pointer may hit a label or icon inside the control, so the parents are searched for the
  // target's id as well.
  for (const ui::Widget* at = &widget; at; at = at->Parent()) {
    if (at->Id() == entry->target) return true;
  }
  return false;
}

void TutorialOverlay::OnPressed(ui::Widget& widget) {
  if (IsTarget(widget)) clickable_.OnPress(engine().clock().RealTime());
}

void TutorialOverlay::OnClicked(ui::Widget& widget) {
  // Press and release must both land on the target, and clickable_ decides from their times
  // whether they make a tap. IsTarget being true also means that sequencer_ and its current entry
  // are not null.
  if (!IsTarget(widget) || !clickable_.OnRelease(engine().clock().RealTime())) return;
  const TutorialTextEntry* entry = sequencer_->CurrentTutorialEntry();
  // The card starts the demonstration, whose end, not the tap, ends the step.
  if (entry->target == BonusPropagandaTutorial::kCardId) {
    if (BonusPropagandaTutorial* demonstration = BonusPropagandaTutorial::Instance()) demonstration->Press();
    return;
  }
  // A step with a continue button waits for it; a tap on what it shows only looks.
  if (entry->tutorialItem.disableContinueButton) sequencer_->Next();
}

// Ignores a click or Enter that comes when the sequencer is already at another step, say 4 while 3
// is on screen; otherwise it would skip a step the player has not seen.
void TutorialOverlay::Continue() {
  if (sequencer_ && sequencer_->Presented() && sequencer_->CurrentIndex() == shownIndex_) sequencer_->Next();
}

}  // namespace manifesto
