// The level's HUD: statistic texts and their formats, the news list's cycle, the nation panel,
// the map and perk views, the speed buttons, the ideologies' labels, a layout that fits, and the
// keyboard beside the popups: held back under them, Escape closing the top panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "perks/named_perks.h"
#include "perks/perk_purchase_result.h"
#include "platform/support/log_capture.h"
#include "ui/button.h"
#include "ui/progress_bar.h"
#include "ui/text.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/hud/news_slot_ui.h"
#include "ui/views/hud/news_ticker.h"
#include "ui/views/popups/perk_tree_view.h"
#include "ui/views/hud/progress_bar_ui.h"
#include "ui/views/hud/war_status.h"
#include "ui/widget_automation.h"
#include "ui/views/support/hud_scene.h"
#include "ui/views/support/popup_scene.h"
#include "ui/views/support/shown_texts_fit.h"

namespace manifesto {
namespace {

// The no-break space expected between thousands in follower counts, follower rates and the purse.
// It keeps a number from being split over two lines. The money rate is the exception: it groups
// with a comma, as in "1,234.50".
const std::string kGroup = "\u00A0";

// Finds a widget by its id, and fails the running test if there is none. A fatal assertion cannot
// be used in a function that returns a reference, so a shared empty widget is returned instead and
// the test runs on to its other checks. Tests that expect a widget not to exist must call
// ui::FindWidget themselves.
ui::Widget& Widget(HudScene& scene, std::string_view id) {
  ui::Widget* widget = ui::FindWidget(scene.engine(), id);
  EXPECT_NE(widget, nullptr) << id;
  static ui::Widget missing;
  return widget ? *widget : missing;
}

std::string Shown(HudScene& scene, std::string_view id) { return ui::WidgetText(Widget(scene, id)); }

// A widget under a hidden parent counts as hidden. An unknown id is a failure here, so expecting
// false says that the widget exists and is hidden, which is a stronger claim than its being
// absent.
bool Visible(HudScene& scene, std::string_view id) { return Widget(scene, id).IsVisibleInHierarchy(); }

// GoogleTest builds a new fixture for each test, so speeds, preferences and news set in one test
// do not reach the next.
class LevelUITest : public ::testing::Test {
 protected:
  HudScene scene_;
};

TEST_F(LevelUITest, InitShowsTheLevelsValues) {
  // No localization is loaded in this fixture, so a translated text reads as its own term. The
  // tests can therefore compare terms without depending on any language.
  EXPECT_EQ(Shown(scene_, "hud/ticker/idle"), "Hud/NoNews") << "the ticker says why it is empty";
  EXPECT_TRUE(scene_.hud().isInitialized);
  EXPECT_EQ(Shown(scene_, "hud/ideologyName"), "The Movement");
  EXPECT_EQ(Shown(scene_, "hud/money/value"), "200");
  EXPECT_EQ(Shown(scene_, "hud/followers/rate"), "+0");
  EXPECT_EQ(Shown(scene_, "hud/date/day"), "1");
  // Without texts loaded the month shows its term.
  EXPECT_EQ(Shown(scene_, "hud/date/month"), "jan");
  EXPECT_EQ(Shown(scene_, "hud/date/year"), "2023");
  EXPECT_FALSE(Visible(scene_, "hud/perkView"));
  EXPECT_FALSE(Visible(scene_, "hud/nationPanel"));
}

TEST_F(LevelUITest, TheDateFollowsTheCalendarsDays) {
  TimeManager& calendar = *TimeManager::Instance();
  // Day, month and year come first, so this is 5 June 2024. The event is raised by hand after the
  // change, for the HUD to read the date again.
  calendar.Init(5, 6, 2024, 100, 200);
  calendar.OnDayChanges.Raise();
  EXPECT_EQ(Shown(scene_, "hud/date/day"), "5");
  EXPECT_EQ(Shown(scene_, "hud/date/month"), "jun");
  EXPECT_EQ(Shown(scene_, "hud/date/year"), "2024");
}

TEST_F(LevelUITest, FollowersAndMoneyFollowTheirEventsInTheirFormats) {
  struct Case {
    std::int64_t followers;
    int rate;
    float money;
    float moneyRate;
    std::string followersText, rateText, moneyText, moneyRateText;
  };
  // Whole money is cut, not rounded: 1999.99 reads as 1 999 and 0.4 as 0. The follower rate
  // carries a sign even at zero, "+0", while a money rate that is not negative has none and keeps
  // two decimals.
  const Case cases[] = {
      {1234567, 0, 1999.99f, 0.65f, "1" + kGroup + "234" + kGroup + "567", "+0", "1" + kGroup + "999", "0.65"},
      {0, -1500, 0.4f, -1.5f, "0", "-1" + kGroup + "500", "0", "-1.50"},
      {999, 42, 123456.7f, 1234.5f, "999", "+42", "123" + kGroup + "456", "1,234.50"},
  };
  LevelManager& level = scene_.level();
  for (const Case& c : cases) {
    level.SetFollowers(c.followers);
    level.SetFollowersPerSecond(c.rate);
    level.SetMoney(c.money);
    level.SetMoneyPerSecond(c.moneyRate);
    // The events carry no values, so all the setters run before them. A handler that reads the
    // level then finds the new numbers.
    level.followersChanged.Raise();
    level.moneyChanged.Raise();
    EXPECT_EQ(Shown(scene_, "hud/followers/value"), c.followersText);
    EXPECT_EQ(Shown(scene_, "hud/followers/rate"), c.rateText);
    EXPECT_EQ(Shown(scene_, "hud/money/value"), c.moneyText);
    EXPECT_EQ(Shown(scene_, "hud/money/rate"), c.moneyRateText);
    // A shrinking movement or purse reads at a glance.
    const auto rateColor = [this](std::string_view id) { return static_cast<ui::Text&>(Widget(scene_, id)).color; };
    // Only a rate below zero takes the falling colour. The first case has a follower rate of
    // exactly 0 and must keep the normal one.
    EXPECT_EQ(rateColor("hud/followers/rate"), c.rate < 0 ? hud_style::kFallingRate : hud_style::kRate);
    EXPECT_EQ(rateColor("hud/money/rate"), c.moneyRate < 0 ? hud_style::kFallingRate : hud_style::kRate);
  }
}

TEST_F(LevelUITest, TheNewsListKeepsTheLatestThirtyNewestFirst) {
  // One news more than the list holds, so that the last one has to take over an entry that is in
  // use.
  for (int day = 1; day <= 31; ++day) scene_.ReleaseNews(day);
  const auto items = scene_.hud().NewsListItems().Children();
  ASSERT_EQ(items.size(), 30u);
  // The 31st news reused the entry of the 1st and went to the top.
  EXPECT_EQ(items.front().get(), scene_.hud().NewsSlots()[0]);
  EXPECT_EQ(ui::WidgetText(static_cast<NewsSlotUI&>(*items.front()).dayText()), "31");
  // Day 1 was overwritten by day 31, which leaves day 2 as the oldest entry, at the bottom.
  EXPECT_EQ(ui::WidgetText(static_cast<NewsSlotUI&>(*items.back()).dayText()), "2");
  // The index names the slot the next news will take and wraps at 30: after 30 news it is back at
  // 0, and the 31st moves it to 1.
  EXPECT_EQ(scene_.hud().newsSlotIndex, 1);
  EXPECT_EQ(ui::WidgetText(static_cast<NewsSlotUI&>(*items.front()).monthText()), "mar");
}

// The second argument is the news id. A rejected news must not use up a slot either, so the index
// is checked along with the list.
TEST_F(LevelUITest, ANegativeNewsIdIsNotListed) {
  scene_.ReleaseNews(1, -3);
  EXPECT_TRUE(scene_.hud().NewsListItems().Children().empty());
  EXPECT_EQ(scene_.hud().newsSlotIndex, 0);
}

TEST_F(LevelUITest, TheTickerRestartsWithEachNewsAndShowsItsText) {
  scene_.ReleaseNews(1);
  // The description has no text, so the news reads by its id.
  EXPECT_EQ(Shown(scene_, "hud/ticker/text"), "News/News_7");
  auto& ticker = static_cast<NewsTicker&>(Widget(scene_, "hud/ticker"));
  // IsVisible is asked of the line itself here, not of its whole hierarchy: the ticker stays on
  // screen and only swaps its idle line for the news.
  EXPECT_FALSE(ticker.idleText().IsVisible()) << "the still line leaves the panel to the news";
  // Sixty frames stand for one second of game time, which the offset below is measured against.
  for (int frame = 0; frame < 60; ++frame) scene_.Frame();
  // The text crosses the panel exactly once in the pass, whatever its length (at 1280×720 a
  // reference pixel is a window pixel).
  const float travel = ticker.Travel();
  // The way is longer than the panel, since the text has to pass it completely, and the upper
  // bound keeps a short text from trailing a long empty stretch behind it.
  EXPECT_GT(travel, ticker.LayoutRect().width);
  EXPECT_LT(travel, 3 * ticker.LayoutRect().width);
  // The offset is negative because the text moves left. At constant speed one second covers the
  // whole way divided by the duration, and the tolerance is one hundredth of the way.
  EXPECT_NEAR(ticker.Offset(), -travel / NewsTicker::kMovingDuration, travel / 100) << "a second of the pass";
  // Thirteen more seconds make fourteen in all, enough for the pass to end. The offset must then
  // rest exactly at the end of the way and not run past it.
  for (int frame = 0; frame < 13 * 60; ++frame) scene_.Frame();
  EXPECT_FALSE(ticker.IsMoving());
  EXPECT_EQ(ticker.Offset(), -travel);
  // Between two news the panel is not left empty.
  EXPECT_TRUE(ticker.idleText().IsVisible());
  EXPECT_EQ(ticker.idleText().Term(), "Hud/TickerIdle");
  scene_.ReleaseNews(2);
  // No frame runs between the release and this check: the restart happens in the event itself, so
  // the old end position is never drawn with the new text.
  EXPECT_EQ(ticker.Offset(), 0);
  EXPECT_TRUE(ticker.IsMoving());
  EXPECT_FALSE(Widget(scene_, "hud/newsPanel/empty").IsVisible()) << "the list is no longer empty";
}

// Filler news have no description of their own, and no nation or perk to name.
TEST_F(LevelUITest, AnUnknownNewsReadsByItsIdInTheListAndTheTicker) {
  scene_.engine().localization().Load(MANIFESTO_SOURCE_DIR "/content");
  // The news points at this category and the HUD is handed a pointer to the news. Both are locals
  // of the test body, so they outlive every frame run below.
  NewsCategory unknown;
  unknown.category = NewsCategory::Category::Unknown;
  NewsItem news;
  news.id = 13;
  news.category = &unknown;
  ReleasedNewsEntry entry;
  entry.newsId = news.id;
  // Minus one stands for no nation, and likewise for no perk, so the text has no name to fill in.
  entry.nationId = -1;
  entry.perkId = -1;
  entry.day = 4;
  entry.month = 2;
  entry.year = 2023;
  // The capture starts after the content is loaded and before the news is raised, so the warnings
  // it collects belong to showing this news.
  LogCapture log;
  scene_.level().newsAdded.Raise(entry, &news);
  // The list is opened and a frame run so that its texts are really shown. A missing translation
  // there would otherwise go unnoticed by the log check at the end.
  scene_.hud().OpenNewsPanel();
  scene_.Frame();
  // The expected wording is taken from the loaded content, so an edited translation does not break
  // the test. The empty list of warnings is what guards against a term that has no translation.
  const std::string text = scene_.engine().localization().GetTranslation("News/News_13");
  EXPECT_EQ(Shown(scene_, "hud/ticker/text"), text);
  EXPECT_EQ(ui::WidgetText(scene_.hud().NewsSlots()[0]->titleTerm()), text);
  EXPECT_EQ(log.Lines(LogLevel::Warning), std::vector<std::string>{}) << "every text shown has a translation";
}

TEST_F(LevelUITest, TappingTheShownNationClosesItsPanelAndAnotherSwitches) {
  LevelUI& hud = scene_.hud();
  // The same call opens, switches and closes, depending on what is selected. From nothing, nation
  // 0 opens the panel; nation 2 then replaces it without a close between; nation 2 again closes
  // it; and null closes whatever is shown.
  hud.ShowNationInfoPanel(&scene_.nation(0));
  EXPECT_TRUE(Visible(scene_, "hud/nationPanel"));
  // The bars and the nation panel take turns: whenever one is visible the other must be hidden.
  EXPECT_FALSE(Visible(scene_, "hud/bars"));
  EXPECT_EQ(Shown(scene_, "hud/nationPanel/etatism"), "Strong");
  EXPECT_EQ(Shown(scene_, "hud/nationPanel/economic"), "Developed");
  // Each language stands on its own line, with the comma left at the end of the line before.
  EXPECT_EQ(Shown(scene_, "hud/nationPanel/languages"), "English,\nFrench");
  hud.ShowNationInfoPanel(&scene_.nation(2));
  EXPECT_EQ(hud.selectedNation, &scene_.nation(2));
  EXPECT_EQ(Shown(scene_, "hud/nationPanel/etatism"), "Low");
  EXPECT_EQ(Shown(scene_, "hud/nationPanel/economic"), "Developing");
  hud.ShowNationInfoPanel(&scene_.nation(2));
  EXPECT_FALSE(Visible(scene_, "hud/nationPanel"));
  EXPECT_TRUE(Visible(scene_, "hud/bars"));
  hud.ShowNationInfoPanel(&scene_.nation(1));
  hud.ShowNationInfoPanel(nullptr);
  EXPECT_EQ(hud.selectedNation, nullptr);
  EXPECT_FALSE(Visible(scene_, "hud/nationPanel"));
}

TEST_F(LevelUITest, TapsOnTheMapOpenSwitchAndCloseTheNationPanel) {
  scene_.level().Speed().SetRunning(true);
  scene_.Tap(HudScene::CenterOf(0));
  EXPECT_EQ(scene_.hud().selectedNation, &scene_.nation(0));
  scene_.Tap(HudScene::CenterOf(1));
  EXPECT_EQ(scene_.hud().selectedNation, &scene_.nation(1));
  scene_.Tap(HudScene::CenterOf(1));
  EXPECT_EQ(scene_.hud().selectedNation, nullptr);
  scene_.Tap(HudScene::CenterOf(2));
  // A point that lies over none of the nations. Nation 2 is opened just before, so that there is a
  // panel for this tap to close.
  scene_.Tap({40, 360});
  EXPECT_EQ(scene_.hud().selectedNation, nullptr) << "a tap on no nation closes the panel";
  scene_.hud().OpenPerks();
  // The same point selected nation 0 at the start of the test, so a selection that stays empty
  // here is due to the open perk view and not to a tap that missed.
  scene_.Tap(HudScene::CenterOf(0));
  EXPECT_EQ(scene_.hud().selectedNation, nullptr) << "nations cannot be chosen under the perk tree";
}

TEST_F(LevelUITest, TheNationPanelBarsShowFollowersBesideTheDead) {
  Nation& nation = scene_.nation(0);
  // 900 followers and 300 dead add up to 1200, more than the 1000 that the share is taken from.
  // The two bars would overlap if the followers' bar did not give way to the dead.
  nation.nationData.followers = 900;
  nation.nationData.followersDead = 300;
  scene_.hud().ShowNationInfoPanel(&nation);
  // Taken from DeadsCount and not from the 300 set above, so the test compares the bar with the
  // nation's own total of the dead.
  const float dead = static_cast<float>(nation.DeadsCount()) / 1000;
  auto& deads = static_cast<ProgressBarUI&>(Widget(scene_, "hud/nationPanel/deadsBar"));
  auto& population = static_cast<ProgressBarUI&>(Widget(scene_, "hud/nationPanel/populationBar"));
  EXPECT_FLOAT_EQ(deads.Bar().Value(), dead);
  // The two bars share one length, so together they may fill at most 1. The small margin allows
  // for float rounding in the subtraction.
  EXPECT_LE(population.Bar().Value(), 1 - dead + 1e-6f);
}

TEST_F(LevelUITest, PerksAndMapSwitchViewsAndLockNationSelection) {
  // P opens the perks and M returns to the map, while Tab does either, depending on the view that
  // is open. Each way in must lock the choice of nations and each way out must release it, or the
  // map would stay dead to taps.
  scene_.Press(Key::P);
  EXPECT_TRUE(scene_.hud().PerksOpen());
  EXPECT_TRUE(Visible(scene_, "hud/perkView"));
  EXPECT_TRUE(Visible(scene_, "hud/mapButton"));
  EXPECT_FALSE(Visible(scene_, "hud/perksButton"));
  EXPECT_FALSE(Visible(scene_, "hud/ticker")) << "the classic ideologies show their tabs instead";
  EXPECT_TRUE(scene_.level().NationSelectingLocked());
  EXPECT_EQ(Shown(scene_, "hud/perkTabs/additional"), "CLASS STRUGGLE");
  scene_.Press(Key::M);
  EXPECT_FALSE(scene_.hud().PerksOpen());
  EXPECT_FALSE(scene_.level().NationSelectingLocked());
  EXPECT_TRUE(Visible(scene_, "hud/ticker"));
  scene_.Press(Key::Tab);
  EXPECT_TRUE(scene_.hud().PerksOpen());
  scene_.Press(Key::Tab);
  EXPECT_FALSE(scene_.hud().PerksOpen());
}

TEST_F(LevelUITest, TheTabThatIsOnCannotBePressedAgain) {
  scene_.hud().OpenPerks();
  scene_.Frame();
  // The active tab refuses input and the others accept it, so switching has to move the lock from
  // one tab to the other.
  EXPECT_FALSE(Widget(scene_, "hud/perkTabs/main").IsInteractable());
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "hud/perkTabs/additional"));
  scene_.Frame();
  EXPECT_EQ(scene_.hud().ActivePerkTab(), LevelUI::PerkTab::Additional);
  EXPECT_TRUE(Widget(scene_, "hud/perkTabs/main").IsInteractable());
  EXPECT_FALSE(Widget(scene_, "hud/perkTabs/additional").IsInteractable());
  EXPECT_FALSE(Visible(scene_, "hud/perkTabs/war")) << "no war tab before the military operation is bought";
}

