// The level tutorial in a level: pausing as each step says, advancing once per tap or report,
// finishing or being skipped with the flags it stores, Militarism's own sequence, the propaganda
// demonstration and the menu's sequence.
#include <gtest/gtest.h>

#include "game/stored_keys.h"
#include "platform/scene_manager.h"
#include "support/level_fixture.h"
#include "tutorial/bonus_propaganda_tutorial.h"
#include "tutorial/tutorial_manager.h"
#include "tutorial/ui_tutorial_manager.h"

namespace manifesto {
namespace {

TutorialTextEntry Step(int id, bool paused, std::string target = {}, bool continueButton = true) {
  TutorialTextEntry entry;
  entry.tutorialItem.id = id;
  entry.tutorialItem.timePaused = paused;
  entry.tutorialItem.disableContinueButton = !continueButton;
  entry.tutorialItem.enableTextPanel = true;
  entry.tutorialItem.text = "Tutorial/Next";
  entry.target = std::move(target);
  return entry;
}

// Steps in the order they are shown, authored out of order.
TutorialContent Content() {
  TutorialContent content;
  content.level = {Step(30, true), Step(10, true), Step(20, false, "nation:US", false),
                   Step(25, false, "marker:completed:US", false)};
  content.militarism = {Step(10, true), Step(20, true)};
  content.menu = {Step(10, false), Step(20, false, "menu/start", false), Step(30, false)};
  return content;
}

class TutorialInALevel : public testing::Test {
 protected:
  explicit TutorialInALevel(IdeologyType ideology = IdeologyType::Communism)
      : fixture_(Setup(ideology)) {}

  LevelFixtureSetup Setup(IdeologyType ideology) {
    LevelFixtureSetup setup;
    setup.ideology = ideology;
    setup.tutorialDone = false;
    setup.addToScene = [this](SceneBuild& build, LevelManager& level) {
      build.Create<TutorialManager>(level, content_);
      build.Create<BonusPropagandaTutorial>(level);
    };
    return setup;
  }

  TutorialManager* tutorial() { return TutorialManager::Instance(); }
  // Past the welcome and the first nation, to the step of the converted marker.
  void ReachMarkerStep() {
    fixture_.Frames(2);
    tutorial()->Next();
    fixture_.Frames(1);
    fixture_.Tap(LevelFixture::CenterOf(0));
    fixture_.Frames(1);
  }
  int Index() { return tutorial() ? tutorial()->CurrentTutorialEntry()->tutorialItem.id : -1; }
  bool Paused() { return fixture_.level().Speed().Holds(PauseReason::Tutorial); }

