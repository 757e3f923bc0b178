// The top bar's counters with the largest numbers a level reaches, measured with the real fonts:
// each shows at its full size inside its own box, and the followers stay clear of the money.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/runtime/screen_text_fit.h"
#include "level/level_manager.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "ui/text.h"
#include "ui/text_fit.h"
#include "ui/widget_automation.h"

namespace manifesto {
namespace {

TEST(HudCountersFitTest, TheLargestNumbersFitAtFullSizeWithoutOverlapping) {
  std::string error;
  const auto fit = ScreenTextFit::Create(MANIFESTO_SOURCE_DIR "/content", error);
  ASSERT_NE(fit, nullptr) << error;
  fit->Measure({});
  Engine& engine = fit->engine();
  LevelManager* level = LevelManager::Instance();
  ASSERT_NE(level, nullptr);
  // The whole world, its fastest growth, and money never spent.
  level->SetFollowers(8'040'000'000);
  level->SetFollowersPerSecond(999'999'999);
  level->SetMoney(9'999'999);
  level->SetMoneyPerSecond(-9'999.99f);
  level->followersChanged.Raise();
  level->moneyChanged.Raise();
  engine.input().BeginFrame();
  engine.RunFrame(Clock::kFixedStep);

  const char* counters[] = {"hud/followers/value", "hud/followers/rate", "hud/money/value", "hud/money/rate"};
  for (const char* id : counters) {
    const auto* text = dynamic_cast<const ui::Text*>(ui::FindWidget(engine, id));
    ASSERT_NE(text, nullptr) << id;
    EXPECT_FALSE(text->Overflows()) << id << " \"" << text->DisplayedText() << "\"";
    EXPECT_EQ(text->ShownFontSize(), text->FontSize()) << id << " \"" << text->DisplayedText() << "\" is shrunk";
  }
  const Rect followers = ui::FindWidget(engine, "hud/followers")->LayoutRect();
  const Rect moneyIcon = ui::FindWidget(engine, "hud/money/icon")->LayoutRect();
  const Rect bars = ui::FindWidget(engine, "hud/bars")->LayoutRect();
  EXPECT_LT(followers.x + followers.width, moneyIcon.x);
  EXPECT_LT(bars.x + bars.width, followers.x);
}

}  // namespace
}  // namespace manifesto
