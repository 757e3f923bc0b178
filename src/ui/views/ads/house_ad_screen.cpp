/*
 * Builds the advertisement card once in Awake, keeps it hidden, and replays it on each accepted
 * Play. Play resets the clock and the remembered pitch and second, then Update advances real time
 * and ShowProgress derives icons, pitch, bar and countdown from elapsed_. Both the close button
 * and the end of the time lead to Finish, which hides the card and hands the result to the stored
 * callback. Awake must have run before Play, since Play uses the widgets it creates.
 */
#include "ui/views/ads/house_ad_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine.h"
#include "ui/button.h"
#include "ui/icon.h"
#include "ui/panel.h"
#include "ui/progress_bar.h"
#include "ui/text.h"
#include "ui/widget_animations.h"
#include "ui/views/common/palette.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

namespace {

constexpr Color kBackdrop{0.03f, 0.04f, 0.06f, 0.94f};
// The card fills the window but for a margin, as a network's full-screen advertisement does.
constexpr ui::Insets kCardMargins{60, 36, 60, 36};
// The card's width in reference pixels, 120 less than the canvas; the widths of the texts and the
// bar are derived from it.
constexpr float kCardWidth = ui::Canvas::kReferenceSize.x - kCardMargins.left - kCardMargins.right;
constexpr float kMargin = 28;
constexpr float kIconSize = 76;
constexpr float kIconSpacing = 118;
// Real seconds between two icons popping in, and each pitch line's time on screen.
constexpr float kIconStagger = 0.22f;
constexpr float kPitchSeconds = 5;
// Three lines of 5 seconds fill the 15 seconds of kDuration; change these together.
constexpr int kPitchCount = 3;

struct AdIcon {
  char32_t glyph;
  Color color;
};
// Font Awesome 4.7: what the game is about, one icon a theme.
constexpr std::array<AdIcon, 8> kIcons = {{
    {0xf0a1, {0.93f, 0.36f, 0.30f, 1}},  // propaganda
    {0xf0ac, {0.45f, 0.72f, 0.98f, 1}},  // the world
    {0xf1ea, {0.85f, 0.85f, 0.88f, 1}},  // news
    {0xf0c0, {0.55f, 0.82f, 1.00f, 1}},  // followers
    {0xf255, {0.80f, 0.13f, 0.16f, 1}},  // the struggle
    {0xf06c, {0.40f, 0.78f, 0.45f, 1}},  // ecologism
    {0xf0d6, {0.98f, 0.80f, 0.30f, 1}},  // money
    {0xf024, {0.60f, 0.45f, 0.90f, 1}},  // the flag of the movement
}};

}  // namespace

void HouseAdScreen::Awake() {
  ui::Canvas::Awake();
  DontDestroyOnLoad();
  backdrop_ = &Root().Add<ui::Panel>("ad/houseAd", kBackdrop);
  backdrop_->MakeModalBlocker();
  card_ = &backdrop_->Add<ui::Panel>("ad/card", palette::kPopup);
  card_->cornerRadius = 22;
  card_->Stretch(kCardMargins);

  auto& badge = hud_style::AddText(*card_, "ad/badge", 17, FontKind::Bold, palette::kMuted);
  badge.SetTerm("HouseAd/Badge");
  badge.Place({0, 0}, {400, 28}, {kMargin, 20});
  auto& close = card_->Add<ui::Button>("ad/close");
  hud_style::StyleButton(close, palette::kQuiet);
  close.cornerRadius = 22;
  close.SetIcon(hud_style::kCloseGlyph, 22);
  close.Place({1, 0}, {44, 44}, {-16, 16});
  close.onClick.Add([this] { Close(); });

  auto& title = hud_style::AddText(*card_, "ad/title", 80, FontKind::Bold, palette::kTitle, TextAlign::Center);
  title.SetTerm("Game/Title");
  title.Place({0.5f, 0}, {kCardWidth - 2 * kMargin, 96}, {0, 70});
  auto& tagline = hud_style::AddText(*card_, "ad/tagline", 26, FontKind::Text, palette::kMuted, TextAlign::Center);
  tagline.SetTerm("HouseAd/Tagline");
  tagline.Place({0.5f, 0}, {kCardWidth - 2 * kMargin, 38}, {0, 172});

  for (int i = 0; i < kIconCount; ++i) {
    const AdIcon& look = kIcons[static_cast<std::size_t>(i)];
    auto& icon = card_->Add<ui::Icon>("ad/icon" + std::to_string(i), look.glyph, look.color);
    // Centres the row on the card: icon 0 sits at -3.5 × 118 = -413 and icon 7 at +413.
    icon.Place({0.5f, 0}, {kIconSize, kIconSize}, {(static_cast<float>(i) - (kIconCount - 1) / 2.0f) * kIconSpacing, 250});
    icons_[static_cast<std::size_t>(i)] = &icon;
  }

  pitch_ = &hud_style::AddText(*card_, "ad/pitch", 32, FontKind::Bold, palette::kText, TextAlign::Center);
  // No term is set here; ShowProgress gives the pitch and the countdown their texts.
  pitch_->Place({0.5f, 0}, {kCardWidth - 4 * kMargin, 90}, {0, 370});
  progress_ = &card_->Add<ui::ProgressBar>("ad/progress");
  progress_->backgroundColor = palette::kCard;
  progress_->fillColor = palette::kAccent;
  progress_->cornerRadius = 6;
  progress_->Place({0.5f, 1}, {kCardWidth - 8 * kMargin, 14}, {0, -100});
  countdown_ = &hud_style::AddText(*card_, "ad/countdown", 24, FontKind::Text, palette::kMuted, TextAlign::Center);
  countdown_->Place({0.5f, 1}, {kCardWidth - 2 * kMargin, 36}, {0, -44});
  Root().SetVisible(false);
}