  TutorialContent content_ = Content();
  LevelFixture fixture_;
};

TEST_F(TutorialInALevel, StepsShowInIdOrderPausingAsEachSaysAndAdvanceOncePerTap) {
  fixture_.Frames(2);
  ASSERT_NE(tutorial(), nullptr);
  EXPECT_EQ(Index(), 10);
  EXPECT_TRUE(tutorial()->Presented());
  EXPECT_TRUE(Paused());
  tutorial()->Next();
  // Presented at the end of the frame it became current in.
  EXPECT_FALSE(tutorial()->Presented());
  fixture_.Frames(1);
  EXPECT_EQ(Index(), 20);
  EXPECT_FALSE(Paused());
  // Reports the step does not wait for change nothing.
  tutorial()->LevelActionDone(TutorialAction::CompletedMarkerTapped);
  tutorial()->LevelActionDone(TutorialAction::PerkSlotTapped);
  EXPECT_EQ(Index(), 20);
  // Only the United States takes the tap, and the step ends once for two taps.
  fixture_.Tap(LevelFixture::CenterOf(1));
  EXPECT_EQ(Index(), 20);
  fixture_.Tap(LevelFixture::CenterOf(0));
  fixture_.Tap(LevelFixture::CenterOf(0));
  EXPECT_EQ(Index(), 25);
  EXPECT_EQ(ReadInt(fixture_.preferences(), keys::FirstSelectedNation), static_cast<int>(NationId::US));
  EXPECT_EQ(ReadInt(fixture_.preferences(), keys::Tutorial), 0);
}

TEST_F(TutorialInALevel, FinishingStoresTheFlagsAndReleasesTheLevel) {
  ReachMarkerStep();
  tutorial()->Next();
  fixture_.Frames(1);
  tutorial()->Next();
  fixture_.Frames(1);
  EXPECT_EQ(tutorial(), nullptr);
  EXPECT_EQ(ReadInt(fixture_.preferences(), keys::Tutorial), 1);
  EXPECT_EQ(ReadInt(fixture_.preferences(), keys::ResumeGame), 1);
  EXPECT_FALSE(Paused());
  EXPECT_TRUE(fixture_.level().TutorialDone());
}

TEST_F(TutorialInALevel, SkippingCountsAsDoneButAnUnstartedLevelIsNotResumable) {
  fixture_.Frames(2);
  tutorial()->Skip();
  fixture_.Frames(1);
  EXPECT_EQ(tutorial(), nullptr);
  EXPECT_EQ(ReadInt(fixture_.preferences(), keys::Tutorial), 1);
  EXPECT_EQ(ReadInt(fixture_.preferences(), keys::ResumeGame), 0);
  EXPECT_FALSE(Paused());
  // Every nation takes the first tap now.
  fixture_.Tap(LevelFixture::CenterOf(1));
  EXPECT_EQ(ReadInt(fixture_.preferences(), keys::FirstSelectedNation), static_cast<int>(NationId::CA));
}

TEST_F(TutorialInALevel, ThePropagandaDemonstrationAddsAThreeHundredthAFrameAndHandsOverTheMarker) {
  ReachMarkerStep();
  ASSERT_EQ(Index(), 25);
  // The marker step's demonstration: the step before the marker one would be the card's.
  Nation& us = fixture_.nation(NationId::US);
  const int perFrame = us.NationItem().population / 300;
  BonusPropagandaTutorial* demonstration = BonusPropagandaTutorial::Instance();
  ASSERT_NE(demonstration, nullptr);
  fixture_.Frames(3);
  const int before = us.nationData.followers;
  demonstration->Press();
  fixture_.Frames(1);
  const int afterOne = us.nationData.followers;
  fixture_.Frames(1);
  EXPECT_EQ(us.nationData.followers - afterOne, perFrame);
  EXPECT_GE(afterOne - before, perFrame);
  ASSERT_TRUE(fixture_.RunUntil([&] { return BonusPropagandaTutorial::Instance() == nullptr; }, 2000));
  EXPECT_TRUE(us.IsCompleted);
  // The shown marker went to the next step, and the current one ended.
  ASSERT_TRUE(fixture_.RunUntil([&] { return Index() == 30; }, 600));
}

class MilitarismTutorialInALevel : public TutorialInALevel {
 protected:
  MilitarismTutorialInALevel() : TutorialInALevel(IdeologyType::Militarism) {}
};

TEST_F(MilitarismTutorialInALevel, RunsItsOwnStepsAndNeverStoresTheTutorial) {
  fixture_.Frames(2);
  ASSERT_NE(tutorial(), nullptr);
  EXPECT_TRUE(tutorial()->IsMilitarism());
  EXPECT_STREQ(tutorial()->ContinueTerm(), "Got it");
  EXPECT_EQ(tutorial()->TutorialData().size(), 2u);
  EXPECT_TRUE(Paused());
  tutorial()->Next();
  fixture_.Frames(1);
  tutorial()->Next();
  fixture_.Frames(1);
  EXPECT_EQ(tutorial(), nullptr);
  EXPECT_EQ(ReadInt(fixture_.preferences(), keys::Tutorial), 0);
  EXPECT_EQ(ReadInt(fixture_.preferences(), keys::ResumeGame), 1);
  EXPECT_TRUE(fixture_.level().TutorialDone());
  EXPECT_FALSE(Paused());
}

TEST(TutorialDone, ALevelAfterTheTutorialHasNone) {
  const TutorialContent content = Content();
  LevelFixtureSetup setup;
  setup.addToScene = [&content](SceneBuild& build, LevelManager& level) { build.Create<TutorialManager>(level, content); };
  LevelFixture fixture(setup);
  fixture.Frames(2);
  EXPECT_EQ(TutorialManager::Instance(), nullptr);
  EXPECT_FALSE(fixture.level().Speed().Holds(PauseReason::Tutorial));
}

TEST(MenuTutorial, WaitsUntilTheMenuIsReadyAndAdvancesOncePerNext) {
  const TutorialContent content = Content();
  bool ready = false;
  LevelFixtureSetup setup;
  setup.tutorialDone = false;
  setup.addToScene = [&](SceneBuild& build, LevelManager&) {
    build.Create<UITutorialManager>(content).readyToShow = [&ready] { return ready; };
  };
  LevelFixture fixture(setup);
  fixture.Frames(3);
  UITutorialManager* tutorial = UITutorialManager::Instance();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(tutorial->Running());
  ready = true;
  fixture.Frames(2);
  EXPECT_TRUE(tutorial->Presented());
  EXPECT_EQ(tutorial->CurrentIndex(), 0);
  tutorial->Next();
  EXPECT_EQ(tutorial->CurrentIndex(), 1);
  fixture.Frames(1);
  tutorial->Next();
  fixture.Frames(1);
  tutorial->Next();
  fixture.Frames(1);
  EXPECT_EQ(UITutorialManager::Instance(), nullptr);
  // Finishing the menu's sequence is not finishing the level tutorial.
  EXPECT_EQ(ReadInt(fixture.preferences(), keys::Tutorial), 0);
}

}  // namespace
}  // namespace manifesto
