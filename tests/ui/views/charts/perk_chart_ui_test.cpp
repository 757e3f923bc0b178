// The popularity chart of the perk view: shown on the additional tab of Libertarianism and
// Imperialism levels, from the first nation's log until it is completed and the world's after.
#include "ui/views/charts/perk_chart_ui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/line_chart.h"
#include "ui/text.h"
#include "ui/text_fit.h"
#include "ui/widget_automation.h"
#include "ui/views/support/hud_scene.h"

namespace manifesto {
namespace {

// Month ends of 2023 from January, each with `followers` followers.
std::vector<DayLog> MonthEnds(int count, std::int64_t followers) {
  static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<DayLog> logs;
  for (int month = 1; month <= count; ++month) {
    // The month index wraps after twelve and the year moves on: month 13 has index 0 and year 2023
    // + 12 / 12, which is 31 January 2024.
    logs.push_back({{kLengths[(month - 1) % 12], (month - 1) % 12 + 1, 2023 + (month - 1) / 12}, 0, 0, 0, followers});
    // A day in the middle of the month, which the chart leaves out.
    logs.push_back({{15, month % 12 + 1, 2023}, 0, 0, 0, 1});
  }
  return logs;
}

class PerkChartTest : public ::testing::Test {
 protected:
  // The ideology has to be known when the scene is built, so a derived fixture passes it up
  // through this constructor. The default lets the test framework create the base fixture without
  // arguments.
  explicit PerkChartTest(IdeologyType ideology = IdeologyType::Imperialism) : scene_({.ideology = ideology}) {
    LevelManager& level = scene_.level();
    // 1500 of these 3000 people make the world's chart read 50 percent, while the first nation's
    // 250 followers read 25. With twenty months against three as well, a test can tell which log
    // is drawn.
    level.SetTotalAlivePopulation(3000);
    level.SetFirstSelectedNationIndex(static_cast<int>(NationId::US));
    level.LevelState.DayLogs = MonthEnds(20, 1500);
    level.LevelState.FirstCountryDayLogs = MonthEnds(3, 250);
    level.SetFear(0.42f);
    level.SetFake(0.1f);
    // A later visit of the perk view: the first-visit note, which holds the chart back, is gone.
    Write(scene_.engine().preferences(), keys::NewGamePerksFirstEnter, 0);
  }

  // The frame comes last, so that the checks after a call see the HUD and the chart updated for
  // the chosen tab.
  void OpenTab(LevelUI::PerkTab tab) {
    scene_.hud().OpenPerks();
    scene_.hud().SelectPerkTab(tab);
    scene_.Frame();
  }
  // A widget that does not exist counts as not visible, so a false result does not tell an absent
  // widget from a hidden one.
  bool Visible(std::string_view id) {
    const ui::Widget* widget = ui::FindWidget(scene_.engine(), id);
    return widget && widget->IsVisibleInHierarchy();
  }
  // A missing widget gives an empty text, so a comparison fails with a message instead of
  // dereferencing null.
  std::string Shown(std::string_view id) {
    const ui::Widget* widget = ui::FindWidget(scene_.engine(), id);
    return widget ? ui::WidgetText(*widget) : std::string();
  }
  // Needs the chart widget to exist and to be a LineChart, as neither the pointer nor the cast is
  // checked. The tests assert that the chart is shown before they call it.
  ui::LineChart& Chart() {
    return static_cast<ui::LineChart&>(*ui::FindWidget(scene_.engine(), "hud/perkChart/chart"));
  }

