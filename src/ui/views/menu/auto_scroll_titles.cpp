/*
 * Builds a hidden modal panel with a list of credit texts and moves that list by the clock. Awake
 * creates the widgets, so it has to run before OpenCredits or CloseCredits, which use them
 * unchecked. OpenCredits starts the roll, Update advances t from 0 to 1, and CloseCredits stops it
 * and puts t back for the next opening.
 */
#include "ui/views/menu/auto_scroll_titles.h"

#include "platform/engine.h"
#include "platform/input_state.h"
#include "ui/panel.h"
#include "ui/scroll_list.h"
#include "ui/text.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/palette.h"

namespace manifesto {

namespace {

// Heading and text terms of the roll, in the order shown.
constexpr const char* kSections[][2] = {
    {"Credits/Design", "Credits/Design/Text"},
    {"Credits/Programming", "Credits/Programming/Text"},
    {"Credits/Content", "Credits/Content/Text"},
    {"Credits/Sound", "Credits/Sound/Text"},
    {"Credits/Map", "Credits/Map/Text"},
    {"Credits/Fonts", "Credits/Fonts/Text"},
    {"Credits/Libraries", "Credits/Libraries/Text"},
    {"Credits/Thanks", "Credits/Thanks/Text"},
};

// Tests whether something is down now, not whether it was just pressed. The key loop visits each
// value strictly between Unknown and Count, so a key added between those two is covered without a
// change here.
bool AnyInputHeld(const InputState& input) {
  if (input.PointerHeld() || input.TouchCount() > 0) return true;
  for (auto key = static_cast<int>(Key::Unknown) + 1; key < static_cast<int>(Key::Count); ++key) {
    if (input.KeyHeld(static_cast<Key>(key))) return true;
  }
  return false;
}

ui::Text& AddRollText(ui::Widget& parent, const char* term, float size, FontKind font, Color color) {
  auto& text = parent.Add<ui::Text>();
  text.SetTerm(term);
  text.SetFont(font);
  text.SetFontSize(size);
  text.SetAlignment(TextAlign::Center);
  text.SetAutoHeight(true);
  text.SetBlocksRaycasts(false);
  text.color = color;
  return text;
}

}  // namespace

AutoScrollTitles::AutoScrollTitles() : ui::Canvas("AutoScrollTitles", DrawLayer::Interface, kSortOrder) {}

void AutoScrollTitles::Awake() {
  ui::Canvas::Awake();
  panel_ = &Root().Add<ui::Panel>("credits/panel", palette::kMenuBackground);
  panel_->MakeModalBlocker();

  scrollRect_ = &panel_->Add<ui::ScrollList>("credits/roll");
  scrollRect_->Place({0.5f, 0.5f}, {900, kViewHeight}, {0, -20});
  scrollRect_->SetPadding({0, kViewHeight, 0, kViewHeight});
  scrollRect_->Items().spacing = 10;
  AddRollText(*scrollRect_, "Game/Title", 56, FontKind::Bold, palette::kTitle);
  AddRollText(*scrollRect_, "Game/Tagline", 22, FontKind::Text, palette::kMuted);
  for (const auto& [heading, body] : kSections) AddSection(heading, body);

  auto& hint = hud_style::AddText(*panel_, "credits/hint", 18, FontKind::Text, palette::kMuted, TextAlign::Center);
  hint.SetTerm("Credits/CloseHint");
  hint.Place({0.5f, 1}, {900, 32}, {0, -16});
  panel_->SetVisible(false);
}

// The empty widget is a list item of its own, so the list's spacing of 10 applies on both sides of
// it: 10 + 36 + 10 = 56 between one section's text and the next heading.
void AutoScrollTitles::AddSection(const char* headingTerm, const char* bodyTerm) {
  auto& gap = scrollRect_->Add<ui::Widget>();
  gap.SetSizeDelta({0, 36});
  AddRollText(*scrollRect_, headingTerm, 28, FontKind::Bold, palette::kAccent);
  AddRollText(*scrollRect_, bodyTerm, 22, FontKind::Text, palette::kText).SetLineSpacing(1.15f);
}

// Doesn't touch t: it begins at 0 and CloseCredits returns it to 0, so a closed roll starts at the
// top.
void AutoScrollTitles::OpenCredits() {
  panel_->SetVisible(true);
  scrollRect_->SetNormalizedPosition(1);
  isScrolling = true;
}

void AutoScrollTitles::CloseCredits() {
  isScrolling = false;
  scrollRect_->SetNormalizedPosition(1);
  t = 0;
  panel_->SetVisible(false);
}

void AutoScrollTitles::Update() {
  if (!isScrolling) return;
  if (AnyInputHeld(engine().input())) {
    CloseCredits();
    return;
  }
  // Position 1 is the top of the list and 0 its end, hence the inversion. The position is set
  // before t grows, so the first frame shows the very top. After 5 seconds t is 0.25 and the
  // position 0.75.
  scrollRect_->SetNormalizedPosition(1 - t);
  t += engine().clock().DeltaTime() * kSpeed;
  if (t >= 1) CloseCredits();
}

}  // namespace manifesto