void HouseAdScreen::Play(std::function<void(bool)> ended) {
  // A refused call drops its callback, which will not be called.
  if (playing_) return;
  ended_ = std::move(ended);
  playing_ = true;
  elapsed_ = 0;
  // No real pitch or second is -1, so the first ShowProgress sets both texts even when a replay
  // starts with the same values.
  pitchShown_ = -1;
  secondsShown_ = -1;
  Root().SetVisible(true);
  ui::FadeIn(*backdrop_, 0.25f);
  ui::PopIn(*card_, 0.35f);
  // ShowProgress takes a hidden icon as one that has not popped in yet.
  for (std::size_t i = 0; i < icons_.size(); ++i) icons_[i]->SetVisible(false);
  ShowProgress();
}

float HouseAdScreen::Remaining() const { return playing_ ? std::max(0.0f, kDuration - elapsed_) : 0; }

void HouseAdScreen::Close() {
  if (playing_) Finish(false);
}

void HouseAdScreen::Update() {
  if (!playing_) return;
  // Unscaled time keeps the advertisement running at real speed whatever the game's time scale.
  elapsed_ += engine().clock().UnscaledDeltaTime();
  if (elapsed_ >= kDuration) {
    Finish(true);
    return;
  }
  ShowProgress();
}

void HouseAdScreen::ShowProgress() {
  // The icons come in one after another, then bob gently out of step with each other.
  for (std::size_t i = 0; i < icons_.size(); ++i) {
    ui::Icon& icon = *icons_[i];
    // Seconds since this icon's turn, negative before it. Icon 0 comes in at 0.4 s and icon 7 at
    // 0.4 + 7 × 0.22 = 1.94 s.
    const float since = elapsed_ - 0.4f - kIconStagger * static_cast<float>(i);
    if (since < 0) continue;
    if (!icon.IsVisible()) ui::PopIn(icon, 0.3f);
    // Waits out the 0.3 s of the pop-in, then swings the scale between 0.94 and 1.06, with the
    // index shifting the phase.
    if (since > 0.3f) icon.SetScale(1 + 0.06f * std::sin((since - 0.3f) * 3.2f + static_cast<float>(i)));
  }
  // At 7 s the index is 1, which shows the term ending in Pitch2. The upper bound holds the last
  // line should the division reach 3.
  const int pitch = std::min(kPitchCount - 1, static_cast<int>(elapsed_ / kPitchSeconds));
  if (pitch != pitchShown_) {
    pitchShown_ = pitch;
    pitch_->SetTerm("HouseAd/Pitch" + std::to_string(pitch + 1));
    ui::FadeIn(*pitch_, 0.4f);
  }
  progress_->SetValueImmediately(elapsed_ / kDuration);
  // Rounding up shows 15 at the start and 1 through the last second. The text is set again only
  // when this number changes.
  const int seconds = static_cast<int>(std::ceil(Remaining()));
  if (seconds == secondsShown_) return;
  secondsShown_ = seconds;
  countdown_->SetTerm("HouseAd/Countdown", {{"COUNT", std::to_string(seconds)}});
}

void HouseAdScreen::Finish(bool watchedToEnd) {
  // Cleared before the callback runs, or a Play made from inside it would be refused.
  playing_ = false;
  for (ui::Icon* icon : icons_) ui::StopAnimations(*icon, true);
  Root().SetVisible(false);
  // Moved out first: the callback may start the next advertisement.
  std::function<void(bool)> ended = std::move(ended_);
  // A moved-from std::function has an unspecified state, so it is emptied explicitly. Doing this
  // after the call would wipe a callback stored by a new Play.
  ended_ = {};
  if (ended) ended(watchedToEnd);
}

}  // namespace manifesto