TEST_F(LevelUITest, TheFirstVisitToThePerksExplainsThemOnce) {
  scene_.hud().OpenPerks();
  EXPECT_TRUE(Visible(scene_, "hud/perksFirstEnterInfo"));
  // Zero marks the note as seen. It is written when the note is shown, not when it is closed, so
  // leaving the perks without closing it still counts as the one visit.
  EXPECT_EQ(ReadInt(scene_.engine().preferences(), keys::NewGamePerksFirstEnter), 0);
  scene_.hud().OpenMap();
  // The note is hidden by hand. If it were left visible, the last check could not tell a note
  // shown a second time from one that was never closed.
  Widget(scene_, "hud/perksFirstEnterInfo").SetVisible(false);
  scene_.hud().OpenPerks();
  EXPECT_FALSE(Visible(scene_, "hud/perksFirstEnterInfo"));
}

TEST(LevelUIFirstVisitTest, TheNoteIsAnOpaqueCardBesideTheTreeNotOverIt) {
  // The fixture's scene is not used here because this test needs slots in the tree, which perkTree
  // asks for.
  HudScene scene({.window = {1280, 720}, .perkTree = true});
  scene.hud().OpenPerks();
  scene.Frame();
  const auto& note = static_cast<const ui::Panel&>(Widget(scene, "hud/perksFirstEnterInfo"));
  auto& tree = static_cast<PerkTreeView&>(Widget(scene, "hud/perkTree"));
  ASSERT_TRUE(note.IsVisibleInHierarchy());
  EXPECT_EQ(note.fill.a, 1) << "the tree must not show through";
  const Rect noteRect = note.LayoutRect();
  // A copy of the tree's place while the note is open. The layout changes once the note is closed,
  // and the last check compares the two widths.
  const Rect narrow = tree.LayoutRect();
  // The right edge of the tree must not pass the left edge of the note, which places the tree to
  // the left of it.
  EXPECT_LE(narrow.x + narrow.width, noteRect.x);
  for (const PerkSlot* slot : tree.Slots()) EXPECT_FALSE(noteRect.Contains(tree.ScreenPosition(*slot)));
  ASSERT_TRUE(ui::ClickWidget(scene.engine(), "hud/perksFirstEnterInfo/close"));
  scene.Frame();
  EXPECT_FALSE(note.IsVisibleInHierarchy());
  EXPECT_GT(tree.LayoutRect().width, narrow.width) << "the tree takes the room back";
}

