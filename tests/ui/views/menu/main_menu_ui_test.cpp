// The main menu: resuming a saved level, the completed-difficulty popup, the first-start language
// panel, switching the language, abandoning a saved level for Freedom mode, the web pages, the
// daily gift and the sound switches.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio.h"
#include "platform/browser.h"
#include "ui/text.h"
#include "ui/toggle.h"
#include "ui/views/bonuses/ui_day_reward_behaviour.h"
#include "ui/views/menu/ideology_slot_ui.h"
#include "ui/views/support/menu_scene.h"

namespace manifesto {
namespace {

// Each test prepares the stored keys, calls Launch() to enter the menu and then acts through
// widget ids, as a player would. Click() fails when a widget cannot be reached, for example under
// a covering panel, so most steps assert it before going on. Launching again on the same scene
// enters the menu anew with the preferences and the game manager kept, which is how a later start
// is played. Keys must be written before the launch that is to read them; above all, without
// FirstEnter the language panel covers the menu.
TEST(MainMenuStartTest, WithoutASavedLevelTheStartButtonOpensTheIdeologyList) {
  MenuScene scene;
  scene.Launch();
  // Nothing is stored yet, so the language panel is open and has to go before the start button can
  // be reached.
  ASSERT_TRUE(scene.Click("menu/startLanguage/apply"));
  EXPECT_EQ(scene.Shown("menu/start"), "Play");
  ASSERT_TRUE(scene.Click("menu/start"));
  EXPECT_TRUE(scene.Visible("menu/ideologyPanel"));
  EXPECT_FALSE(scene.Visible("menu/startPanel"));
  ASSERT_TRUE(scene.Click("menu/ideology/Militarism"));
  EXPECT_TRUE(scene.Visible("menu/difficultyPanel"));
  // Escape steps back one panel at a time.
  scene.Key(Key::Escape);
  EXPECT_FALSE(scene.Visible("menu/difficultyPanel"));
  EXPECT_TRUE(scene.Visible("menu/ideologyPanel"));
  scene.Key(Key::Escape);
  EXPECT_TRUE(scene.Visible("menu/startPanel"));
  ASSERT_TRUE(scene.Click("menu/start"));
  ASSERT_TRUE(scene.Click("menu/ideology/Capitalism"));
  ASSERT_TRUE(scene.Click("menu/difficulty/Normal"));
  EXPECT_EQ(scene.engine().scenes().ActiveSceneIndex(), kLevelScene);
  EXPECT_EQ(ReadInt(scene.preferences(), keys::Difficult), 1);
  EXPECT_EQ(scene.manager().Ideology().ideologyType, IdeologyType::Capitalism);
}

TEST(MainMenuStartTest, ASavedLevelIsResumedAtItsStoredDifficulty) {
  MenuScene scene;
  Preferences& preferences = scene.preferences();
  // Keeps the first-start language panel away, which would otherwise catch the click on the start
  // button.
  Write(preferences, keys::FirstEnter, 1);
  Write(preferences, keys::ResumeGame, 1);
  Write(preferences, keys::Difficult, 2);
  Write(preferences, keys::IdeologyIndex, static_cast<int>(IdeologyType::Pacifism));
  Write(preferences, keys::Money, 42.0f);
  scene.Launch();
  EXPECT_TRUE(scene.menu().ResumesSavedLevel());
  EXPECT_EQ(scene.Shown("menu/start"), "Continue");
  ASSERT_TRUE(scene.Click("menu/start"));
  EXPECT_EQ(scene.engine().scenes().ActiveSceneIndex(), kLevelScene);
  EXPECT_EQ(scene.manager().Difficult(), GameDifficult::Hard);
  EXPECT_EQ(scene.manager().Ideology().ideologyType, IdeologyType::Pacifism);
  // A new game wipes this value, so finding it unchanged shows that the level was resumed and not
  // started afresh.
  EXPECT_EQ(ReadFloat(preferences, keys::Money), 42.0f) << "resuming keeps the saved level";
}

TEST(MainMenuStartTest, AStoredDifficultyOutOfRangeResumesOnEasy) {
  MenuScene scene;
  Write(scene.preferences(), keys::ResumeGame, 1);
  Write(scene.preferences(), keys::Difficult, 7);
  scene.Launch();
  // Called directly: FirstEnter is not stored here, so the language panel covers the start button.
  // The stored 7 matches no difficulty and falls back to Easy.
  scene.menu().ResumeGame();
  EXPECT_EQ(scene.engine().scenes().ActiveSceneIndex(), kLevelScene);
  EXPECT_EQ(scene.manager().Difficult(), GameDifficult::Easy);
}

// Starts from a saved Communism level. Money stands for the values that belong to the level,
// Tutorial for those of the player's profile; abandoning the level must wipe the first and keep
// the second.
class AbandonTest : public ::testing::Test {
 protected:
  AbandonTest() {
    Preferences& preferences = scene_.preferences();
    Write(preferences, keys::FirstEnter, 1);
    Write(preferences, keys::ResumeGame, 1);
    Write(preferences, keys::IdeologyIndex, static_cast<int>(IdeologyType::Communism));
    Write(preferences, keys::Money, 42.0f);
    Write(preferences, keys::Tutorial, 1);
    scene_.Launch();
  }
  MenuScene scene_;
};

TEST_F(AbandonTest, FreedomModeOverASavedLevelAsksFirstAndWipesTheLevelBeforeTheNewOneStarts) {
  ASSERT_TRUE(scene_.Click("menu/freedomMode"));
  EXPECT_TRUE(scene_.Visible("menu/abandonPanel"));
  EXPECT_FALSE(scene_.Visible("menu/difficultyPanel"));
  // Confirming only leads on to the Freedom panel. The saved level is wiped when the new one
  // starts, so the player can still turn back in between.
  ASSERT_TRUE(scene_.Click("menu/abandonPanel/confirm"));
  EXPECT_TRUE(scene_.Visible("menu/freedomPanel"));
  ASSERT_TRUE(scene_.Click("menu/freedom/start"));
  Preferences& preferences = scene_.preferences();
  EXPECT_EQ(scene_.engine().scenes().ActiveSceneIndex(), kLevelScene);
  EXPECT_EQ(scene_.manager().Ideology().ideologyType, IdeologyType::FreedomMode);
  EXPECT_FALSE(Has(preferences, keys::Money)) << "no saved value may carry over to another ideology";
  EXPECT_EQ(ReadInt(preferences, keys::ResumeGame), 0);
  EXPECT_EQ(ReadInt(preferences, keys::Tutorial), 1) << "the profile survives";
}

// Covers both ways out: cancelling the question itself, and confirming it but then leaving the
// Freedom panel. After each of them the saved level must still be there to continue.
TEST_F(AbandonTest, BackingOutKeepsTheSavedLevel) {
  ASSERT_TRUE(scene_.Click("menu/freedomMode"));
  ASSERT_TRUE(scene_.Click("menu/abandonPanel/cancel"));
  EXPECT_FALSE(scene_.Visible("menu/abandonPanel"));
  ASSERT_TRUE(scene_.Click("menu/freedomMode"));
  ASSERT_TRUE(scene_.Click("menu/abandonPanel/confirm"));
  ASSERT_TRUE(scene_.Click("menu/freedom/back"));
  EXPECT_EQ(ReadFloat(scene_.preferences(), keys::Money), 42.0f);
  ASSERT_TRUE(scene_.Click("menu/start"));
  EXPECT_EQ(scene_.engine().scenes().ActiveSceneIndex(), kLevelScene);
  EXPECT_EQ(ReadFloat(scene_.preferences(), keys::Money), 42.0f);
}

TEST(CompletedDifficultyTest, AFirstEasyWinIsAnnouncedOnceAndAHardWinNever) {
  MenuScene scene;
  Write(scene.preferences(), keys::FirstEnter, 1);
  scene.Launch();
  MyGameManager& manager = scene.manager();
  manager.SelectIdeology(IdeologyType::Capitalism);
  manager.SetDifficult(GameDifficult::Easy);
  // Records the win; the popup waits for the next time the menu is launched.
  manager.Victory();
  scene.Launch();
  EXPECT_TRUE(scene.Visible("menu/completedPanel"));
  EXPECT_EQ(scene.Shown("menu/completedPanel/text"), "Capitalism won on Easy");
  // Already reset while the popup is still open, so the win is not announced again even if the
  // player never presses OK.
  EXPECT_EQ(ReadInt(scene.preferences(), keys::PrevIdeologyIndex), -1);
  auto* slot = dynamic_cast<IdeologySlotUI*>(ui::FindWidget(scene.engine(), "menu/ideology/Capitalism"));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->FilledStars(), 1);
  ASSERT_TRUE(scene.Click("menu/completedPanel/ok"));
  EXPECT_FALSE(scene.Visible("menu/completedPanel"));

