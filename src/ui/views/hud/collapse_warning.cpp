/*
 * Decides from the follower total and its rate whether the loss is fast, and shows a pulsing
 * banner while it is. Build creates the banner hidden; Update then runs the test each time and
 * sets visibility and opacity. Before Build, Update does nothing and Shown gives false.
 */
#include "ui/views/hud/collapse_warning.h"

#include <cmath>

#include "ui/icon.h"
#include "ui/panel.h"
#include "ui/text.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/common/palette.h"

namespace manifesto {

namespace {

constexpr char32_t kWarningGlyph = 0xf071;
constexpr Color kBannerColor{0.70f, 0.10f, 0.12f, 0.95f};
// Pulses a second and a half long, between these opacities.
constexpr double kPulseRadiansPerSecond = 4.2;
constexpr float kDimmest = 0.55f;

}  // namespace

// With 5000 followers the threshold is 50 a second, so -60 warns and -40 does not. A total of 0 or
// less gives no warning.
bool FollowersFallFast(std::int64_t followers, std::int64_t followersPerSecond) {
  if (followersPerSecond >= 0 || followers <= 0) return false;
  return static_cast<double>(-followersPerSecond) >= static_cast<double>(followers) * kFastFallShare;
}

void CollapseWarning::Build(ui::Widget& parent) {
  banner_ = &parent.Add<ui::Panel>("hud/collapseWarning", kBannerColor);
  banner_->cornerRadius = 10;
  banner_->Place({1, 0}, {360, 44}, {-12, 78});
  // A warning to read, not a control: taps go on to the map under it.
  banner_->SetBlocksRaycasts(false);
  auto& icon = banner_->Add<ui::Icon>("hud/collapseWarning/icon", kWarningGlyph, palette::kText);
  icon.Place({0, 0.5f}, {26, 26}, {12, 0});
  icon.SetBlocksRaycasts(false);
  auto& text = hud_style::AddText(*banner_, "hud/collapseWarning/text", 19, FontKind::Bold, palette::kText);
  text.SetTerm("Hud/CollapseWarning");
  text.SetBestFit(true, 13);
  text.SetWordWrap(false);
  text.Place({0, 0}, {360 - 56, 44}, {46, 0});
  text.SetBlocksRaycasts(false);
  banner_->SetVisible(false);
}

void CollapseWarning::Update(std::int64_t followers, std::int64_t followersPerSecond, double realSeconds) {
  if (!banner_) return;
  const bool falling = FollowersFallFast(followers, followersPerSecond);
  if (falling != banner_->IsVisible()) banner_->SetVisible(falling);
  if (!falling) return;
  // Moves the sine from [-1, 1] to [0, 1], so the opacity runs from 0.55 to 1; at time 0 the wave
  // is 0.5 and the opacity 0.775.
  const double wave = 0.5 + 0.5 * std::sin(realSeconds * kPulseRadiansPerSecond);
  banner_->SetAlpha(kDimmest + (1 - kDimmest) * static_cast<float>(wave));
}

bool CollapseWarning::Shown() const { return banner_ && banner_->IsVisibleInHierarchy(); }

}  // namespace manifesto
