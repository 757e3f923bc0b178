// Per-frame cost of the interface: input routing and drawing of a HUD-sized widget tree, and a
// full layout as a language change or a window resize causes.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/analytics.h"
#include "platform/engine.h"
#include "platform/null_renderer.h"
#include "platform/preferences.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/panel.h"
#include "ui/progress_bar.h"
#include "ui/scroll_list.h"
#include "support/test_engine.h"
#include "ui/text.h"

namespace manifesto {
namespace {

// About 300 widgets: a top bar of texts and bars, a column of buttons and a 60-entry news list.
class Hud {
 public:
  Hud() : engine_(renderer_), canvas_(engine_.scenes().Instantiate<ui::Canvas>("Hud")) {
    ui::Widget& root = canvas_.Root();
    auto& bar = root.Add<ui::Panel>("hud/bar");
    bar.SetAnchors({0, 0}, {1, 0});
    bar.SetOffsets({0, 0}, {0, 90});
    for (int index = 0; index < 4; ++index) {
      auto& progress = bar.Add<ui::ProgressBar>("hud/bar" + std::to_string(index));
      progress.Place({0, 0.5f}, {180, 16}, {20 + 200 * static_cast<float>(index), 0});
      progress.approachSeconds = 1.5f;
      auto& label = bar.Add<ui::Text>("hud/label" + std::to_string(index));
      label.Place({0, 0}, {180, 30}, {20 + 200 * static_cast<float>(index), 4});
      label.SetLiteral("Propaganda 12 345");
    }
    for (int index = 0; index < 8; ++index) {
      auto& button = root.Add<ui::Button>("hud/button" + std::to_string(index));
      button.Place({1, 0}, {200, 48}, {-20, 110 + 58 * static_cast<float>(index)});
      button.Label().SetLiteral("Button " + std::to_string(index));
    }
    auto& news = root.Add<ui::ScrollList>("hud/news");
    news.Place({0, 1}, {420, 400}, {20, -20});
    news.Items().spacing = 6;
    for (int index = 0; index < 60; ++index) {
      auto& entry = news.Add<ui::Panel>("hud/news" + std::to_string(index));
      entry.SetSizeDelta({0, 64});
      auto& title = entry.Add<ui::Text>();
      title.Stretch({8, 4, 8, 4});
      title.SetFontSize(16);
      title.SetLiteral("Unrest spreads through the capital as the harvest fails again");
      auto& date = entry.Add<ui::Text>();
      date.Place({1, 1}, {120, 20}, {-8, -4});
      date.SetLiteral("12 May 1991");
    }
    Frame();
  }

  void Frame() {
    engine_.Frame([](InputState& input) { input.OnPointerMoved({300, 500}); });
  }
  ui::Canvas& canvas() { return canvas_; }

 private:
  NullRenderer renderer_;
  DrawnTestEngine engine_;
  ui::Canvas& canvas_;
};

// A frame with nothing changed: routing, animation steps and drawing only.
void BM_SteadyFrame(benchmark::State& state) {
  Hud hud;
  for (auto _ : state) hud.Frame();
}
BENCHMARK(BM_SteadyFrame);

// A frame after something changed: the whole tree is laid out again, texts wrapped anew.
void BM_FrameWithFullLayout(benchmark::State& state) {
  Hud hud;
  for (auto _ : state) {
    hud.canvas().MarkLayoutDirty();
    hud.Frame();
  }
}
BENCHMARK(BM_FrameWithFullLayout);

}  // namespace
}  // namespace manifesto
