// The Freedom mode setup panel: its controls clamp what they are given, Start stores the record
// as JSON and begins the level with it, and the panel opens with it next time.
#include <gtest/gtest.h>

#include "platform/record_json.h"
#include "ui/slider.h"
#include "ui/toggle.h"
#include "ui/views/support/menu_scene.h"

namespace manifesto {
namespace {

// Plays the menu's setup panel from a launched scene: moves the sliders, presses Start, then
// compares the stored JSON, the manager's copy and the panel of a second launch. The preferences
// belong to the scene and outlive a launch, which is what lets the second panel show the first
// one's choices. The other test follows the tutorial flags through the same Start button. Sliders
// are found by id and cast, so an id of another widget type would give a null pointer.
ui::Slider& SliderOf(MenuScene& scene, std::string_view id) {
  return *dynamic_cast<ui::Slider*>(ui::FindWidget(scene.engine(), id));
}

class SetupFreedomModeTest : public ::testing::Test {
 protected:
  // Both flags are written before the launch, so the menu comes up with the first entry and the
  // tutorial already behind it.
  SetupFreedomModeTest() {
    Write(scene_.preferences(), keys::FirstEnter, 1);
    Write(scene_.preferences(), keys::Tutorial, 1);
    scene_.Launch();
  }
  MenuScene scene_;
};

TEST_F(SetupFreedomModeTest, StartStoresTheClampedSettingsAsJsonAndTheNextPanelShowsThem) {
  ASSERT_TRUE(scene_.Click("menu/freedomMode"));
  ASSERT_TRUE(scene_.Visible("menu/freedomPanel"));
  EXPECT_FALSE(scene_.Visible("menu/difficultyPanel"));
  // The editor data's initial values.
  EXPECT_EQ(SliderOf(scene_, "menu/freedom/firstNation").Value(), 5);
  EXPECT_EQ(SliderOf(scene_, "menu/freedom/newsImpact").Value(), 1);
  // Out of range values stop at the ends; the step buttons move by whole steps.
  SliderOf(scene_, "menu/freedom/firstNation").SetValue(80);
  // Far above the slider's range, so it lands on the maximum. One press of "less" below then takes
  // it a single step down, to the 39000 in the record.
  SliderOf(scene_, "menu/freedom/maxReaction").SetValue(1e9f);
  // Two presses bring the news impact from its initial 1 to the 0 stored below.
  ASSERT_TRUE(scene_.Click("menu/freedom/newsImpact/less"));
  ASSERT_TRUE(scene_.Click("menu/freedom/newsImpact/less"));
  ASSERT_TRUE(scene_.Click("menu/freedom/maxReaction/less"));
  ASSERT_TRUE(scene_.Click("menu/freedom/war"));
  ASSERT_TRUE(scene_.Click("menu/freedom/start"));

  // Compared as one string, so the order of the fields and the number format count as well as the
  // values. The 80 asked for the first nation appears as 50, the end of its slider.
  const std::string expected =
      R"({"FirstNationFollowersPercent":50,"ImpactNewsProbability":0,"IdeologyColor":"#E53935FF","WarMode":true,"MaxReaction":39000})";
  EXPECT_EQ(ReadString(scene_.preferences(), keys::FreedomModeData), expected);
  ASSERT_TRUE(scene_.manager().FreedomModeData().has_value());
  EXPECT_EQ(ToJson(*scene_.manager().FreedomModeData()), expected);
  EXPECT_EQ(scene_.manager().Ideology().ideologyType, IdeologyType::FreedomMode);
  EXPECT_EQ(scene_.engine().scenes().ActiveSceneIndex(), kLevelScene);

  // A second launch of the same scene builds the menu again over the preferences just written.
  scene_.Launch();
  ASSERT_TRUE(scene_.Click("menu/freedomMode"));
  EXPECT_EQ(SliderOf(scene_, "menu/freedom/firstNation").Value(), 50);
  EXPECT_EQ(SliderOf(scene_, "menu/freedom/newsImpact").Value(), 0);
  EXPECT_EQ(SliderOf(scene_, "menu/freedom/maxReaction").Value(), 39000);
  EXPECT_TRUE(dynamic_cast<ui::Toggle*>(ui::FindWidget(scene_.engine(), "menu/freedom/war"))->IsOn());
}

TEST_F(SetupFreedomModeTest, TheReplaySwitchMakesOnlyTheNextNewLevelShowTheTutorial) {
  ASSERT_TRUE(scene_.Click("menu/settings"));
  ASSERT_TRUE(scene_.Click("menu/settings/replayTutorial"));
  // The switch only leaves a request; the finished tutorial's flag stays 1 until a level starts.
  EXPECT_EQ(ReadInt(scene_.preferences(), keys::ReplayTutorial), 1);
  EXPECT_EQ(ReadInt(scene_.preferences(), keys::Tutorial), 1) << "a saved level stays resumable until a new one starts";
  ASSERT_TRUE(scene_.Click("menu/settings/close"));
  ASSERT_TRUE(scene_.Click("menu/freedomMode"));
  ASSERT_TRUE(scene_.Click("menu/freedom/start"));
  // Starting the level spends the request: the tutorial flag drops to 0 and the request is
  // cleared, so a later level does not replay it.
  EXPECT_EQ(ReadInt(scene_.preferences(), keys::Tutorial), 0);
  EXPECT_EQ(ReadInt(scene_.preferences(), keys::ReplayTutorial), 0);
}

}  // namespace
}  // namespace manifesto
