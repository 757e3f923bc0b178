// The level's popups: the panel stack with its pauses, the news and perk panels' texts and bars,
// the locked-perk reasons, the end of the game, the one-time panels and the sound switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bonuses/bonus_item.h"
#include "level/game_operations.h"
#include "level/level_state.h"
#include "ui/button.h"
#include "ui/icon.h"
#include "ui/line_chart.h"
#include "ui/panel.h"
#include "ui/progress_bar.h"
#include "ui/text.h"
#include "ui/toggle.h"
#include "ui/views/popups/effect_progress_bar_ui.h"
#include "ui/views/charts/end_game_charts.h"
#include "ui/views/popups/popup_texts.h"
#include "ui/views/common/volume_switch.h"
#include "ui/widget_automation.h"
#include "platform/support/log_capture.h"
#include "ui/views/support/popup_scene.h"
#include "ui/views/support/shown_texts_fit.h"

namespace manifesto {
namespace {

// Runs the level's popups in a full scene: events raised on the level or calls on the popups open
// panels, clicks, taps and keys close them, and the tests read widgets, the pause, money and
// stored preferences. The popups keep a list of open panels in order of opening, and the game
// stays paused while a pausing panel is in it. News that arrives while one is shown waits in a
// queue. A freshly raised popup ignores input for a moment, so tests pass that guard before they
// tap. Lookups go by widget id, and a missing id fails the test and yields a stand-alone empty
// widget instead of a null reference.
ui::Widget& Widget(PopupScene& scene, std::string_view id) {
  ui::Widget* widget = ui::FindWidget(scene.engine(), id);
  EXPECT_NE(widget, nullptr) << id;
  static ui::Widget missing;
  return widget ? *widget : missing;
}

// Counts hidden parents too. For a panel that may not exist, use FindWidget, since a missing id is
// recorded as a failure here.
bool Visible(PopupScene& scene, std::string_view id) { return Widget(scene, id).IsVisibleInHierarchy(); }

// The translation key, which stays the same whatever the language. The cast is unchecked, so the
// id must name a text.
const std::string& TermOf(PopupScene& scene, std::string_view id) {
  return static_cast<ui::Text&>(Widget(scene, id)).Term();
}

// The text as the player reads it, with the translation and its parameters filled in.
std::string Shown(PopupScene& scene, std::string_view id) { return ui::WidgetText(Widget(scene, id)); }

// The stack.

class PanelStackTest : public ::testing::Test {
 protected:
  PopupScene scene_;
};

TEST_F(PanelStackTest, TheNewsPanelPausesAndTheBackgroundClosesTheEarliestPanelFirst) {
  LevelManager& level = scene_.level();
  // Fast is chosen so that the end of the test can tell a return to the player's speed from a fall
  // back to normal play.
  GameOperations(level).SelectSpeed(GameSpeedState::Fast);
  level.importantNewsAdded.Raise(&scene_.news());
  EXPECT_EQ(level.CurrentGameSpeed(), GameSpeedState::Paused);
  EXPECT_EQ(scene_.engine().clock().TimeScale(), 0);
  // Raised second, so it stands behind the news in the list and is the one left after the first
  // background tap.
  level.firstNationOnCompleted.Raise();
  ASSERT_EQ(scene_.popups().OpenedPanels().size(), 2u);
  EXPECT_TRUE(Visible(scene_, "popup/news"));
  EXPECT_TRUE(Visible(scene_, "popup/firstNation"));
  scene_.PassInputGuard();

  scene_.Tap(PopupScene::kBackgroundPoint);
  EXPECT_FALSE(Visible(scene_, "popup/news"));
  EXPECT_TRUE(Visible(scene_, "popup/firstNation"));
  EXPECT_TRUE(Visible(scene_, "popup/background"));
  EXPECT_EQ(level.CurrentGameSpeed(), GameSpeedState::Paused) << "the first nation's panel still holds the game";

  scene_.Tap(PopupScene::kBackgroundPoint);
  EXPECT_TRUE(scene_.popups().OpenedPanels().empty());
  EXPECT_FALSE(Visible(scene_, "popup/background"));
  // The last panel is gone, so the clock runs again at the speed that was set before the pause.
  EXPECT_EQ(scene_.engine().clock().TimeScale(), GameSpeedTimeScale(GameSpeedState::Fast));
}

TEST_F(PanelStackTest, OpenPanelReplacesEveryOpenPanelAndClosePanelKeepsTheOthers) {
  scene_.level().importantNewsAdded.Raise(&scene_.news());
  scene_.level().firstNationOnCompleted.Raise();
  ui::Widget& settings = Widget(scene_, "popup/settings");
  // Both panels opened by events leave the list; settings is its only entry.
  scene_.popups().OpenPanel(settings);
  ASSERT_EQ(scene_.popups().OpenedPanels(), std::vector<ui::Widget*>{&settings});
  EXPECT_FALSE(Visible(scene_, "popup/news"));
  // An event adds its panel beside the open one, where OpenPanel would have replaced it. That
  // gives ClosePanel something to keep.
  scene_.level().firstNationOnCompleted.Raise();
  scene_.popups().ClosePanel(settings);
  EXPECT_FALSE(Visible(scene_, "popup/settings"));
  EXPECT_TRUE(Visible(scene_, "popup/firstNation")) << "the background stays while a panel is left";
}

TEST_F(PanelStackTest, ClosingTheNewsPanelLeavesTheOthersAndTheirPause) {
  // The news comes second here, so closing it by its own button must not take the earlier panel.
  scene_.level().firstNationOnCompleted.Raise();
  scene_.level().importantNewsAdded.Raise(&scene_.news());
  scene_.PassInputGuard();
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/news/close"));
  EXPECT_FALSE(Visible(scene_, "popup/news"));
  EXPECT_TRUE(Visible(scene_, "popup/firstNation"));
  EXPECT_EQ(scene_.level().CurrentGameSpeed(), GameSpeedState::Paused);
}

// The reverse order of the test above: the news is the earliest, yet the later panel's button
// closes the later panel.
TEST_F(PanelStackTest, APanelsOwnButtonClosesThatPanelNotTheEarliest) {
  scene_.level().importantNewsAdded.Raise(&scene_.news());
  scene_.level().firstNationOnCompleted.Raise();
  scene_.PassInputGuard();
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/firstNation/ok"));
  EXPECT_FALSE(Visible(scene_, "popup/firstNation"));
  EXPECT_TRUE(Visible(scene_, "popup/news"));
  EXPECT_EQ(scene_.popups().OpenedPanels(), std::vector<ui::Widget*>{&Widget(scene_, "popup/news")});
}

TEST_F(PanelStackTest, ASecondNewsRefreshesTheOpenPanelWithoutAddingIt) {
  scene_.level().importantNewsAdded.Raise(&scene_.news());
  scene_.level().importantNewsAdded.Raise(&scene_.news());
  // The list holds a panel at most once; the repeated news waits in the queue instead.
  EXPECT_EQ(scene_.popups().OpenedPanels().size(), 1u);
}

TEST_F(PanelStackTest, AnOpenPanelTakesTheKeysFromTheHud) {
  scene_.level().importantNewsAdded.Raise(&scene_.news());
  scene_.PassInputGuard();
  // P comes first, while the news is still open to catch it; Enter then closes the news. Swapped
  // round, P would reach the HUD.
  for (Key key : {Key::P, Key::Enter}) {
    scene_.Frame([key](InputState& input) { input.OnKeyPressed(key); });
    scene_.Frame([key](InputState& input) { input.OnKeyReleased(key); });
  }
  EXPECT_FALSE(Visible(scene_, "hud/perkView"));
  EXPECT_FALSE(Visible(scene_, "popup/news")) << "Enter closes the news";
}

TEST_F(PanelStackTest, EnterClosesEveryPanelWhoseOnlyWayOnIsItsButton) {
  // Press and release go into separate frames, so the popups see a key going down and then coming
  // up.
  const auto pressEnter = [this] {
    scene_.Frame([](InputState& input) { input.OnKeyPressed(Key::Enter); });
    scene_.Frame([](InputState& input) { input.OnKeyReleased(Key::Enter); });
  };
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/settingsButton"));
  pressEnter();
  EXPECT_FALSE(Visible(scene_, "popup/settings"));
  EXPECT_FALSE(scene_.level().IsPaused()) << "as the Continue button does";
  // Opened directly instead of through their events, these panels answer Enter at once, with no
  // guard to pass first.
  for (const char* id : {"popup/firstNation", "popup/specialPerk", "popup/warInfo", "popup/perkLocked"}) {
    SCOPED_TRACE(id);
    scene_.popups().OpenPanel(Widget(scene_, id));
    pressEnter();
    EXPECT_FALSE(Visible(scene_, id));
    EXPECT_TRUE(scene_.popups().OpenedPanels().empty());
  }
}

TEST_F(PanelStackTest, TheSettingsPauseAndOfferTheSwitches) {
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/settingsButton"));
  EXPECT_TRUE(Visible(scene_, "popup/settings/music"));
  EXPECT_TRUE(scene_.level().IsPaused());
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/settings/close"));
  EXPECT_FALSE(Visible(scene_, "popup/settings"));
  EXPECT_FALSE(scene_.level().IsPaused());
}

TEST(StartInfoTest, AFreshLevelAfterTheTutorialOpensWithItsIdeologyAndTheBackgroundWaits) {
  // The scene normally dismisses the start panel itself; closeStartInfo = false leaves it up, and
  // tutorial = 1 marks the tutorial as finished.
  PopupScene scene({.ideology = IdeologyType::Communism, .closeStartInfo = false, .tutorial = 1});
  ASSERT_TRUE(Visible(scene, "popup/startInfo"));
  EXPECT_EQ(TermOf(scene, "popup/startInfo/title"), "Ideologies/0");
  EXPECT_EQ(TermOf(scene, "popup/startInfo/description"), "Ideologies/0/Description");
  scene.Tap(PopupScene::kBackgroundPoint);
  EXPECT_TRUE(Visible(scene, "popup/startInfo")) << "only its button closes it";
  ASSERT_TRUE(ui::ClickWidget(scene.engine(), "popup/startInfo/start"));
  // The panel is removed, not just hidden, so it is looked for by id rather than asked for its
  // visibility.
  EXPECT_EQ(ui::FindWidget(scene.engine(), "popup/startInfo"), nullptr);
  EXPECT_FALSE(Visible(scene, "popup/background"));
}

TEST(StartInfoTest, NoStartInformationDuringTheTutorialOrUnderMilitarism) {
  const PopupSetup setups[] = {{.ideology = IdeologyType::Communism, .closeStartInfo = false, .tutorial = 0},
                               {.ideology = IdeologyType::Militarism, .closeStartInfo = false, .tutorial = 1}};
  // Each setup breaks one condition: the first has the tutorial still running, the second has it
  // finished but plays Militarism.
  for (const PopupSetup& setup : setups) {
    PopupScene scene(setup);
    EXPECT_EQ(ui::FindWidget(scene.engine(), "popup/startInfo"), nullptr);
    EXPECT_TRUE(scene.popups().OpenedPanels().empty());
  }
}

// The news panel.

TEST(NewsInfoTermsTest, TitleAndDescriptionFollowTheIdeologyCategoryAndTexts) {
  PopupScene scene;
  const Localization& texts = scene.engine().localization();
  // The cases below point at these two categories, so both have to outlive the loop.
  NewsCategory technologies{
      .category = NewsCategory::Category::Technologies, .name = "Cat/Tech", .panelSprite = {}, .icon = 0};
  NewsCategory reaction{
      .category = NewsCategory::Category::IncreasedReaction, .name = "Cat/Reaction", .panelSprite = {}, .icon = 0};
  // One news item with the terms expected for it; the news itself is built afresh for every case.
  struct Case {
    IdeologyType ideology;
    const NewsCategory* category;
    int id;
    std::string descTerm;
    std::string title;
    std::string description;
  };
  // A title of the news' own, as for id 8, wins over everything else. Next comes an ideology's
  // warning title, as for Pacifism or Militarism, and last the category's name. The description is
  // the item's term if that is translated, else "News/News_" with the id. A reaction warning first
  // looks for a version for the ideology's group or for the ideology: "News/News_109" becomes
  // "ReactionWarning/AppealGroup/News/News_109" under Communism, while "News/Desc_7" has no such
  // version under Pacifism and stays.
  const Case cases[] = {
      {IdeologyType::Communism, &technologies, 7, "News/Desc_7", "Cat/Tech", "News/Desc_7"},
      {IdeologyType::Communism, &technologies, 9, "News/Untranslated", "Cat/Tech", "News/News_9"},
      {IdeologyType::Communism, &technologies, 8, "News/Desc_7", "News/News_8/Title", "News/Desc_7"},
      {IdeologyType::Pacifism, &reaction, 9, "News/Desc_7", "ReactionWarningTitle/Pacifism", "News/Desc_7"},
      {IdeologyType::Pacifism, &reaction, 8, "News/Desc_7", "News/News_8/Title", "News/Desc_7"},
      {IdeologyType::Communism, &reaction, 9, "News/News_109", "Cat/Reaction",
       "ReactionWarning/AppealGroup/News/News_109"},
      {IdeologyType::Ecologism, &reaction, 9, "News/News_109", "Cat/Reaction",
       "ReactionWarning/AppealGroup/News/News_109"},
      {IdeologyType::Capitalism, &reaction, 9, "News/Untranslated", "Cat/Reaction", "News/News_9"},
      // The junta is the government: its warnings are its own.
      {IdeologyType::Militarism, &reaction, 9, "News/News_109", "ReactionWarningTitle/Militarism",
       "ReactionWarning/Militarism/News/News_109"},
  };
  for (const Case& c : cases) {
    NewsItem news;
    news.id = c.id;
    news.category = c.category;
    news.descTerm = c.descTerm;
    EXPECT_EQ(NewsInfoTitleTerm(c.ideology, news, texts), c.title) << c.id << " " << c.descTerm;
    EXPECT_EQ(NewsInfoDescriptionTerm(c.ideology, news, texts), c.description) << c.id << " " << c.descTerm;
  }
}

TEST_F(PanelStackTest, OnlyEurocommunistNewsCanBeSharedAndTheyShareTheirOwnText) {
  // The scene installs a recording sheet, which this cast relies on; it keeps the last text and
  // counts the calls.
  auto& sheet = static_cast<RecordingShareSheet&>(scene_.engine().shareSheet());
  scene_.level().importantNewsAdded.Raise(&scene_.news());
  EXPECT_FALSE(Visible(scene_, "popup/news/share"));
  // The news is closed first so that the next one opens the panel with its new category instead of
  // waiting in the queue.
  scene_.popups().CloseNewsInfoPanel();
  // The scene's news refers to this category object, so changing it here changes the news raised
  // next.
  scene_.newsCategory().category = NewsCategory::Category::EuroCommunism;
  scene_.level().importantNewsAdded.Raise(&scene_.news());
  scene_.PassInputGuard();
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/news/share"));
  ASSERT_EQ(sheet.Count(), 1);
  EXPECT_EQ(sheet.Last().text, "News/News_7/ShareText");
  EXPECT_FALSE(sheet.Last().withScreenshot);
  EXPECT_TRUE(Visible(scene_, "popup/news")) << "sharing leaves the news open";
}

TEST_F(PanelStackTest, NewsThatArriveTogetherWaitInTurnWithTheNationsNamedWhenTheyCame) {
  LevelManager& level = scene_.level();
  // The nation is set before each raise, and each news must keep the one that was current when it
  // came. Changing it to the second nation must not alter the panel already open.
  level.SetRandomNationTerm("Nations/Nation_US");
  level.importantNewsAdded.Raise(&scene_.news());
  level.SetRandomNationTerm("Nations/Nation_CH");
  level.importantNewsAdded.Raise(&scene_.news());
  EXPECT_EQ(scene_.popups().OpenedPanels().size(), 1u);
  EXPECT_EQ(scene_.popups().QueuedNewsCount(), 1u);
  EXPECT_EQ(Shown(scene_, "popup/news/description"), "Seven in United States");
  scene_.PassInputGuard();
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/news/close"));
  EXPECT_TRUE(Visible(scene_, "popup/news"));
  // The scene's texts have no entry for this nation, so its term shows as it stands. That still
  // proves which nation was kept.
  EXPECT_EQ(Shown(scene_, "popup/news/description"), "Seven in Nations/Nation_CH");
  EXPECT_EQ(level.CurrentGameSpeed(), GameSpeedState::Paused) << "the waiting news holds the game";
  // Each news counts as its own popup, although both used the same panel and the game was never
  // released between them.
  EXPECT_EQ(scene_.popups().PausingPopupsShown(), 2);
  // The second news starts a guard of its own, so it has to be passed again before the close
  // button answers.
  scene_.PassInputGuard();
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/news/close"));
  EXPECT_FALSE(Visible(scene_, "popup/news"));
  EXPECT_EQ(level.CurrentGameSpeed(), GameSpeedState::Played);
}

TEST_F(PanelStackTest, ANewPopupIgnoresTapsAndKeysForAMoment) {
  scene_.level().importantNewsAdded.Raise(&scene_.news());
  // A tap and then a full Enter press, both inside the guard: either one would close the news a
  // moment later.
  scene_.Tap(PopupScene::kBackgroundPoint);
  scene_.Frame([](InputState& input) { input.OnKeyPressed(Key::Enter); });
  scene_.Frame([](InputState& input) { input.OnKeyReleased(Key::Enter); });
  EXPECT_TRUE(Visible(scene_, "popup/news")) << "a tap meant for the HUD under it";
  EXPECT_FALSE(scene_.popups().AcceptsInput());
  scene_.PassInputGuard();
  EXPECT_TRUE(scene_.popups().AcceptsInput());
  scene_.Tap(PopupScene::kBackgroundPoint);
  EXPECT_FALSE(Visible(scene_, "popup/news"));
}

TEST_F(PanelStackTest, TheNewsPopupsChoiceKeepsAllTheImportantOrNoNewsInTheirPopup) {
  // A stored choice, the importance of the news, and whether its popup should open.
  struct Case {
    int stored;
    bool important;
    bool opens;
  };
  // 0 opens all news, 1 only important news, and 2 none, not even important news. An unknown value
  // such as 7 behaves as 0.
  const Case cases[] = {{0, false, true},  {1, false, false}, {1, true, true},
                        {2, true, false},  {7, false, true}};
  for (const Case& tested : cases) {
    Write(scene_.engine().preferences(), keys::NewsPopups, tested.stored);
    scene_.newsCategory().important = tested.important;
    scene_.level().importantNewsAdded.Raise(&scene_.news());
    EXPECT_EQ(Visible(scene_, "popup/news"), tested.opens) << tested.stored << " " << tested.important;
    // Closed after each case, or a panel left open would make the next case look as if it had
    // opened one.
    if (Visible(scene_, "popup/news")) scene_.popups().CloseNewsInfoPanel();
  }
}

TEST_F(PanelStackTest, TheSettingsButtonStepsThroughTheNewsPopupsChoices) {
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/settingsButton"));
  EXPECT_EQ(TermOf(scene_, "popup/settings/newsPopups/label"), "Popup/NewsPopups/All");
  // From the initial 0 the button goes to 1, 2 and back to 0, and each step is stored at once.
  for (int expected : {1, 2, 0}) {
    ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/settings/newsPopups"));
    EXPECT_EQ(ReadInt(scene_.engine().preferences(), keys::NewsPopups), expected);
  }
  // One more click, from 0 to 1, so the label is checked on a choice other than the initial one.
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/settings/newsPopups"));
  EXPECT_EQ(TermOf(scene_, "popup/settings/newsPopups/label"), "Popup/NewsPopups/Important");
}

TEST_F(PanelStackTest, TheNewsPanelShowsTheCategorysIconColourAndTheNamedNation) {
  // Set before the news is raised, since the description takes the nation at that moment. Here the
  // term has a translation, so the name is shown.
  scene_.level().SetRandomNationTerm("Nations/Nation_US");
  scene_.level().importantNewsAdded.Raise(&scene_.news());
  const auto& icon = static_cast<ui::Icon&>(Widget(scene_, "popup/news/icon"));
  EXPECT_EQ(icon.glyph, scene_.newsCategory().icon);
  EXPECT_EQ(static_cast<ui::Panel&>(Widget(scene_, "popup/news/badge")).fill, scene_.newsCategory().panelSprite);
  EXPECT_EQ(Shown(scene_, "popup/news/title"), "NewsCategory/Technologies");
  EXPECT_EQ(Shown(scene_, "popup/news/description"), "Seven in United States");
  // The popups hand back the very item that was raised, not another with the same content.
  EXPECT_EQ(scene_.popups().CurrentReleasedNews(), &scene_.news());
}

TEST_F(PanelStackTest, ANewsThatNamesNoNationOrPerkAsksForNoTranslation) {
  // Has to be listening before the news is raised, to catch a warning about an empty or unknown
  // term.
  LogCapture log;
  scene_.level().importantNewsAdded.Raise(&scene_.news());
  EXPECT_TRUE(Visible(scene_, "popup/news"));
  EXPECT_TRUE(log.Lines(LogLevel::Warning).empty());
}

// The perk panels.

struct BarExpectation {
  // The position of a bar in this enum is also its number in the widget ids.
  PopupPanelsUI::EffectBar bar;
  // The expected fill as a share of the whole bar, from 0 to 1.
  float fill;
  // The direction is kept apart from the fill, because some effects change only how fast a
  // statistic moves.
  bool rising;
};

struct PerkBarsCase {
  IdeologyType ideology;
  // Pairs of effect entry and value; entries left out are zero.
  std::vector<std::pair<std::size_t, float>> effects;
  // A bar that is not listed here must be hidden, so an empty list means no bars.
  std::vector<BarExpectation> shown;
};

// Different starting values make a bar that reads the wrong statistic stand out. With a reaction
// limit of 100, reaction, fake, fear and military power start at shares of 0.1, 0.2, 0.3 and 0.4.
void PrepareLevel(LevelManager& level) {
  level.SetPropaganda(0.3f);
  level.SetAppeal(0.4f);
  level.SetCommunity(0.5f);
  level.SetMaxReaction(100);
  level.SetReaction(10);
  level.SetFake(20);
  level.SetFear(30);
  level.SetMilitaryPower(40);
}

TEST(PerkPanelTest, TheBarsShowWhatEachEffectEntryWouldGive) {
  using enum PopupPanelsUI::EffectBar;
  // The fill is the value after the purchase: propaganda 0.3 + 0.1 = 0.4, appeal 0.4 - 0.1 = 0.3,
  // reaction 10 / 100 + 0.2 = 0.3, fake (20 + 5) / 100 = 0.25. Entries 4 and 9 leave the fill
  // where it is and set only the direction, so community stays at 0.5 and reaction at 0.1. When
  // entries 3 and 4 disagree, 3 gives the fill and 4 the direction. Entries 12 to 14 show bars
  // under Imperialism but none under Communism.
  const PerkBarsCase cases[] = {
      {IdeologyType::Communism, {}, {}},
      {IdeologyType::Communism, {{0, 0.1f}}, {{Propaganda, 0.4f, true}}},
      {IdeologyType::Communism, {{1, -0.1f}}, {{Appeal, 0.3f, false}}},
      {IdeologyType::Communism, {{9, 0.2f}}, {{Community, 0.5f, true}}},
      {IdeologyType::Communism, {{2, -0.2f}}, {{Community, 0.3f, false}}},
      {IdeologyType::Communism, {{3, 0.2f}}, {{Reaction, 0.3f, true}}},
      {IdeologyType::Communism, {{4, -1}}, {{Reaction, 0.1f, false}}},
      {IdeologyType::Communism, {{3, 0.2f}, {4, -1}}, {{Reaction, 0.3f, false}}},
      {IdeologyType::Communism, {{12, 5}, {13, 5}, {14, 5}}, {}},
      {IdeologyType::Imperialism, {{12, 5}}, {{Fake, 0.25f, true}}},
      {IdeologyType::Imperialism, {{13, -10}}, {{Fear, 0.2f, false}}},
      {IdeologyType::Imperialism, {{14, 10}}, {{MilitaryPower, 0.5f, true}}},
  };
  for (const PerkBarsCase& c : cases) {
    // A fresh scene per case, because the ideology is fixed when the scene is built.
    PopupScene scene({.ideology = c.ideology});
    PrepareLevel(scene.level());
    PerkItem& perk = scene.perk(0);
    // Clears the scene's own effects and makes the list long enough for entry 14, so the writes
    // below stay in range.
    perk.effect.assign(kMaximumEffects, 0);
    for (auto [index, value] : c.effects) perk.effect[index] = value;
    scene.slot(0).SetState(PerkSlot::State::Accessible);
    // Selecting an accessible slot leads to the perk panel; a locked one would open the other
    // panel.
    scene.level().onSlotSelected.Raise(&scene.slot(0));
    ASSERT_TRUE(Visible(scene, "popup/perk"));
    for (std::size_t bar = 0; bar < PopupPanelsUI::kEffectBarCount; ++bar) {
      EffectProgressBarUI& shown = scene.popups().PerkEffectBar(static_cast<PopupPanelsUI::EffectBar>(bar));
      // Looks for the bar among the expected ones; reaching the end of the list means it should
      // not be shown.
      const auto expected =
          std::ranges::find(c.shown, bar, [](const BarExpectation& e) { return static_cast<std::size_t>(e.bar); });
      SCOPED_TRACE("ideology " + std::to_string(static_cast<int>(c.ideology)) + ", bar " + std::to_string(bar));
      // Fatal on purpose: the checks below read a bar that has to be on screen.
      ASSERT_EQ(shown.IsVisibleInHierarchy(), expected != c.shown.end());
      if (expected == c.shown.end()) continue;
      EXPECT_NEAR(shown.Bar().Value(), expected->fill, 1e-5f);
      EXPECT_EQ(shown.Rising(), expected->rising);
      EXPECT_EQ(shown.increaseIcon().IsVisible(), expected->rising);
    }
  }
}

TEST(PerkPanelTest, PacifismShowsTheReactionBarForItsReactionPerks) {
  PopupScene scene({.ideology = IdeologyType::Pacifism});
  PrepareLevel(scene.level());
  scene.perkCategory().category = PerkCategory::Category::Reaction;
  // All entries are zero, so it is the perk's category, not its effects, that brings up the
  // reaction bar.
  scene.perk(0).effect.assign(kRequiredEffects, 0);
  scene.slot(0).SetState(PerkSlot::State::Accessible);
  scene.popups().OpenPerkPanel(&scene.slot(0));
  EXPECT_TRUE(Visible(scene, "popup/perk/bars/3"));
  EXPECT_EQ(TermOf(scene, "popup/perk/bars/3/label"), "Extermination");
}

class PerkBuyTest : public ::testing::Test {
 protected:
  // The slot is made accessible before the panel opens, since the panel and its buy button depend
  // on that state.
  PerkBuyTest() {
    slot().SetState(PerkSlot::State::Accessible);
    scene_.popups().OpenPerkPanel(&slot());
  }
  // The scene's second perk, with a price of 30 against a starting purse of 200.
  PerkSlot& slot() { return scene_.slot(1); }
  PopupScene scene_;
};

TEST_F(PerkBuyTest, ThePanelShowsThePerkAndBuyingItPaysAndCloses) {
  EXPECT_EQ(Shown(scene_, "popup/perk/title"), "Second");
  EXPECT_EQ(Shown(scene_, "popup/perk/price"), "30");
  EXPECT_EQ(static_cast<ui::Icon&>(Widget(scene_, "popup/perk/icon")).glyph, scene_.perk(1).icon);
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/perk/buy"));
  EXPECT_EQ(slot().SlotState(), PerkSlot::State::Purchased);
  // 200 - 30 = 170, so the price is taken exactly once.
  EXPECT_FLOAT_EQ(scene_.level().Money(), 170);
  EXPECT_FALSE(Visible(scene_, "popup/perk"));
  // Opening the same slot again shows the panel for a perk that is now owned.
  scene_.popups().OpenPerkPanel(&slot());
  EXPECT_FALSE(Visible(scene_, "popup/perk/buy")) << "a bought perk is not offered again";
}

TEST_F(PerkBuyTest, TheBuyButtonFollowsTheMoneyAndSaysWhy) {
  // One coin short of the price of 30. Further down exactly 30 is enough, so the limit itself
  // counts as affordable.
  scene_.level().SetMoney(29);
  // The button and the reason catch up with the money on the next frame, not inside SetMoney.
  scene_.Frame();
  EXPECT_FALSE(Widget(scene_, "popup/perk/buy").IsInteractable());
  EXPECT_EQ(TermOf(scene_, "popup/perk/reason"), "Popup/NotEnoughMoney");
  scene_.level().SetMoney(30);
  scene_.Frame();
  EXPECT_TRUE(Widget(scene_, "popup/perk/buy").IsInteractable());
  EXPECT_EQ(Shown(scene_, "popup/perk/reason"), "");
}

TEST_F(PerkBuyTest, ARefusedPurchaseShowsItsReasonAndKeepsThePanel) {
  // The slot is locked while its panel is already open, so the purchase is refused after the panel
  // has offered it.
  slot().SetState(PerkSlot::State::Inaccessible);
  // Called directly, since the test is about the refusal and not about what the button lets
  // through.
  scene_.popups().BuyPerk();
  EXPECT_EQ(TermOf(scene_, "popup/perk/reason"), "Popup/PerkIsLocked");
  EXPECT_TRUE(Visible(scene_, "popup/perk"));
  EXPECT_FLOAT_EQ(scene_.level().Money(), 200);
}

// Militarism never stores "Tutorial": the end of its own tutorial is what closes the panel after a
// purchase, which otherwise stayed open with the bought perk's price.
TEST(PerkPanelTest, UnderMilitarismBuyingClosesThePanelAndTheBoughtPerkShowsAsOwned) {
  // tutorial = 0 stands for the flag this ideology does not store, and no start panel is waited
  // for.
  PopupScene scene({.ideology = IdeologyType::Militarism, .closeStartInfo = false, .tutorial = 0});
  PerkSlot& slot = scene.slot(1);
  slot.SetState(PerkSlot::State::Accessible);
  scene.popups().OpenPerkPanel(&slot);
  EXPECT_EQ(Shown(scene, "popup/perk/price"), "30");
  ASSERT_TRUE(ui::ClickWidget(scene.engine(), "popup/perk/buy"));
  EXPECT_EQ(slot.SlotState(), PerkSlot::State::Purchased);
  EXPECT_FALSE(Visible(scene, "popup/perk"));
  // The panel opened again for the owned perk puts a word in place of the price and hides the
  // button.
  scene.popups().OpenPerkPanel(&slot);
  EXPECT_EQ(TermOf(scene, "popup/perk/price"), "Hud/PerkOwned");
  EXPECT_FALSE(Visible(scene, "popup/perk/buy"));
}

TEST(LockedPerkTest, EachLockedStateGivesItsReasonAndNamesThePerk) {
  using enum PerkSlot::SlotLockedState;
  // The reason for the lock, the three lists of perk ids it may draw on, and the text expected
  // from them.
  struct Case {
    PerkSlot::SlotLockedState state;
    std::vector<int> byIdeology;
    std::vector<int> required;
    std::vector<int> exclusion;
    std::string text;
  };
  // The ids 1001 to 1003 are the scene's perks in slots 0 to 2. For an exclusion the first id in
  // the list is named, so {1003, 1002} gives Third. A requirement by ideology is tried before the
  // common ones, so {1003} wins over {1002}. An id of 0 there names no perk, and the common list
  // decides.
  const Case cases[] = {
      {LowPopulationOrTime, {}, {}, {}, "PerkLocked/Desc1"},
      {LowStats, {}, {}, {}, "PerkLocked/Desc4"},
      {ExclusionPerk, {}, {}, {1003, 1002}, "Excluded by Third"},
      {RequiredPerk, {1003}, {1002}, {}, "Needs Third"},
      // The ideology's requirement is bought already, so the first missing required perk is named.
      {RequiredPerk, {1001}, {1001, 1002}, {}, "Needs Second"},
      {RequiredPerk, {0}, {1003}, {}, "Needs Third"},
  };
  for (const Case& c : cases) {
    PopupScene scene;
    // Only the first perk is bought, so a requirement of 1001 counts as met and those of 1002 and
    // 1003 do not.
    scene.slot(0).SetState(PerkSlot::State::Purchased);
    scene.slot(1).SetState(PerkSlot::State::Accessible);
    scene.slot(2).SetState(PerkSlot::State::Inaccessible);
    PerkItem& locked = scene.perk(2);
    locked.requiredPerkByIdeology = c.byIdeology;
    locked.requiredPerks = c.required;
    locked.exclusionPerks = c.exclusion;
    // Set by hand, so the reason shown depends on this case and not on the level's own rules for
    // locking.
    scene.slot(2).LockedState = c.state;
    scene.level().onSlotSelected.Raise(&scene.slot(2));
    EXPECT_EQ(Shown(scene, "popup/perkLocked/description"), c.text);
    EXPECT_FALSE(Visible(scene, "popup/perk"));
    // The same slot once more: the panel is already in the list and must not be added twice.
    scene.level().onSlotSelected.Raise(&scene.slot(2));
    EXPECT_EQ(scene.popups().OpenedPanels().size(), 1u) << "tapping again refreshes the open panel";
  }
}

// The other level panels.

TEST(LevelPanelsTest, TheFirstNationPanelWaitsForTheEndOfTheTutorial) {
  // tutorial = 0 means the tutorial is still running; the event is raised but must open nothing.
  PopupScene scene({.ideology = IdeologyType::Communism, .closeStartInfo = true, .tutorial = 0});
  scene.level().firstNationOnCompleted.Raise();
  EXPECT_FALSE(Visible(scene, "popup/firstNation"));
}

TEST(LevelPanelsTest, ASpecialPerkShowsItsTextAndPauses) {
  PopupScene scene;
  // The panel takes its text from the perk itself, so it is set before the event is raised.
  scene.perk(0).onPurchasedText = "Perks/Special_1001";
  scene.level().onSpecCategoryPerkPurchased.Raise(&scene.perk(0));
  EXPECT_TRUE(Visible(scene, "popup/specialPerk"));
  EXPECT_EQ(TermOf(scene, "popup/specialPerk/text"), "Perks/Special_1001");
  EXPECT_TRUE(scene.level().IsPaused());
}

TEST(LevelPanelsTest, TheWarOperationsAreExplainedOncePerImperialismLevel) {
  for (IdeologyType ideology : {IdeologyType::Imperialism, IdeologyType::Communism}) {
    // Created inside the loop, so each ideology gets its own scene and the shared PerksView
    // instance belongs to that scene.
    PopupScene scene({.ideology = ideology});
    PerksView::Instance()->OnImperialismWarOpened.Raise();
    EXPECT_EQ(Visible(scene, "popup/warInfo"), ideology == IdeologyType::Imperialism);
    // Under Communism nothing opened, so there is no panel to close or to open a second time.
    if (ideology != IdeologyType::Imperialism) continue;
    // The stored 0 is what keeps the explanation from coming back when the event is raised again
    // below.
    EXPECT_EQ(ReadInt(scene.engine().preferences(), keys::FirstImperialWarOpen), 0);
    scene.PassInputGuard();
    ASSERT_TRUE(ui::ClickWidget(scene.engine(), "popup/warInfo/ok"));
    PerksView::Instance()->OnImperialismWarOpened.Raise();
    EXPECT_FALSE(Visible(scene, "popup/warInfo"));
  }
}

// The end of the game.

TEST(EndGamePanelTest, VictoryAndDefeatShowTheirIdeologysTextsAndTheScore) {
  struct Case {
    IdeologyType ideology;
    bool victory;
    std::string title;
    std::string description;
  };
  // An ideology without texts of its own gets the common ones, as Communism does. Some have their
  // own for only one outcome: Ecologism has them for victory but not for defeat. Title and
  // description are chosen apart, so Militarism and Capitalism lose under the common title with
  // their own description. Capitalism's terms end in "Consumerism", which is the name to search
  // for in the texts.
  const Case cases[] = {
      {IdeologyType::Communism, true, "Victory_TITLE", "Victory_TEXT"},
      {IdeologyType::Pacifism, true, "Victory_TITLE/Pacifism", "Victory_TEXT/Pacifism"},
      {IdeologyType::Capitalism, true, "Victory_TITLE/Consumerism", "Victory_TEXT/Consumerism"},
      {IdeologyType::Ecologism, true, "Victory_TITLE/Ecologism", "Victory_TEXT/Ecologism"},
      {IdeologyType::Communism, false, "GameOver_TITLE", "GameOver_TEXT"},
      {IdeologyType::Ecologism, false, "GameOver_TITLE", "GameOver_TEXT"},
      {IdeologyType::Pacifism, false, "GameOver_TITLE/Pacifism", "GameOver_TEXT/Pacifism"},
      {IdeologyType::Militarism, false, "GameOver_TITLE", "GameOver_TEXT/Militarism"},
      {IdeologyType::Capitalism, false, "GameOver_TITLE", "GameOver_TEXT/Consumerism"},
  };
  for (const Case& c : cases) {
    PopupScene scene({.ideology = c.ideology});
    // Gives the end panel something to replace.
    scene.level().importantNewsAdded.Raise(&scene.news());
    // The score is beyond 32 bits and must reach the text with all its digits.
    scene.level().endGameCallback.Raise(c.victory, 1234567890123);
    EXPECT_EQ(TermOf(scene, "popup/end/title"), c.title);
    EXPECT_EQ(TermOf(scene, "popup/end/description"), c.description);
    EXPECT_EQ(Shown(scene, "popup/end/score"), "1234567890123");
    EXPECT_EQ(scene.popups().IsVictory(), c.victory);
    EXPECT_FALSE(Visible(scene, "popup/news")) << "the end panel replaces every panel";
    EXPECT_TRUE(scene.level().IsPaused());
    scene.Tap(PopupScene::kBackgroundPoint);
    EXPECT_TRUE(Visible(scene, "popup/end")) << "the background tap is off";
  }
}

TEST(EndGamePanelTest, RestartReturnsToTheMenu) {
  PopupScene scene;
  scene.level().endGameCallback.Raise(false, 10);
  ASSERT_TRUE(ui::ClickWidget(scene.engine(), "popup/end/restart"));
  // The click only asks for the menu; the scene changes during the next frame.
  scene.Frame();
  EXPECT_EQ(scene.engine().scenes().ActiveSceneIndex(), kMenuScene);
}

// The charts of the end of the game.

class ChartsTest : public ::testing::Test {
 protected:
  // A level of `days` days whose every statistic grows with the day.
  void Play(int days) {
    LevelManager& level = scene_.level();
    // Round limits for the shares: a reaction of 60 is 30% of 200, and 5000 people are the top of
    // the follower chart.
    level.SetMaxReaction(200);
    level.SetTotalAlivePopulation(5000);
    for (int day = 0; day < days; ++day) {
      // Day n logs a reaction of 2n and 10n followers, so a wrong point shows up as a wrong
      // number. The date's day runs from 1 to 28 and starts again, which keeps it valid in every
      // month.
      level.LevelState.DayLogs.push_back({{1 + day % 28, 1, 2023}, day / 100.0f, 0.5f, 2.0f * day, 10 * day});
    }
  }
  // Goes through the end panel, as a player would, so the outcome is known before the charts are
  // filled.
  void OpenCharts(bool victory) {
    scene_.level().endGameCallback.Raise(victory, 10);
    ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/end/charts"));
  }
  // Long enough for every tween of the panel and its charts.
  void Settle() {
    // Ends any movement before positions, scales and opacity are compared exactly.
    for (int frame = 0; frame < 30; ++frame) scene_.Frame();
  }
  ui::LineChart& Chart(std::string_view id) { return static_cast<ui::LineChart&>(Widget(scene_, id)); }
  AnimationsController& Animations() { return scene_.popups().Charts().Animations(); }