TEST(LevelUIStartPromptTest, TheHudAsksForTheFirstNationUntilItIsChosen) {
  struct Case {
    IdeologyType ideology;
    bool tutorialDone;
    const char* term;
  };
  // A null term means that no prompt is expected. With Communism the prompt's text depends on
  // whether the tutorial has been done.
  const Case cases[] = {
      {IdeologyType::Communism, true, "Hud/StartPrompt"},
      {IdeologyType::Communism, false, "Hud/StartPromptTutorial"},
      {IdeologyType::Militarism, true, nullptr},
  };
  for (const Case& c : cases) {
    // The trace needs a real string, so the case without a term is named by its ideology.
    SCOPED_TRACE(c.term ? c.term : "Militarism");
    HudScene scene({c.ideology});
    if (!c.tutorialDone) {
      // The preference is written first and the level loaded again after it, so that the new HUD
      // starts with the tutorial not yet done. Nothing found in the first HUD is kept across the
      // reload.
      Write(scene.engine().preferences(), keys::Tutorial, 0);
      scene.engine().scenes().LoadScene(kLevelScene);
      scene.Frame();
      scene.Frame();
    }
    if (!c.term) {
      EXPECT_FALSE(Visible(scene, "hud/startPrompt")) << "Militarism starts from its own nation";
      continue;
    }
    EXPECT_TRUE(Visible(scene, "hud/startPrompt"));
    EXPECT_EQ(Shown(scene, "hud/startPrompt/text"), c.term);
    scene.hud().OpenPerks();
    scene.Frame();
    EXPECT_FALSE(Visible(scene, "hud/startPrompt")) << "it speaks of the map";
    scene.hud().OpenMap();
    scene.Frame();
    // Returning to the map comes first, because a tap on a nation selects nothing while the perks
    // are open. The tap on nation 1 answers the prompt, after which the level agrees to resume.
    scene.Tap(HudScene::CenterOf(1));
    scene.Frame();
    EXPECT_TRUE(scene.level().ResumeGame());
    EXPECT_FALSE(Visible(scene, "hud/startPrompt"));
  }
}

