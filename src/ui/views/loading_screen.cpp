/*
 * Paints the whole loading picture over the window for as long as the game manager reports it as
 * shown. Nothing is kept between frames: each draw reads the progress and the translations anew
 * and derives every position from the current output size, so a resized window needs no extra
 * handling. The background goes first and the bar's fill after its track, since later calls paint
 * over earlier ones.
 */
#include "ui/views/loading_screen.h"

#include <algorithm>
#include <cmath>

#include "game/my_game_manager.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/renderer.h"

namespace manifesto {

namespace {
constexpr Color kBackground{0.06f, 0.07f, 0.10f, 1};
constexpr Color kTitle{0.96f, 0.93f, 0.86f, 1};
constexpr Color kAccent{0.80f, 0.13f, 0.16f, 1};
constexpr Color kTrack{0.18f, 0.19f, 0.23f, 1};
constexpr Color kHint{0.62f, 0.63f, 0.68f, 1};
}  // namespace

void LoadingScreen::Awake() { DontDestroyOnLoad(); }

void LoadingScreen::Draw(Renderer& renderer) {
  const MyGameManager* manager = MyGameManager::Instance();
  if (!manager || !manager->LoadingScreenShown()) return;
  const Vector2 size = renderer.OutputSize();
  // The smaller ratio wins, so the layout fits both ways: at 1920 x 1200 the ratios are 1.5 and
  // 1.67, and the bar becomes 780 wide.
  const float scale = std::min(size.x / 1280.0f, size.y / 720.0f);
  renderer.FillRect({0, 0, size.x, size.y}, kBackground);

  Localization& localization = engine().localization();
  const std::string title = localization.GetTranslation("Game/Title");
  TextStyle titleStyle{FontKind::Bold, 72 * scale, kTitle, TextAlign::Center};
  const Vector2 titleSize = renderer.MeasureText(title, titleStyle);
  // Half the measured height is taken off to centre the title on 36% of the window; the tagline
  // uses the same height to stay clear below it.
  renderer.DrawText(title, {size.x / 2, size.y * 0.36f - titleSize.y / 2}, titleStyle);

  const std::string tagline = localization.GetTranslation("Game/Tagline");
  TextStyle taglineStyle{FontKind::Text, 22 * scale, kHint, TextAlign::Center};
  renderer.DrawText(tagline, {size.x / 2, size.y * 0.36f + titleSize.y / 2 + 8 * scale}, taglineStyle);

  const float barWidth = 520 * scale;
  const float barHeight = 14 * scale;
  const Rect track{(size.x - barWidth) / 2, size.y * 0.68f, barWidth, barHeight};
  renderer.FillRoundedRect(track, barHeight / 2, kTrack);
  const float fill = std::clamp(manager->LoadingProgressFill(), 0.0f, 1.0f);
  // A started bar is never narrower than it is high, which keeps its round ends whole: at scale 1,
  // a fill of 0.01 would be 5.2 wide and is drawn 14 wide.
  if (fill > 0) renderer.FillRoundedRect({track.x, track.y, std::max(barHeight, barWidth * fill), barHeight}, barHeight / 2, kAccent);

  // A slow pulse so the screen never looks frozen while a step runs.
  const float pulse = 0.55f + 0.45f * std::sin(static_cast<float>(engine().clock().RealTime()) * 3.0f);
  const std::string hint = localization.GetTranslation("Loading/Text");
  // The pulse moves the hint's alpha between 0.10 and 1, once in about 2.1 seconds.
  TextStyle hintStyle{FontKind::Text, 18 * scale, kHint.WithAlpha(pulse), TextAlign::Center};
  renderer.DrawText(hint, {size.x / 2, track.y + barHeight + 18 * scale}, hintStyle);
}

}  // namespace manifesto