  PopupScene scene_;
};

// Checks the panel right after the click and again once it has settled, then the data behind both
// charts.
TEST_F(ChartsTest, TheEndPanelOpensBothChartsFilledFromTheLevelsLog) {
  Play(32);
  OpenCharts(true);
  EXPECT_EQ(scene_.popups().OpenedPanels(), std::vector<ui::Widget*>{&Widget(scene_, "popup/charts")});
  // Read before any further frame, while the fade is still at its start.
  EXPECT_EQ(Widget(scene_, "popup/charts").Alpha(), 0) << "it fades in";
  Settle();
  EXPECT_EQ(Widget(scene_, "popup/charts").Alpha(), 1);
  EXPECT_EQ(Widget(scene_, "popup/charts").Scale(), 1);
  EXPECT_TRUE(Visible(scene_, "popup/charts/left/chart"));
  EXPECT_TRUE(Visible(scene_, "popup/charts/right/chart"));

  const ui::LineChart& left = Chart("popup/charts/left/chart");
  ASSERT_EQ(left.DataSets().size(), 3u);
  // The log has indexes 0 to 31. The points take the origin and then 2, 4 and so on up to 30,
  // which is 1 + 15 = 16.
  EXPECT_EQ(left.DataSets()[0].points.size(), 16u) << "the origin and every second day from the second";
  EXPECT_EQ(left.DataSets()[2].points.back().x, 30);
  // Index 30 holds a reaction of 60, and 60 of the limit of 200 is 30%.
  EXPECT_NEAR(left.DataSets()[2].points.back().y, 30, 1e-4f) << "reaction as a share of its limit";
  const ui::LineChart& right = Chart("popup/charts/right/chart");
  ASSERT_EQ(right.DataSets().size(), 1u);
  // Index 30 holds 10 × 30 = 300 followers. This chart plots the count itself, which is why its
  // top is the living population.
  EXPECT_EQ(right.DataSets()[0].points.back(), (Vector2{30, 300}));
  EXPECT_GT(right.DataSets()[0].fillColor.a, 0);
  EXPECT_EQ(right.VerticalMaximum(), 5000);
  EXPECT_EQ(Shown(scene_, "popup/charts/description"), "Chart/GameStatisticsDescription");
}

TEST_F(ChartsTest, TheDescriptionCountsTheDaysAndADefeatHasItsOwn) {
  // Replaces the scene's short test texts with the shipped ones, since the plural form and the
  // pattern for the days come from there.
  scene_.engine().localization().Load(MANIFESTO_SOURCE_DIR "/content");
  Play(40);
  OpenCharts(false);
  // The text is returned by value; binding it to a const reference keeps it alive to the end of
  // the test.
  const std::string& shown = Shown(scene_, "popup/charts/description");
  EXPECT_NE(shown.find("40"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("000"), std::string::npos) << shown;
  // Forty days take the "other" plural form in English, and "000" in that phrase is the place of
  // the number.
  EXPECT_EQ(shown, ReplaceAll(scene_.engine().localization().GetTranslation(
                                  "Chart/Defeat/GameStatisticsDescription/other"),
                              "000", "40"));
  EXPECT_EQ(shown, "The movement held out for 40 days. Tap a chart to see where it faltered.");
}

TEST_F(ChartsTest, TappingAChartEnlargesItAgainTheOtherAndBesideThemPutsThemBack) {
  Play(16);
  OpenCharts(true);
  Settle();
  ui::Widget& left = Widget(scene_, "popup/charts/left");
  ui::Widget& right = Widget(scene_, "popup/charts/right");
  // The resting places are noted before the first tap, to check later that both charts come back
  // to them exactly.
  const Vector2 leftHome = left.AnchoredPosition();
  const Vector2 rightHome = right.AnchoredPosition();

  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/charts/left"));
  Settle();
  EXPECT_EQ(Animations().CurrentStatus(), AnimationsController::Status::Left);
  // An enlarged chart moves to the middle sideways only and keeps its height.
  EXPECT_EQ(left.AnchoredPosition(), (Vector2{0, leftHome.y}));
  EXPECT_FLOAT_EQ(left.Scale(), AnimationsController::kSelectedScale);
  // The other chart shrinks to nothing and does not stay behind the enlarged one.
  EXPECT_EQ(right.Scale(), 0);
  // Taken after the tap, because enlarging a chart changes its place among the panel's children.
  // Later children are drawn on top.
  const auto order = Widget(scene_, "popup/charts").Children();
  const auto indexOf = [&order](const ui::Widget& widget) {
    return std::ranges::find_if(order, [&widget](const auto& child) { return child.get() == &widget; }) - order.begin();
  };
  EXPECT_GT(indexOf(left), indexOf(right)) << "the enlarged chart is drawn over the other";
  EXPECT_LT(indexOf(left), indexOf(Widget(scene_, "popup/charts/close"))) << "and under the buttons";

  // The second tap lands on the chart that is already enlarged, and that is what swaps the two.
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/charts/left"));
  Settle();
  EXPECT_EQ(Animations().CurrentStatus(), AnimationsController::Status::Right) << "the selected one gives way";
  EXPECT_EQ(right.AnchoredPosition(), (Vector2{0, rightHome.y}));
  // The chart that gives way is already back at its resting place, though still at scale 0.
  EXPECT_EQ(left.AnchoredPosition(), leftHome);
  EXPECT_EQ(left.Scale(), 0);

  // Beside the enlarged chart, on the panel's corner.
  const Rect panel = Widget(scene_, "popup/charts").ScreenRect();
  // Sixteen units inside the corner is on the panel but clear of the charts and the buttons.
  scene_.Tap({panel.x + 16, panel.y + 16});
  Settle();
  EXPECT_EQ(Animations().CurrentStatus(), AnimationsController::Status::None);
  EXPECT_EQ(left.AnchoredPosition(), leftHome);
  EXPECT_EQ(right.AnchoredPosition(), rightHome);
  EXPECT_EQ(left.Scale(), 1);
  EXPECT_EQ(right.Scale(), 1);
}

TEST_F(ChartsTest, SharingTheChartsSendsTheSummaryWithAScreenshot) {
  Play(20);
  OpenCharts(true);
  Settle();
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/charts/share"));
  const auto& sheet = static_cast<RecordingShareSheet&>(scene_.engine().shareSheet());
  ASSERT_EQ(sheet.Count(), 1);
  // The charts go out with a picture of the screen, while shared news is sent as text alone.
  EXPECT_TRUE(sheet.Last().withScreenshot);
  EXPECT_EQ(sheet.Last().text, "Chart/ShareText");
}

TEST_F(ChartsTest, ClosingTheChartsLeadsOnAsTheRestartButtonWithTheLevelStillPaused) {
  // The charts are opened without any days played by the test, as only the way out of them matters
  // here.
  OpenCharts(true);
  Settle();
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/charts/close"));
  EXPECT_TRUE(Visible(scene_, "popup/rating")) << "a first victory asks for a rating";
  // The game must not start running between the charts and the prompt.
  EXPECT_TRUE(scene_.level().IsPaused());
  ASSERT_TRUE(ui::ClickWidget(scene_.engine(), "popup/rating/close"));
  scene_.Frame();
  EXPECT_EQ(scene_.engine().scenes().ActiveSceneIndex(), kMenuScene);
}

TEST(ChartsShareTextTest, TheDaysAndTheIdeologysOwnNameFillTheText) {
  // The player's own name for the ideology, which the summary must not use.
  struct CustomName : GlobalParameterProvider {
    bool TryGetParameter(std::string_view name, std::string& value) const override {
      // Every other name is declined, so the rest of the parameters are filled in the usual way.
      if (name != "IDEOLOGY_CUSTOM_NAME") return false;
      value = "My Own Party";
      return true;
    }
  } custom;
  Localization localization;
  ASSERT_TRUE(localization.Load(MANIFESTO_SOURCE_DIR "/content"));
  localization.RegisterGlobalParameterProvider(&custom);
  for (const LanguageInfo& language : localization.Languages()) {
    ASSERT_TRUE(localization.SetCurrentLanguage(language.code));
    // Takes the number of days and the term of the ideology's name, not a name that has already
    // been translated.
    const std::string text = ChartsShareText(localization, 123, "Ideologies/Communism");
    EXPECT_NE(text.find("123"), std::string::npos) << text;
    EXPECT_NE(text.find(localization.GetTranslation("Ideologies/Communism")), std::string::npos) << text;
    EXPECT_EQ(text.find("My Own Party"), std::string::npos) << text;
    // A leftover "{[" would mean that a parameter was not filled in.
    EXPECT_EQ(text.find("{["), std::string::npos) << text;
  }
  // Replacing runs once from left to right. "000" becomes "1000", and the "000" inside "1000"
  // turns it into "11000"; the zeros just inserted are not searched again.
  EXPECT_EQ(ReplaceAll("000 and 1000", "000", "1000"), "1000 and 11000")
      << "a value holding the pattern is not replaced again";
}

// The bonus panels.

TEST(BonusPanelsTest, TheSelectionWaitsForTheTutorialAndAnOfferReplacesEveryPanel) {
  {
    // In a block of its own, so this scene is gone before the next one is built.
    PopupScene tutorial({.ideology = IdeologyType::Communism, .closeStartInfo = true, .tutorial = 0});
    tutorial.popups().OpenBonusesPanel();
    EXPECT_FALSE(Visible(tutorial, "popup/bonuses"));
  }
  PopupScene scene;
  scene.popups().OpenBonusesPanel();
  EXPECT_TRUE(Visible(scene, "popup/bonuses"));
  // Kept by the test; the popups hand back this same address as the offered bonus.
  BonusItem bonus;
  bonus.description = "Bonuses/Money";
  scene.popups().OpenBonusOfferPanel(&bonus);
  // The selection panel has left the list: an offer stands alone.
  EXPECT_EQ(scene.popups().OpenedPanels(), std::vector<ui::Widget*>{&Widget(scene, "popup/bonusOffer")});
  EXPECT_EQ(scene.popups().OfferedBonus(), &bonus);
  EXPECT_EQ(TermOf(scene, "popup/bonusOffer/slot/description"), "Bonuses/Money");
}

// The rating prompt.

class RatingTest : public ::testing::Test {
 protected:
  // Ends the level and leaves by the restart button, which leads either to the prompt or to the
  // menu. The prompt is open at once, while the menu needs one more frame.
  void EndAndRestart(PopupScene& scene, bool victory) {
    scene.level().endGameCallback.Raise(victory, 10);
    ASSERT_TRUE(ui::ClickWidget(scene.engine(), "popup/end/restart"));
  }
  bool InMenu(PopupScene& scene) { return scene.engine().scenes().ActiveSceneIndex() == kMenuScene; }
};

TEST_F(RatingTest, TheFirstVictoryAsksForARatingADefeatNever) {
  {
    // The defeat is played first in its own block, and its scene is destroyed before the victory
    // begins.
    PopupScene defeat;
    EndAndRestart(defeat, false);
    defeat.Frame();
    EXPECT_TRUE(InMenu(defeat));
  }
  PopupScene victory;
  EndAndRestart(victory, true);
  EXPECT_TRUE(Visible(victory, "popup/rating"));
  // The prompt takes the place of the end panel instead of lying over it.
  EXPECT_FALSE(Visible(victory, "popup/end"));
}

TEST_F(RatingTest, OnceAnsweredThePromptNeverOpensAgain) {
  {
    PopupScene scene;
    EndAndRestart(scene, true);
    ASSERT_TRUE(ui::ClickWidget(scene.engine(), "popup/rating/close"));
    scene.Frame();
    EXPECT_TRUE(InMenu(scene));
    // Closing the prompt without a rating counts as an answer and is stored.
    EXPECT_EQ(ReadInt(scene.engine().preferences(), keys::FirstSuccefullGame), 1);
  }
  // Answered in an earlier game.
  PopupScene next;
  // A new scene starts with its own preferences, so the earlier answer is written by hand, before
  // the game ends.
  Write(next.engine().preferences(), keys::FirstSuccefullGame, 1);
  EndAndRestart(next, true);
  next.Frame();
  EXPECT_TRUE(InMenu(next));
}

TEST_F(RatingTest, ALowRatingReturnsToTheMenuAfterItsDelayEvenWhilePaused) {
  PopupScene scene;
  EndAndRestart(scene, true);
  ASSERT_TRUE(ui::ClickWidget(scene.engine(), "popup/rating/star/3"));
  // The level's time stands still here, so the delay below must run on a clock that the pause does
  // not stop.
  ASSERT_TRUE(scene.level().IsPaused());
  // Turns the delay into frames of the fixed step. The checks come five frames before that moment
  // and five after it, so rounding to a whole frame does not matter.
  const int delayFrames = static_cast<int>(PopupPanelsUI::kLowRatingDelay / Clock::kFixedStep);
  for (int frame = 0; frame < delayFrames - 5; ++frame) scene.Frame();
  EXPECT_FALSE(InMenu(scene));
  for (int frame = 0; frame < 10; ++frame) scene.Frame();
  EXPECT_TRUE(InMenu(scene));
}

TEST_F(RatingTest, AHighRatingGoesThroughTheReviewAndReturnsOnceItWasShown) {
  PopupScene scene;
  // The scene's review service answers without waiting, which is why a single frame is enough
  // below.
  auto& review = static_cast<ImmediateReview&>(scene.engine().review());
  EndAndRestart(scene, true);
  ASSERT_TRUE(ui::ClickWidget(scene.engine(), "popup/rating/star/5"));
  scene.Frame();
  EXPECT_TRUE(InMenu(scene));
  // Exactly one launch, and the stored flag shows that the prompt counts as answered.
  EXPECT_EQ(review.Launches(), 1);
  EXPECT_EQ(ReadInt(scene.engine().preferences(), keys::FirstSuccefullGame), 1);
}

TEST_F(RatingTest, AFailedReviewLeavesThePromptOpen) {
  // The review has two steps that can fail. If the request fails, nothing is launched; if it
  // succeeds, one launch is tried and fails. The prompt must stay open both times.
  for (const bool requestFails : {true, false}) {
    PopupScene scene;
    auto& review = static_cast<ImmediateReview&>(scene.engine().review());
    review.requestSucceeds = !requestFails;
    review.launchSucceeds = false;
    // The service is set up to fail before the prompt opens, so the star finds it in that state.
    EndAndRestart(scene, true);
    ASSERT_TRUE(ui::ClickWidget(scene.engine(), "popup/rating/star/4"));
    scene.Frame();
    EXPECT_FALSE(InMenu(scene));
    EXPECT_TRUE(Visible(scene, "popup/rating"));
    EXPECT_EQ(review.Launches(), requestFails ? 0 : 1);
    ASSERT_TRUE(ui::ClickWidget(scene.engine(), "popup/rating/close")) << "the player can still leave";
  }
}

// The switches.

TEST(SoundSwitchesTest, SwitchesSetTheMixerAndStoreTheirLevel) {
  PopupScene scene;
  ASSERT_TRUE(ui::ClickWidget(scene.engine(), "popup/settingsButton"));
  // The switch's widget id, the mixer parameter it moves and the preference that keeps its level.
  struct Case {
    const char* toggle;
    const char* parameter;
    const StoredKey* key;
  };
  for (const Case& c : {Case{"popup/settings/music", "MusicVolume", &keys::MusicVolume},
                        Case{"popup/settings/sound", "SoundVolume", &keys::SoundVolume}}) {
    float decibels = 1;
    // The switches start on, so the first click turns this one off and the second turns it on
    // again.
    ASSERT_TRUE(ui::ClickWidget(scene.engine(), c.toggle));
    EXPECT_FALSE(static_cast<ui::Toggle&>(Widget(scene, c.toggle)).IsOn());
    ASSERT_TRUE(scene.engine().audio().GetFloat(c.parameter, decibels));
    EXPECT_EQ(decibels, volume_switch::kOff);
    // The store receives the same level as the mixer, not a flag for on or off.
    EXPECT_EQ(ReadFloat(scene.engine().preferences(), *c.key), volume_switch::kOff);
    ASSERT_TRUE(ui::ClickWidget(scene.engine(), c.toggle));
    ASSERT_TRUE(scene.engine().audio().GetFloat(c.parameter, decibels));
    EXPECT_EQ(decibels, volume_switch::kOn);
  }
}

// Layout.

// Every text shown in the open panels fits its box.
void ExpectNoTextOverflows(PopupScene& scene, const std::string& view) {
  // Lets the panels take up the language and data just set before their texts are measured.
  scene.Frame();
  ExpectShownTextsFit(scene.popups().Root(), view);
}

// The parameter is the window size the scene is built with.
class PopupLayoutTest : public ::testing::TestWithParam<Vector2> {};

TEST_P(PopupLayoutTest, NoTextOverflowsInAnyPanelInAnyLanguage) {
  // The tutorial counts as finished and the start panel is closed, as both would stand in the way
  // of the panels opened below.
  PopupScene scene({.ideology = IdeologyType::Communism, .closeStartInfo = true, .tutorial = 1, .window = GetParam()});
  Localization& localization = scene.engine().localization();
  ASSERT_TRUE(localization.Load(MANIFESTO_SOURCE_DIR "/content"));
  PopupPanelsUI& popups = scene.popups();
  for (const LanguageInfo& language : localization.Languages()) {
    ASSERT_TRUE(localization.SetCurrentLanguage(language.code));
    const std::string in = " (" + language.code + ")";
    // With this category the news also shows its share button, so that text is measured too.
    scene.newsCategory().category = NewsCategory::Category::EuroCommunism;
    popups.OpenNewsInfoPanel(&scene.news());
    ExpectNoTextOverflows(scene, "shared news" + in);
    popups.CloseNewsInfoPanel();
    popups.OpenSettingsPanel();
    ExpectNoTextOverflows(scene, "settings" + in);
    popups.OpenFirstNationCompletedPanel();
    ExpectNoTextOverflows(scene, "first nation" + in);
    popups.OpenPanel(Widget(scene, "popup/warInfo"));
    ExpectNoTextOverflows(scene, "war operations" + in);
    // Without money the perk panel has to show why it cannot be bought, so the reason is measured
    // with the rest.
    scene.level().SetMoney(0);
    scene.slot(0).SetState(PerkSlot::State::Accessible);
    popups.OpenPerkPanel(&scene.slot(0));
    ExpectNoTextOverflows(scene, "perk" + in);
    scene.slot(2).SetState(PerkSlot::State::Inaccessible);
    for (PerkSlot::SlotLockedState state :
         {PerkSlot::SlotLockedState::LowPopulationOrTime, PerkSlot::SlotLockedState::ExclusionPerk,
          PerkSlot::SlotLockedState::RequiredPerk, PerkSlot::SlotLockedState::LowStats}) {
      scene.slot(2).LockedState = state;
      // Two of the reasons name another perk, so both lists need an id the scene knows.
      scene.perk(2).exclusionPerks = {1001};
      scene.perk(2).requiredPerks = {1001};
      popups.OpenPerkLockedPanel(scene.slot(2));
      ExpectNoTextOverflows(scene, "locked perk" + in);
    }
    // Victory and defeat have different texts on the end panel and on the charts, so each is laid
    // out with its own outcome.
    for (bool victory : {true, false}) {
      popups.OpenEndGamePanel(victory, 9'876'543'210);
      ExpectNoTextOverflows(scene, "end" + in);
      popups.OpenChartsPanel();
      ExpectNoTextOverflows(scene, "charts" + in);
    }
    popups.OpenBonusesPanel();
    ExpectNoTextOverflows(scene, "bonuses" + in);
    popups.OpenPanel(Widget(scene, "popup/rating"));
    ExpectNoTextOverflows(scene, "rating" + in);
  }
}

// The standard size and the smallest window, each in every language.
INSTANTIATE_TEST_SUITE_P(Windows, PopupLayoutTest, ::testing::Values(Vector2{1280, 720}, Vector2{800, 450}));

}  // namespace
}  // namespace manifesto