TEST_F(LevelUITest, TheNewsPanelHidesTheHudAndClosingReturnsToTheMap) {
  // The perks are opened first so that the news panel has a view to cover. Closing the news must
  // lead to the map and not back to the perks.
  scene_.hud().OpenPerks();
  scene_.hud().OpenNewsPanel();
  EXPECT_TRUE(Visible(scene_, "hud/newsPanel"));
  EXPECT_FALSE(Visible(scene_, "hud/mainPanel"));
  EXPECT_FALSE(Visible(scene_, "hud/perkView"));
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "hud/newsPanel/close"));
  scene_.Frame();
  EXPECT_FALSE(Visible(scene_, "hud/newsPanel"));
  EXPECT_TRUE(Visible(scene_, "hud/mainPanel"));
  EXPECT_FALSE(scene_.hud().PerksOpen());
}

TEST_F(LevelUITest, SpeedButtonsSetBothSpeedsTheTimeScaleAndTheirLooks) {
  struct Case {
    Key key;
    const char* button;
    GameSpeedState speed;
    float timeScale;
    bool pauseEnabled, playEnabled, fastEnabled;
  };
  // The order matters, because the button of the current speed cannot be pressed. The game starts
  // as Played, so the steps go to Paused, Fast and back to Played, and each one presses a button
  // that is enabled. Ending on Played also gives the second round, by keys, the same start.
  const Case cases[] = {
      {Key::Digit1, "hud/pauseButton", GameSpeedState::Paused, 0, false, true, true},
      {Key::Digit3, "hud/fastButton", GameSpeedState::Fast, 2, true, true, false},
      {Key::Digit2, "hud/playButton", GameSpeedState::Played, 1, true, false, true},
  };
  for (const bool byKey : {false, true}) {
    for (const Case& c : cases) {
      if (byKey) {
        scene_.Press(c.key);
      } else {
        ASSERT_TRUE(ui::ClickWidget(scene_.engine(), c.button)) << c.button;
        scene_.Frame();
      }
      // The selected speed is the player's choice and the current one is what the game runs at.
      // They agree here because no popup holds the game.
      EXPECT_EQ(scene_.level().CurrentGameSpeed(), c.speed) << c.button;
      EXPECT_EQ(scene_.level().SelectedGameSpeed(), c.speed) << c.button;
      EXPECT_EQ(scene_.engine().clock().TimeScale(), c.timeScale) << c.button;
      EXPECT_EQ(Widget(scene_, "hud/pauseButton").IsInteractable(), c.pauseEnabled) << c.button;
      EXPECT_EQ(Widget(scene_, "hud/playButton").IsInteractable(), c.playEnabled) << c.button;
      EXPECT_EQ(Widget(scene_, "hud/fastButton").IsInteractable(), c.fastEnabled) << c.button;
    }
  }
}