  // Must stay declared before chart_: members are initialised in declaration order, and chart_ is
  // instantiated in this scene's engine. Both exist before the constructor's body fills the level.
  HudScene scene_;
  PerkChartUI& chart_ = scene_.engine().scenes().Instantiate<PerkChartUI>();
};

TEST_F(PerkChartTest, TheAdditionalTabShowsTheFirstNationUntilItIsCompletedThenTheWorld) {
  OpenTab(LevelUI::PerkTab::Main);
  EXPECT_FALSE(chart_.IsShown());
  OpenTab(LevelUI::PerkTab::Additional);
  ASSERT_TRUE(chart_.IsShown());
  ASSERT_EQ(Chart().DataSets().size(), 2u);
  EXPECT_EQ(Chart().DataSets()[0].points, (std::vector<Vector2>{{0, 25}, {1, 25}, {2, 25}}));
  // The second set is the opposition, the rest up to 100: 100 - 25 is 75 at the third month, x 2.
  EXPECT_EQ(Chart().DataSets()[1].points.back(), (Vector2{2, 75}));
  // No content is loaded in this fixture, so the texts show their term keys; PerkChartLayoutTest
  // loads the translations.
  EXPECT_EQ(Shown("hud/perkChart/popularity"), "PerksChart/Popularity: 25%");
  EXPECT_EQ(Shown("hud/perkChart/initialCountry"), "PerksChart/InitialCountry: Nations/Nation_US");
  EXPECT_EQ(Shown("hud/perkChart/monthCount"), "PerksChart/MonthCount");
  EXPECT_EQ(static_cast<ui::Text*>(ui::FindWidget(scene_.engine(), "hud/perkChart/legendTwo/text"))->Term(),
            "Imperialism");
  // Fear and delusion are stored as fractions, the fixture's 0.42 and 0.1, and shown as whole
  // percentages.
  EXPECT_EQ(Shown("hud/perkChart/fear"), "PublicFear: 42%");
  EXPECT_EQ(Shown("hud/perkChart/delusion"), "PublicDelusion: 10%");

  scene_.hud().OpenNewsPanel();
  scene_.Frame();
  EXPECT_FALSE(chart_.IsShown()) << "the news list hides the perk view";
  scene_.hud().CloseNewsPanel();
  scene_.Frame();
  EXPECT_FALSE(chart_.IsShown()) << "closing it goes back to the map";

  // The perk view was left closed by the news panel, so the tab has to be opened again after the
  // flag is set for the chart to show the world.
  scene_.level().SetFirstNationIsCompleted(true);
  OpenTab(LevelUI::PerkTab::Additional);
  ASSERT_TRUE(chart_.IsShown());
  EXPECT_EQ(Chart().DataSets()[0].points.size(), 8u) << "the latest eight of twenty months";
  // Eight months sit at x 0 to 7, and 1500 of 3000 people is 50 percent.
  EXPECT_EQ(Chart().DataSets()[0].points.back(), (Vector2{7, 50}));
  EXPECT_FALSE(Visible("hud/perkChart/initialCountry"));
}

TEST_F(PerkChartTest, NoEndedMonthHidesTheChart) {
  // Replacing the whole state empties both day logs, so neither the first nation nor the world has
  // a month end to draw.
  scene_.level().LevelState = {};
  OpenTab(LevelUI::PerkTab::Additional);
  EXPECT_FALSE(chart_.IsShown());
}

TEST_F(PerkChartTest, OnTheFirstVisitTheChartWaitsForTheNoteInItsColumnAndTheTreeStaysClearOfIt) {
  // Undoes the 0 written by the fixture, and has to come before the perk view opens for the note
  // to appear.
  Write(scene_.engine().preferences(), keys::NewGamePerksFirstEnter, 1);
  OpenTab(LevelUI::PerkTab::Additional);
  ASSERT_TRUE(scene_.hud().FirstEnterInfoShown());
  EXPECT_FALSE(chart_.IsShown());
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "hud/perksFirstEnterInfo/close"));
  scene_.Frame();
  ASSERT_TRUE(chart_.IsShown());
  const Rect panel = ui::FindWidget(scene_.engine(), "hud/perkChart")->LayoutRect();
  const Rect tree = ui::FindWidget(scene_.engine(), "hud/perkTree")->LayoutRect();
  // The tree's right edge may touch the panel's left edge but not pass it.
  EXPECT_LE(tree.x + tree.width, panel.x);
}

