// Every screen built from the shipped content with the real fonts at 1280×720, measured once in each
// language for the whole suite: no text overflows its widget in any shipped language, the HUD's
// counters fit their largest values, and switching to Russian changes every translated text shown.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/runtime/screen_text_fit.h"
#include "game/my_game_manager.h"
#include "level/level_manager.h"
#include "platform/clock.h"
#include "platform/engine.h"
#include "platform/localization.h"
#include "platform/scene_manager.h"
#include "ui/canvas.h"
#include "ui/text.h"
#include "ui/text_fit.h"
#include "ui/widget_automation.h"

namespace manifesto {
namespace {

constexpr const char* kContent = MANIFESTO_SOURCE_DIR "/content";

class ScreenTextFitTest : public ::testing::Test {
 protected:
  // The screens are built once for the whole suite: it is the slow part.
  static void SetUpTestSuite() {
    std::string error;
    fit_ = ScreenTextFit::Create(kContent, error).release();
    ASSERT_NE(fit_, nullptr) << error;
    engine_ = &fit_->engine();
    misfits_ = new std::vector<ui::TextMisfit>(fit_->Measure({}));
  }
  static void TearDownTestSuite() {
    delete misfits_;
    delete fit_;
  }

  // Texts whose term reads differently in Russian but that still show the English text.
  static std::vector<std::string> EnglishLeftovers() {
    Localization& localization = engine_->localization();
    std::vector<std::string> leftovers;
    localization.SetCurrentLanguage("en");
    std::vector<std::pair<const ui::Text*, std::string>> english;
    for (ui::Canvas* canvas : engine_->scenes().FindAll<ui::Canvas>()) {
      canvas->LayoutIfNeeded();
      CollectVisibleTexts(canvas->Root(), english);
    }
    localization.SetCurrentLanguage("ru");
    for (const auto& [text, shown] : english) {
      if (text->IsLiteral() || text->Term().empty()) continue;
      const std::string& term = text->Term();
      if (!localization.HasTranslation(term, "ru")) {
        leftovers.push_back(text->Id() + " \"" + shown + "\": no Russian text");
        continue;
      }
      // Names and numbers may read the same in both.
      if (localization.GetTranslation(term, "en") == localization.GetTranslation(term, "ru")) continue;
      if (text->DisplayedText() == shown) leftovers.push_back(text->Id() + " \"" + shown + "\"");
    }
    localization.SetCurrentLanguage("en");
    return leftovers;
  }

  static void CollectVisibleTexts(const ui::Widget& widget, std::vector<std::pair<const ui::Text*, std::string>>& texts) {
    if (!widget.IsVisible()) return;
    if (const auto* text = dynamic_cast<const ui::Text*>(&widget)) texts.emplace_back(text, text->DisplayedText());
    for (const auto& child : widget.Children()) CollectVisibleTexts(*child, texts);
  }

  static void Frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      engine_->input().BeginFrame();
      engine_->RunFrame(Clock::kFixedStep);
    }
  }

  static inline ScreenTextFit* fit_ = nullptr;
  static inline Engine* engine_ = nullptr;
  static inline std::vector<ui::TextMisfit>* misfits_ = nullptr;
};

TEST_F(ScreenTextFitTest, NoTextOverflowsItsWidgetInAnyLanguage) {
  ASSERT_NE(misfits_, nullptr);
  for (const ui::TextMisfit& misfit : *misfits_) ADD_FAILURE() << ui::Describe(misfit);
}

// The top bar's counters with the largest numbers a level reaches: each shows at its full size
// inside its own box, and the followers stay clear of the money.
TEST_F(ScreenTextFitTest, TheLargestHudCountersFitAtFullSizeWithoutOverlapping) {
  ASSERT_NE(engine_, nullptr);
  Engine& engine = *engine_;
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

TEST_F(ScreenTextFitTest, SwitchingToRussianChangesEveryTranslatedText) {
  ASSERT_NE(engine_, nullptr);
  // The screens are left in a level; the menu is loaded after it.
  for (const std::string& leftover : EnglishLeftovers()) ADD_FAILURE() << "level: " << leftover;
  engine_->scenes().LoadScene(kMenuScene);
  Frames(2);
  for (const std::string& leftover : EnglishLeftovers()) ADD_FAILURE() << "menu: " << leftover;
}

}  // namespace
}  // namespace manifesto