// The second press must bring back Played, so the key works as a switch and not just as a way to
// pause.
TEST_F(LevelUITest, SpaceTogglesThePause) {
  scene_.Press(Key::Space);
  EXPECT_EQ(scene_.level().SelectedGameSpeed(), GameSpeedState::Paused);
  scene_.Press(Key::Space);
  EXPECT_EQ(scene_.level().SelectedGameSpeed(), GameSpeedState::Played);
}

TEST_F(LevelUITest, TappingTheReactionBarShowsItsShareOnceAtATime) {
  scene_.level().SetMaxReaction(200);
  // 91.35 of 200 is 45.675 percent, which is shown rounded to two decimals as 45.68. The later
  // value of 10 would be 5 percent, so a second tap that was not ignored would change the text.
  scene_.level().SetReaction(91.35f);
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "hud/reactionBar/bar"));
  scene_.Frame();
  EXPECT_EQ(Shown(scene_, "hud/reactionBar/value"), "45.68%");
  scene_.level().SetReaction(10);
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "hud/reactionBar/bar"));
  scene_.Frame();
  EXPECT_EQ(Shown(scene_, "hud/reactionBar/value"), "45.68%") << "the second tap is ignored while the first shows";
  // Four seconds are enough for the badge to hide again by itself.
  for (int frame = 0; frame < 4 * 60; ++frame) scene_.Frame();
  EXPECT_FALSE(Visible(scene_, "hud/reactionBar/valueBadge"));
}

TEST_F(LevelUITest, ADestroyedHudLeavesNoSubscriptionBehind) {
  // Checked first, so that finding no subscribers after the HUD is gone proves something.
  ASSERT_TRUE(scene_.level().followersChanged.HasSubscribers());
  scene_.hud().Destroy();
  // The subscriptions are looked at only after a frame has passed since Destroy, and the HUD is
  // not touched again from here on.
  scene_.Frame();
  EXPECT_FALSE(scene_.level().followersChanged.HasSubscribers());
  EXPECT_FALSE(scene_.level().newsAdded.HasSubscribers());
  // Under the sanitizers a call into the destroyed HUD would fail here.
  scene_.ReleaseNews(1);
  scene_.level().OnHighlightMap.Raise(true);
}

TEST(WarStatusTest, MilitaryPowerPicksTheNationToCompareWith) {
  // The cases sit on both sides of each limit. A band includes its upper end: 20 still gives
  // Nation_KZ and 21 already Nation_ME. Above 50 there are no further bands, so 500 gives the same
  // as 51.
  const std::pair<int, std::string_view> cases[] = {
      {0, ""}, {10, ""}, {11, "Nations/Nation_KZ"}, {20, "Nations/Nation_KZ"}, {21, "Nations/Nation_ME"},
      {30, "Nations/Nation_ME"}, {31, "Nations/Nation_TU"}, {40, "Nations/Nation_TU"}, {41, "Nations/Nation_RU"},
      {50, "Nations/Nation_RU"}, {51, "Nations/Nation_CH"}, {500, "Nations/Nation_CH"}, {-5, ""},
  };
  for (const auto& [power, term] : cases) EXPECT_EQ(WarStatusNationTerm(power), term) << power;
}

TEST(LevelUIIdeologyTest, ImperialismWritesItsWarTexts) {
  HudScene scene({IdeologyType::Imperialism});
  // 10 and 11 lie on the two sides of the first limit, so the status has to change from the weak
  // text to the strong one between the two events.
  scene.level().SetMilitaryPower(10);
  scene.level().OnImperialSpecialValuesChanged.Raise();
  EXPECT_EQ(Shown(scene, "hud/militaryPower"), "MilitaryPower: 10");
  EXPECT_EQ(Shown(scene, "hud/warStatus"), "WarStatusWeak");
  scene.level().SetMilitaryPower(11);
  scene.level().OnImperialSpecialValuesChanged.Raise();
  // The nation is a parameter, so that each language can write the form of its name it needs.
  const auto* status = dynamic_cast<const ui::Text*>(&Widget(scene, "hud/warStatus"));
  // The dynamic cast gives null if the widget is not a text, and the fatal check stops the test
  // before the pointer is used.
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->Term(), "WarStatusStrong");
  ASSERT_EQ(status->Parameters().size(), 1u);
  EXPECT_EQ(status->Parameters()[0].name, "NATION");
  // The parameter holds the nation's term and not a finished name, so it is still to be translated
  // when the text is shown.
  EXPECT_EQ(status->Parameters()[0].term, "Nations/Nation_KZ");
  EXPECT_EQ(Shown(scene, "hud/militaryOperationPrice"), "20$");
  // Asked through FindWidget because the widget must not exist at all, which the Widget helper
  // would report as a failure.
  EXPECT_EQ(ui::FindWidget(scene.engine(), "hud/resistance"), nullptr);
}

TEST(LevelUIIdeologyTest, ImperialismShowsItsWarOperationsOnceBought) {
  HudScene scene({.ideology = IdeologyType::Imperialism,
                  .window = {1280, 720},
                  .perkTree = true,
                  .perkIds = {kMilitaryOperationPerk, kStateCoupPerk, 1003}});
  LevelManager& level = scene.level();
  EXPECT_FALSE(Visible(scene, "hud/warPanel"));
  PerkSlot& military = *level.GetPerkSlot(kMilitaryOperationPerk);
  // The slot is made accessible by hand and the purse filled, so that the purchase succeeds
  // without any other perk being bought first.
  military.SetState(PerkSlot::State::Accessible);
  level.SetMoney(1000);
  ASSERT_TRUE(level.PurchasePerk(military).ok);
  // Set after the purchase, so that its cost plays no part. Exactly the price must be enough, and
  // one less, further down, must not be.
  level.SetMoney(level.MilitaryOperationPrice());
  scene.Frame();
  EXPECT_TRUE(Visible(scene, "hud/warPanel"));
  EXPECT_TRUE(Visible(scene, "hud/militaryOperationButton"));
  EXPECT_FALSE(Visible(scene, "hud/stateCoupButton"));
  EXPECT_TRUE(Widget(scene, "hud/militaryOperationButton").IsInteractable());
  // The argument reads the other way round from the event's name: false is what locks the button,
  // even though the money is sufficient.
  level.OnMilitaryOperationPerkDisabled.Raise(false);
  scene.Frame();
  EXPECT_FALSE(Widget(scene, "hud/militaryOperationButton").IsInteractable());
  // Raised with true before the money drops, so that the missing coin is the reason for the locked
  // button and not the event above.
  level.OnMilitaryOperationPerkDisabled.Raise(true);
  level.SetMoney(level.MilitaryOperationPrice() - 1);
  scene.Frame();
  EXPECT_FALSE(Widget(scene, "hud/militaryOperationButton").IsInteractable());

  scene.hud().OpenPerks();
  EXPECT_TRUE(Visible(scene, "hud/perkTabs/war")) << "the military operation opens the war tab";
  scene.Frame();
  ASSERT_TRUE(ui::ClickWidget(scene.engine(), "hud/perkTabs/war"));
  scene.Frame();
  EXPECT_EQ(scene.hud().ActivePerkTab(), LevelUI::PerkTab::War);
  EXPECT_TRUE(Visible(scene, "hud/warTexts"));
}