class LibertarianismPerkChartTest : public PerkChartTest {
 protected:
  LibertarianismPerkChartTest() : PerkChartTest(IdeologyType::Libertarianism) {}
};

TEST_F(LibertarianismPerkChartTest, ASingleMonthStillDrawsALineAndThePublicsMoodIsLeftOut) {
  scene_.level().LevelState.FirstCountryDayLogs = MonthEnds(1, 500);
  OpenTab(LevelUI::PerkTab::Additional);
  ASSERT_TRUE(chart_.IsShown());
  // MonthEnds(1) also logs 15 February with one follower; that day is skipped, leaving one month
  // at 500 followers, or 50 percent. The line then starts from an added point at x 0, with the
  // opposition falling from 100.
  EXPECT_EQ(Chart().DataSets()[0].points, (std::vector<Vector2>{{0, 0}, {1, 50}}));
  EXPECT_EQ(Chart().DataSets()[1].points, (std::vector<Vector2>{{0, 100}, {1, 50}}));
  EXPECT_EQ(static_cast<ui::Text*>(ui::FindWidget(scene_.engine(), "hud/perkChart/legendTwo/text"))->Term(),
            "Libertarianism");
  // The fixture sets a fear of 0.42 here too, so the row is hidden because of the ideology and not
  // for want of a value.
  EXPECT_FALSE(Visible("hud/perkChart/fear"));
}

TEST(PerkChartIdeologyTest, OtherIdeologiesNeverShowIt) {
  HudScene scene({.ideology = IdeologyType::Communism});
  scene.level().LevelState.DayLogs = MonthEnds(3, 10);
  PerkChartUI& chart = scene.engine().scenes().Instantiate<PerkChartUI>();
  scene.hud().OpenPerks();
  scene.hud().SelectPerkTab(LevelUI::PerkTab::Additional);
  scene.Frame();
  EXPECT_FALSE(chart.IsShown());
}

class PerkChartLayoutTest : public ::testing::TestWithParam<Vector2> {};

TEST_P(PerkChartLayoutTest, NoTextOverflowsInAnyLanguage) {
  // Both ideologies are measured because their panels differ: Imperialism has the rows for fear
  // and delusion that Libertarianism leaves out.
  for (IdeologyType ideology : {IdeologyType::Imperialism, IdeologyType::Libertarianism}) {
    HudScene scene({.ideology = ideology, .window = GetParam()});
    Localization& localization = scene.engine().localization();
    ASSERT_TRUE(localization.Load(MANIFESTO_SOURCE_DIR "/content"));
    scene.level().SetTotalAlivePopulation(3000);
    scene.level().SetFirstSelectedNationIndex(static_cast<int>(NationId::US));
    scene.level().LevelState.FirstCountryDayLogs = MonthEnds(12, 999);
    PerkChartUI& chart = scene.engine().scenes().Instantiate<PerkChartUI>();
    scene.hud().OpenPerks();
    scene.hud().SelectPerkTab(LevelUI::PerkTab::Additional);
    for (const LanguageInfo& language : localization.Languages()) {
      ASSERT_TRUE(localization.SetCurrentLanguage(language.code));
      // The chart is filled again after each switch so that its texts are written in the new
      // language, then a frame lays them out before they are measured.
      chart.OpenAndFillPerkChart();
      scene.Frame();
      // A fresh list for each language keeps one language's misfits from being reported again
      // under the next.
      std::vector<ui::TextMisfit> misfits;
      ui::MeasureShownTexts(chart.Root(), {}, misfits);
      for (const ui::TextMisfit& misfit : misfits) ADD_FAILURE() << ui::Describe(misfit);
    }
  }
}

// Both windows have the same 16:9 shape, so the second tests a smaller size and not another layout
// ratio.
INSTANTIATE_TEST_SUITE_P(Windows, PerkChartLayoutTest, ::testing::Values(Vector2{1280, 720}, Vector2{800, 450}));

}  // namespace
}  // namespace manifesto
