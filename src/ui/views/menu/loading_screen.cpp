/*
 * Builds a full-screen overlay once and then mirrors the game manager's loading state onto it.
 * Awake creates the widgets and keeps pointers to the bar and the hint. Update and Draw both go
 * through ShowLoadState, which asks the manager again on each call, so no loading state is kept
 * here. Awake has to run first, because the two pointers are null until then.
 */
#include "ui/views/menu/loading_screen.h"

#include <cmath>

#include "game/my_game_manager.h"
#include "platform/engine.h"
#include "ui/panel.h"
#include "ui/progress_bar.h"
#include "ui/text.h"
#include "ui/views/common/palette.h"

namespace manifesto {

namespace {
constexpr Color kBackground{0.06f, 0.07f, 0.10f, 1};
constexpr Color kTrack{0.18f, 0.19f, 0.23f, 1};
constexpr float kBarHeight = 14;

ui::Text& AddLine(ui::Widget& parent, std::string id, std::string term, FontKind font, float size, Color color) {
  auto& text = parent.Add<ui::Text>(std::move(id));
  text.SetTerm(std::move(term));
  text.SetFont(font);
  text.SetFontSize(size);
  text.SetAlignment(TextAlign::Center);
  text.SetVerticalAlignment(ui::VerticalAlign::Middle);
  text.color = color;
  return text;
}
}  // namespace

void LoadingScreen::Awake() {
  ui::Canvas::Awake();
  DontDestroyOnLoad();
  auto& background = Root().Add<ui::Panel>("loading/background", kBackground);
  background.MakeModalBlocker();
  AddLine(background, "loading/title", "Game/Title", FontKind::Bold, 72, palette::kTitle)
      .Place({0.5f, 0.36f}, {1100, 100}, {0, -10});
  AddLine(background, "loading/tagline", "Game/Tagline", FontKind::Text, 22, palette::kMuted)
      .Place({0.5f, 0.36f}, {1100, 36}, {0, 60});
  bar_ = &background.Add<ui::ProgressBar>("loading/progress");
  bar_->backgroundColor = kTrack;
  bar_->fillColor = palette::kAccent;
  bar_->cornerRadius = kBarHeight / 2;
  bar_->Place({0.5f, 0.68f}, {520, kBarHeight});
  hint_ = &AddLine(background, "loading/hint", "Loading/Text", FontKind::Text, 18, palette::kMuted);
  hint_->Place({0.5f, 0.68f}, {1100, 30}, {0, 40});
  // Starts hidden; ShowLoadState reveals the root once a manager reports that the screen is
  // wanted.
  Root().SetVisible(false);
}

void LoadingScreen::Update() { ShowLoadState(); }

void LoadingScreen::Draw(Renderer& renderer) {
  ShowLoadState();
  ui::Canvas::Draw(renderer);
}

void LoadingScreen::ShowLoadState() {
  const MyGameManager* manager = MyGameManager::Instance();
  const bool shown = manager && manager->LoadingScreenShown();
  Root().SetVisible(shown);
  // Also covers a missing manager, which counts as not shown, so the pointer is not null below.
  if (!shown) return;
  bar_->SetValueImmediately(manager->LoadingProgressFill());
  // A slow pulse so the screen never looks frozen while a step runs.
  const float pulse = 0.55f + 0.45f * std::sin(static_cast<float>(engine().clock().RealTime()) * 3.0f);
  // The alpha swings between 0.10 and 1.00, one full cycle taking about 2.1 seconds (2π / 3).
  hint_->SetAlpha(pulse);
}

}  // namespace manifesto