TEST(LevelUIIdeologyTest, EachIdeologyNamesItsBars) {
  struct Case {
    IdeologyType ideology;
    std::string community, reaction;
    bool resistance, warPanel;
  };
  // The two flags say whether a widget is built at all, not whether it is visible. Imperialism has
  // its war panel from the start, though it stays hidden until the operation is bought. Resistance
  // belongs to Militarism alone.
  const Case cases[] = {
      {IdeologyType::Communism, "Community", "Reaction", false, false},
      {IdeologyType::Capitalism, "Income", "Depression", false, false},
      {IdeologyType::Pacifism, "Community", "Extermination", false, false},
      {IdeologyType::Militarism, "Community", "Discontent", true, false},
      {IdeologyType::Imperialism, "Community", "Reaction", false, true},
  };
  for (const Case& c : cases) {
    HudScene scene({c.ideology});
    EXPECT_EQ(Shown(scene, "hud/communityBar/label"), c.community);
    EXPECT_EQ(Shown(scene, "hud/reactionBar/label"), c.reaction);
    EXPECT_EQ(ui::FindWidget(scene.engine(), "hud/resistance") != nullptr, c.resistance);
    EXPECT_EQ(ui::FindWidget(scene.engine(), "hud/warPanel") != nullptr, c.warPanel);
  }
}

TEST(LevelUIIdeologyTest, MilitarismCanCrushResistanceOnlyWithTheMoney) {
  HudScene scene({IdeologyType::Militarism});
  scene.level().SetResistancePrice(40);
  scene.level().resistancePerkPriceChanged.Raise();
  EXPECT_EQ(Shown(scene, "hud/resistancePrice"), "40$");
  // One below the price and then exactly the price: the limit itself is enough. The test raises no
  // money event here, and a single frame has to bring the button up to date.
  scene.level().SetMoney(39);
  scene.Frame();
  EXPECT_FALSE(Widget(scene, "hud/resistanceButton").IsInteractable());
  scene.level().SetMoney(40);
  scene.Frame();
  EXPECT_TRUE(Widget(scene, "hud/resistanceButton").IsInteractable());
  // The same button opens the panel on the first click and closes it on the second.
  for (const bool shown : {true, false}) {
    ASSERT_TRUE(ui::ClickWidget(scene.engine(), "hud/sendArmyInfoButton"));
    scene.Frame();
    EXPECT_EQ(Visible(scene, "hud/sendArmyInfoPanel"), shown);
  }
}

// The HUD with the perk tree open and the first visit's note already closed, so that the tests can
// reach the slots at their final places.
class PerkTreeTest : public ::testing::Test {
 protected:
  PerkTreeTest() {
    scene_.hud().OpenPerks();
    scene_.Frame();
    // The first visit's explanation covers the tree until it is closed.
    EXPECT_TRUE(ui::ClickWidget(scene_.engine(), "hud/perksFirstEnterInfo/close"));
    scene_.Frame();
  }

  PerkTreeView& tree() { return static_cast<PerkTreeView&>(Widget(scene_, "hud/perkTree")); }
  void TapSlot(const PerkSlot& slot) {
    const Vector2 at = tree().ScreenPosition(slot);
    scene_.Frame([at](InputState& input) { input.OnPointerPressed(at); });
    scene_.Frame([at](InputState& input) { input.OnPointerReleased(at); });
  }

  HudScene scene_{{.ideology = IdeologyType::Communism, .window = {1280, 720}, .perkTree = true}};
};

TEST_F(PerkTreeTest, EachTabShowsTheSlotsOfItsPart) {
  // The main tab is the one open at first. Choosing another replaces the slots at once, so no
  // frame is needed before they are read again.
  ASSERT_EQ(tree().Slots().size(), 2u);
  EXPECT_EQ(tree().Slots()[0]->GetPerkItem()->id, 1001);
  scene_.hud().SelectPerkTab(LevelUI::PerkTab::Additional);
  ASSERT_EQ(tree().Slots().size(), 1u);
  EXPECT_EQ(tree().Slots()[0]->GetPerkItem()->id, 1003);
}

TEST_F(PerkTreeTest, SlotsAreDrawnInsideTheViewInTheirStatesColours) {
  const Rect area = tree().LayoutRect();
  for (const PerkSlot* slot : tree().Slots()) {
    const Vector2 at = tree().ScreenPosition(*slot);
    EXPECT_TRUE(area.Contains(at));
  }
  // The main tab has two slots and each needs at least two batches, which gives the lower limit of
  // four.
  EXPECT_GE(scene_.renderer().Counts().triangleBatches, 4) << "a hexagon and a glow or frame per slot";
}

TEST_F(PerkTreeTest, TheSlotUnderTheMouseIsLitUntilThePointerLeavesIt) {
  PerkSlot& second = *tree().Slots()[1];
  const Vector2 over = tree().ScreenPosition(second);
  scene_.Frame([over](InputState& input) { input.OnPointerMoved(over); });
  // A frame without any pointer movement: the slot must stay lit while the mouse rests on it.
  scene_.Frame();
  EXPECT_EQ(tree().Hovered(), &second);
  // A point one whole view height below the slot lies past the lower edge of the tree, so it
  // cannot be over another slot.
  const Vector2 between = over + Vector2{0, tree().LayoutRect().height};
  scene_.Frame([between](InputState& input) { input.OnPointerMoved(between); });
  scene_.Frame();
  EXPECT_EQ(tree().Hovered(), nullptr);
}