  scene.Launch();
  EXPECT_FALSE(scene.Visible("menu/completedPanel"));

  // The manager still has Capitalism selected from before, so only the difficulty changes. The win
  // raises the slot from one star to three without a popup.
  manager.SetDifficult(GameDifficult::Hard);
  manager.Victory();
  scene.Launch();
  EXPECT_FALSE(scene.Visible("menu/completedPanel"));
  // Looked up again because each launch builds the menu anew, and the earlier pointer belongs to
  // the old one. The cast gives null for a missing widget or one of another type, hence the check.
  slot = dynamic_cast<IdeologySlotUI*>(ui::FindWidget(scene.engine(), "menu/ideology/Capitalism"));
  ASSERT_NE(slot, nullptr);
  EXPECT_EQ(slot->FilledStars(), 3);
}

TEST(IdeologySlotTest, EachStoredStateHasItsLookAndOthersKeepTheLast) {
  MenuScene scene;
  scene.Launch();
  auto& slot = *dynamic_cast<IdeologySlotUI*>(ui::FindWidget(scene.engine(), "menu/ideology/Anarchy"));
  // Pairs of stored state and stars: 0 is locked, 1 is open without stars, and 2 to 4 show one to
  // three. The order matters: 9 and -1 are unknown and keep the look of the row before them, so
  // they must follow the row with three stars.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {4, 3}, {9, 3}, {-1, 3}};
  for (const auto& [stored, stars] : cases) {
    scene.manager().IdeologiesData().ideologiesState[static_cast<std::size_t>(IdeologyType::Anarchy)] = stored;
    slot.UpdateUI();
    EXPECT_EQ(slot.FilledStars(), stars) << stored;
    EXPECT_EQ(ui::FindWidget(scene.engine(), "menu/ideology/Anarchy/lock")->IsVisible(), stored == 0) << stored;
  }
}

TEST(IdeologyListTest, TheGridIsCentredBetweenTheTitleAndTheBackButton) {
  MenuScene scene;
  scene.Launch();
  ASSERT_TRUE(scene.Click("menu/startLanguage/apply"));
  ASSERT_TRUE(scene.Click("menu/start"));
  const auto rect = [&scene](std::string_view id) { return ui::FindWidget(scene.engine(), id)->LayoutRect(); };
  const Rect title = rect("menu/ideologyPanel/title");
  const Rect back = rect("menu/ideologyPanel/back");
  const Rect first = rect("menu/ideology/Communism");
  const Rect last = rect("menu/ideology/Capitalism");
  const float above = first.y - (title.y + title.height);
  const float below = back.y - (last.y + last.height);
  // Needed beside the comparison below: a grid overlapping the title and the button equally would
  // have matching gaps too, both negative.
  EXPECT_GT(above, 0);
  EXPECT_NEAR(above, below, 30) << "no empty third of the screen under the list";
}

TEST(StartLanguagePanelTest, OnlyTheVeryFirstStartShowsIt) {
  MenuScene scene;
  scene.Launch();
  EXPECT_TRUE(scene.Visible("menu/startLanguage"));
  EXPECT_FALSE(scene.Click("menu/start")) << "the panel covers the menu";
  // Stored by the launch itself and not by the apply button, so leaving the game with the panel
  // open does not bring it back.
  EXPECT_EQ(ReadInt(scene.preferences(), keys::FirstEnter), 1);
  scene.Launch();
  // On later starts the panel is not merely hidden: it is not made at all.
  EXPECT_EQ(ui::FindWidget(scene.engine(), "menu/startLanguage"), nullptr);
  EXPECT_TRUE(scene.Click("menu/start"));
}

TEST(LanguageSwitchTest, ApplyingALanguageTranslatesEveryShownTextAtOnce) {
  MenuScene scene;
  scene.Launch();
  ASSERT_TRUE(scene.Click("menu/startLanguage/languageNext"));
  EXPECT_EQ(scene.Shown("menu/startLanguage/language"), "Русский");
  EXPECT_EQ(scene.Shown("menu/title"), "Manifesto") << "stepping alone applies nothing";
  ASSERT_TRUE(scene.Click("menu/startLanguage/apply"));
  // Applying must reach texts that are already on screen, so the title and the start button are
  // read again without another launch.
  EXPECT_EQ(scene.engine().localization().CurrentLanguage(), "ru");
  EXPECT_EQ(scene.Shown("menu/title"), "Манифест");
  EXPECT_EQ(scene.Shown("menu/start"), "Играть");
  EXPECT_EQ(ReadInt(scene.preferences(), keys::LanguageIndex), 1);

  ASSERT_TRUE(scene.Click("menu/settings"));
  // The settings have a picker of their own, which must show the language applied in the other
  // panel.
  EXPECT_EQ(scene.Shown("menu/settings/language"), "Русский");
  ASSERT_TRUE(scene.Click("menu/settings/languagePrev"));
  ASSERT_TRUE(scene.Click("menu/settings/languageApply"));
  EXPECT_EQ(scene.Shown("menu/title"), "Manifesto");
  EXPECT_EQ(scene.Shown("menu/start"), "Play");
}

TEST(WebPageTest, TheLogoAndTheInformationLinkOpenTheirConfiguredAddresses) {
  MenuScene scene;
  // Set before Launch, so that the menu is built with this configuration.
  scene.links.help = "";
  Write(scene.preferences(), keys::FirstEnter, 1);
  scene.Launch();
  auto& browser = static_cast<RecordingBrowser&>(scene.engine().browser());
  ASSERT_TRUE(scene.Click("menu/logo"));
  EXPECT_EQ(browser.LastOpened(), "https://manifesto.example/");
  ASSERT_TRUE(scene.Click("menu/info"));
  EXPECT_TRUE(scene.Visible("menu/infoPanel"));
  ASSERT_TRUE(scene.Click("menu/infoPanel/link"));
  // The browser keeps the last address it was given, so still finding the logo's shows that this
  // click opened nothing.
  EXPECT_EQ(browser.LastOpened(), "https://manifesto.example/") << "no address, nothing opened";
}

class DailyGiftTest : public ::testing::Test {
 protected:
  DailyGiftTest() {
    // Only the language panel is kept away; the tutorial is left unfinished, and each test decides
    // when to mark it done.
    Write(scene_.preferences(), keys::FirstEnter, 1);
    scene_.Launch();
  }
  UIDayRewardBehaviour& Gift() { return *static_cast<UIDayRewardBehaviour*>(ui::FindWidget(scene_.engine(), "menu/gift")); }
  MenuScene scene_;
};

TEST_F(DailyGiftTest, TheGiftWaitsForTheTutorialAndShowsOnce) {
  // BonusReward is the flag that a gift is due, while bonusReward, read further down, is the list
  // of what it holds.
  scene_.manager().BonusReward = true;
  scene_.Frame();
  EXPECT_FALSE(scene_.Visible("menu/gift"));
  // The flag has to survive the wait, or the gift would be lost before the tutorial ends. It is
  // cleared only in the frame that shows the gift.
  EXPECT_TRUE(scene_.manager().BonusReward);
  Write(scene_.preferences(), keys::Tutorial, 1);
  scene_.Frame();
  EXPECT_TRUE(scene_.Visible("menu/gift"));
  EXPECT_FALSE(scene_.manager().BonusReward);
  EXPECT_EQ(static_cast<ui::Text*>(ui::FindWidget(scene_.engine(), "menu/gift/title"))->Term(), "Daily gift");
  EXPECT_EQ(Gift().Rewards().size(), scene_.manager().bonusReward.size());
  ASSERT_TRUE(scene_.Click("menu/gift/ok"));
  EXPECT_FALSE(scene_.Visible("menu/gift"));
  EXPECT_FALSE(scene_.Visible("menu/popup"));
}

TEST_F(DailyGiftTest, AnAdditionalGiftFollowsTheDailyOneAndTheSecondClickTakesOnlyIt) {
  Write(scene_.preferences(), keys::Tutorial, 1);
  // Both flags are raised before the same frame, so the order seen below is the menu's choice: the
  // daily gift first, then the additional one.
  scene_.manager().AdditionalReward = true;
  scene_.manager().BonusReward = true;
  scene_.Frame();
  ASSERT_TRUE(scene_.Click("menu/gift/ok"));
  // The same panel stays open and only its content changes, so the title is what tells the two
  // gifts apart.
  EXPECT_TRUE(scene_.Visible("menu/gift"));
  EXPECT_EQ(static_cast<ui::Text*>(ui::FindWidget(scene_.engine(), "menu/gift/title"))->Term(),
            "AdditionalReward/Title");
  ASSERT_TRUE(scene_.Click("menu/gift/ok"));
  EXPECT_FALSE(scene_.Visible("menu/gift"));
  EXPECT_FALSE(scene_.Visible("menu/popup"));
}

TEST(SoundSwitchTest, StoredLevelsSetTheSwitchesAndFlippingStoresAndSetsTheMixer) {
  MenuScene scene;
  Write(scene.preferences(), keys::FirstEnter, 1);
  // The switches store levels in decibels: -80 for off and 0 for on. Only music gets a stored
  // level here, so the sound switch shows what happens without one.
  Write(scene.preferences(), keys::MusicVolume, -80.0f);
  scene.Launch();
  auto& music = *static_cast<ui::Toggle*>(ui::FindWidget(scene.engine(), "menu/settings/music"));
  auto& sound = *static_cast<ui::Toggle*>(ui::FindWidget(scene.engine(), "menu/settings/sound"));
  EXPECT_FALSE(music.IsOn());
  EXPECT_TRUE(sound.IsOn()) << "no stored level leaves the switch as it is";
  // Launching must not write a level of its own; the key appears only once the player flips the
  // switch.
  EXPECT_FALSE(Has(scene.preferences(), keys::SoundVolume));
  ASSERT_TRUE(scene.Click("menu/settings"));
  ASSERT_TRUE(scene.Click("menu/settings/sound"));
  EXPECT_EQ(ReadFloat(scene.preferences(), keys::SoundVolume), -80.0f);
  float decibels = 0;
  // Reads the level back from the mixer, as storing it alone would leave the sound playing until
  // the next start.
  ASSERT_TRUE(scene.engine().audio().GetFloat("SoundVolume", decibels));
  EXPECT_EQ(decibels, -80.0f);
  ASSERT_TRUE(scene.Click("menu/settings/music"));
  // Music started switched off, so the same click goes the other way and stores 0.
  EXPECT_EQ(ReadFloat(scene.preferences(), keys::MusicVolume), 0.0f);
}

}  // namespace
}  // namespace manifesto