// The popups open the perk panel of the slot the level selects.
TEST_F(PerkTreeTest, ATapOnASlotMarksItAndSelectsItInTheLevelOnce) {
  struct Case {
    const char* tap;
    bool onSlot;
  };
  for (const Case& c : {Case{"on the second slot", true}, Case{"beside the slots", false}}) {
    SCOPED_TRACE(c.tap);
    std::vector<PerkSlot*> selected;
    // The subscription is declared after the list it fills, so it ends before the list does on
    // each pass of the loop. The second case therefore never reports into the first one's list.
    Subscription subscription =
        scene_.level().onSlotSelected.AddScoped([&selected](PerkSlot* slot) { selected.push_back(slot); });
    PerkSlot& slot = *tree().Slots()[1];
    const Rect area = tree().LayoutRect();
    // Four pixels in from the lower left corner: still on the tree, so the tree receives the tap,
    // but away from the slots.
    const Vector2 at = c.onSlot ? tree().ScreenPosition(slot) : Vector2{area.x + 4, area.y + area.height - 4};
    scene_.Frame([at](InputState& input) { input.OnPointerPressed(at); });
    scene_.Frame([at](InputState& input) { input.OnPointerReleased(at); });
    EXPECT_EQ(tree().Selected(), c.onSlot ? &slot : nullptr);
    // Comparing the whole list checks the slot and the count together, so a slot reported twice
    // for one tap would fail.
    EXPECT_EQ(selected, c.onSlot ? std::vector<PerkSlot*>{&slot} : std::vector<PerkSlot*>{});
    tree().Select(nullptr);
  }
}

// The HUD with the popups over it.
class HudUnderPopupsTest : public ::testing::Test {
 protected:
  // Press and release go into separate frames, so that the game sees the key go down and come up
  // again as two steps.
  void Press(Key key) {
    scene_.Frame([key](InputState& input) { input.OnKeyPressed(key); });
    scene_.Frame([key](InputState& input) { input.OnKeyReleased(key); });
  }
  // Unlike Visible, this takes a missing widget simply as not shown, which suits panels that may
  // not exist while they are closed.
  bool Shows(std::string_view id) {
    const ui::Widget* widget = ui::FindWidget(scene_.engine(), id);
    return widget && widget->IsVisibleInHierarchy();
  }
  LevelUI& hud() { return scene_.hud(); }
  // A reference to the popups' own list, so each call shows the panels open at that moment. The
  // newest is the first to close.
  const std::vector<ui::Widget*>& opened() { return scene_.popups().OpenedPanels(); }

  PopupScene scene_;
};

TEST_F(HudUnderPopupsTest, TheHudsKeysDoNothingUnderAPopup) {
  LevelManager& level = scene_.level();
  scene_.popups().OpenNewsInfoPanel(&scene_.news());
  scene_.Frame();
  for (const Key key : {Key::Space, Key::Digit1, Key::Digit2, Key::Digit3, Key::Tab, Key::P, Key::M, Key::N}) {
    SCOPED_TRACE(static_cast<int>(key));
    Press(key);
    // The popup pauses the game without changing the player's choice, so the selected speed stays
    // Played while the current one is Paused. A key that got through, such as 3, would show up in
    // the selected speed.
    EXPECT_EQ(level.SelectedGameSpeed(), GameSpeedState::Played);
    EXPECT_EQ(level.CurrentGameSpeed(), GameSpeedState::Paused);
    EXPECT_FALSE(hud().PerksOpen());
    EXPECT_FALSE(Shows("hud/newsPanel"));
    EXPECT_TRUE(Shows("popup/news"));
  }
  // Once the popup is gone the same keys act again.
  scene_.popups().CloseNewsInfoPanel();
  Press(Key::Digit3);
  EXPECT_EQ(level.SelectedGameSpeed(), GameSpeedState::Fast);
  Press(Key::Tab);
  EXPECT_TRUE(hud().PerksOpen());
}

TEST_F(HudUnderPopupsTest, TheNewsListCoversThePopupsSettingsButtonUntilItCloses) {
  hud().OpenNewsPanel();
  scene_.Frame();
  EXPECT_FALSE(Shows("popup/settingsButton"));
  // A click on a hidden widget reports false, so the button is out of reach as well as out of
  // sight.
  EXPECT_FALSE(ui::ClickWidget(scene_.engine(), "popup/settingsButton"));
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "hud/newsPanel/close"));
  scene_.Frame();
  EXPECT_TRUE(Shows("popup/settingsButton"));
}

TEST_F(HudUnderPopupsTest, TheScreensFollowEachOthersEventsOnlyWhileTheHudLives) {
  PopupPanelsUI& popups = scene_.popups();
  // The screens listen to each other in both directions: the HUD to a perk being bought, and the
  // popups to the HUD asking to leave. Only the popups' event can be read after the HUD is
  // destroyed, since the other one belongs to the HUD.
  ASSERT_TRUE(popups.perkBought.HasSubscribers());
  ASSERT_TRUE(hud().leaveAsked.HasSubscribers());
  hud().Destroy();
  scene_.Frame();
  // A perk bought in the popups' panel then calls no HUD.
  EXPECT_FALSE(popups.perkBought.HasSubscribers());
}

TEST_F(HudUnderPopupsTest, EscapeClosesTheNewestPopupThenTheHudsPanelsThenAsksBeforeLeaving) {
  LevelManager& level = scene_.level();
  scene_.popups().OpenNewsInfoPanel(&scene_.news());
  scene_.popups().OpenFirstNationCompletedPanel();
  // The popups have only just opened, so the guard on their input is passed first, for Escape to
  // be taken.
  scene_.PassInputGuard();
  Press(Key::Escape);
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(opened().front()->Id(), "popup/news");
  // Two popups hold the pause, so closing one must not let time run. The game goes on only when
  // the list is empty.
  EXPECT_EQ(level.CurrentGameSpeed(), GameSpeedState::Paused) << "another popup still holds the game";
  Press(Key::Escape);
  EXPECT_TRUE(opened().empty());
  EXPECT_FALSE(Shows("popup/layer"));
  EXPECT_EQ(level.CurrentGameSpeed(), GameSpeedState::Played);

  hud().OpenNewsPanel();
  Press(Key::Escape);
  EXPECT_FALSE(Shows("hud/newsPanel"));
  hud().ShowNationInfoPanel(level.nations.front());
  Press(Key::Escape);
  EXPECT_FALSE(Shows("hud/nationPanel"));
  // Two layers lie here: the first Escape takes only the note and leaves the perks open, and the
  // second returns to the map.
  hud().OpenPerks();
  ASSERT_TRUE(Shows("hud/perksFirstEnterInfo"));
  Press(Key::Escape);
  EXPECT_FALSE(Shows("hud/perksFirstEnterInfo"));
  EXPECT_TRUE(hud().PerksOpen());
  Press(Key::Escape);
  EXPECT_FALSE(hud().PerksOpen());
  EXPECT_EQ(scene_.engine().scenes().ActiveSceneIndex(), kLevelScene);
  // With nothing open Escape asks, pausing the level; Escape again takes the question back.
  Press(Key::Escape);
  scene_.Frame();
  EXPECT_EQ(scene_.engine().scenes().ActiveSceneIndex(), kLevelScene);
  ASSERT_TRUE(Shows("popup/quit"));
  EXPECT_EQ(level.CurrentGameSpeed(), GameSpeedState::Paused);
  Press(Key::Escape);
  EXPECT_FALSE(Shows("popup/quit"));
  EXPECT_EQ(level.CurrentGameSpeed(), GameSpeedState::Played);
  Press(Key::Escape);
  // Escape never leaves the level by itself. It only asks, and the menu is loaded after the exit
  // button is clicked.
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/quit/exit"));
  scene_.Frame();
  EXPECT_EQ(scene_.engine().scenes().ActiveSceneIndex(), kMenuScene);
}

TEST(HudUnderPopups, EscapeLeavesTheStartInformationAndTheEndOfTheGameOpen) {
  struct Case {
    const char* panel;
    bool closeStartInfo;
  };
  for (const Case& c : {Case{"popup/startInfo", false}, Case{"popup/end", true}}) {
    SCOPED_TRACE(c.panel);
    // Without closeStartInfo the scene keeps its start information open, which is the first case.
    // The second closes it, so that the end panel is the only one in the list.
    PopupScene scene({.closeStartInfo = c.closeStartInfo});
    if (c.closeStartInfo) scene.popups().OpenEndGamePanel(true, 10);
    // Pressed twice, because a panel closed by the first press would leave nothing open, and the
    // second would then bring up the question about leaving. One open panel with the expected id
    // rules out both.
    for (int press = 0; press < 2; ++press) {
      scene.Frame([](InputState& input) { input.OnKeyPressed(Key::Escape); });
      scene.Frame([](InputState& input) { input.OnKeyReleased(Key::Escape); });
    }
    scene.Frame();
    ASSERT_EQ(scene.popups().OpenedPanels().size(), 1u);
    EXPECT_EQ(scene.popups().OpenedPanels().front()->Id(), c.panel);
    EXPECT_EQ(scene.engine().scenes().ActiveSceneIndex(), kLevelScene);
  }
}

TEST_F(HudUnderPopupsTest, ATapOnAPerkSlotOpensOnePerkPanel) {
  hud().OpenPerks();
  // Closes the first visit's note and not the perks. The tree widens afterwards, so the slot's
  // place is read only after another frame.
  Press(Key::Escape);
  scene_.Frame();
  const auto& tree = static_cast<const PerkTreeView&>(*ui::FindWidget(scene_.engine(), "hud/perkTree"));
  scene_.Tap(tree.ScreenPosition(scene_.slot(1)));
  ASSERT_EQ(opened().size(), 1u);
  EXPECT_EQ(opened().front()->Id(), "popup/perk");
  EXPECT_EQ(scene_.popups().SelectedSlot(), &scene_.slot(1));
  EXPECT_EQ(ui::FindWidget(scene_.engine(), "hud/perkDetails"), nullptr) << "the HUD keeps no perk panel of its own";
}

// The mark lives in the HUD's tree and the panel in the popups, so closing the panel has to reach
// back and clear the mark. Otherwise a slot would look chosen with nothing open.
TEST_F(HudUnderPopupsTest, TheTappedSlotsOutlineGoesWithItsPanel) {
  hud().OpenPerks();
  Press(Key::Escape);
  auto& tree = static_cast<PerkTreeView&>(*ui::FindWidget(scene_.engine(), "hud/perkTree"));
  scene_.Tap(tree.ScreenPosition(scene_.slot(1)));
  scene_.Frame();
  EXPECT_EQ(tree.Selected(), &scene_.slot(1)) << "marked while its panel is open";
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/perk/close"));
  scene_.Frame();
  scene_.Frame();
  EXPECT_TRUE(opened().empty());
  EXPECT_EQ(tree.Selected(), nullptr);
}

// Every text the player can see at once, in each view, fits its box.
void ExpectNoTextOverflows(HudScene& scene, const char* view) {
  scene.Frame();
  ExpectShownTextsFit(scene.hud().Root(), view);
}

// The parameter is the size of the window.
class LevelUILayoutTest : public ::testing::TestWithParam<Vector2> {};

TEST_P(LevelUILayoutTest, NoTextOverflowsInAnyView) {
  HudScene scene({.ideology = IdeologyType::Imperialism,
                  .window = GetParam(),
                  .perkTree = true,
                  .perkIds = {kMilitaryOperationPerk, kStateCoupPerk, 1003}});
  // The real translations are needed here, because a bare term says nothing about how long its
  // text is.
  scene.engine().localization().Load(MANIFESTO_SOURCE_DIR "/content");
  LevelManager& level = scene.level();
  // Values chosen to be wide: ten digits with three separators for the followers, and a minus sign
  // for their rate.
  level.SetFollowers(7'812'345'678);
  level.SetFollowersPerSecond(-123'456);
  level.SetMoney(1'234'567);
  level.SetMoneyPerSecond(12'345.67f);
  level.followersChanged.Raise();
  level.moneyChanged.Raise();
  for (int day = 1; day <= 3; ++day) scene.ReleaseNews(day);
  ExpectNoTextOverflows(scene, "map");
  scene.hud().ShowNationInfoPanel(&scene.nation(0));
  ExpectNoTextOverflows(scene, "nation panel");
  scene.hud().OpenPerks();
  // The tab is chosen directly, since its button stays hidden until the military operation is
  // bought, which does not happen here.
  scene.hud().SelectPerkTab(LevelUI::PerkTab::War);
  // 45 lies in the band from 41 to 50, so the war status includes a nation's name and is tested in
  // its longer form. The texts are filled by a direct call because no event is raised.
  level.SetMilitaryPower(45);
  scene.hud().FillWarTexts();
  ExpectNoTextOverflows(scene, "perks");
  scene.hud().OpenNewsPanel();
  ExpectNoTextOverflows(scene, "news");
}

// Both windows have the same 16 to 9 shape, and the second is 0.625 times the size of the first,
// so the same views are tested at a smaller scale.
INSTANTIATE_TEST_SUITE_P(Windows, LevelUILayoutTest, ::testing::Values(Vector2{1280, 720}, Vector2{800, 450}));

}  // namespace
}  // namespace manifesto
