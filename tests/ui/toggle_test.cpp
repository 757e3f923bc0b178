// Toggles: clicks, change events and exclusive groups.
#include "ui/toggle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/support/interface_fixture.h"
#include "ui/toggle_group.h"

namespace manifesto::ui {
namespace {

// Clicks and sets three toggles, alone or in one group, and checks the order of the changes they
// raise. Each change goes into one shared log as the toggle's index and a sign, so "0-" means the
// first toggle went off. The canvas owns the toggles and the fixture keeps plain pointers to them.
// Clicks aim at screen rectangles, so a test runs a frame before its first click.
class ToggleTest : public InterfaceFixture {
 protected:
  // Three 100×40 toggles in a row across the top, each recording its changes.
  ToggleTest() {
    for (int index = 0; index < 3; ++index) {
      Toggle& toggle = Root().Add<Toggle>("toggle" + std::to_string(index));
      // The step of 150 leaves gaps of 50 between toggles 100 wide, so a click on one centre
      // cannot touch a neighbour.
      toggle.Place({0, 0}, {100, 40}, {static_cast<float>(index) * 150, 0});
      toggle.onValueChanged.Add([this, index](bool on) { changes_.push_back(std::to_string(index) + (on ? "+" : "-")); });
      toggles_.push_back(&toggle);
    }
  }
  void Click(int index) { Tap(toggles_[static_cast<std::size_t>(index)]->ScreenRect().Center()); }
  void Group() {
    for (Toggle* toggle : toggles_) toggle->SetGroup(&group_);
  }

  // Destroyed with the fixture's own members, before the base class's engine and its toggles, so
  // toggles here outlive their group.
  ToggleGroup group_;
  std::vector<Toggle*> toggles_;
  std::vector<std::string> changes_;
};

TEST_F(ToggleTest, AClickFlipsAnUngroupedToggle) {
  Frame();
  Click(0);
  Click(0);
  EXPECT_EQ(changes_, (std::vector<std::string>{"0+", "0-"}));
}

TEST_F(ToggleTest, TurningOneOnTurnsTheOthersOffFirst) {
  Group();
  toggles_[0]->SetIsOn(true);
  Frame();
  Click(2);
  // The old toggle's "0-" comes before the new one's "2+", so a listener never hears of a second
  // toggle on while the first still is.
  EXPECT_EQ(changes_, (std::vector<std::string>{"0+", "0-", "2+"}));
  EXPECT_EQ(group_.ActiveToggle(), toggles_[2]);
}

TEST_F(ToggleTest, TheToggleThatIsOnStaysOnUnlessTheGroupAllowsNone) {
  Group();
  toggles_[1]->SetIsOn(true);
  Frame();
  Click(1);
  EXPECT_TRUE(toggles_[1]->IsOn());

  group_.allowSwitchOff = true;
  Click(1);
  EXPECT_FALSE(toggles_[1]->IsOn());
  EXPECT_EQ(group_.ActiveToggle(), nullptr);
}

TEST_F(ToggleTest, JoiningWhileOnTurnsTheGroupsOtherToggleOff) {
  toggles_[0]->SetIsOn(true);
  toggles_[1]->SetIsOn(true);
  toggles_[0]->SetGroup(&group_);
  // Both are on when they join; the later arrival wins and the earlier member gives way.
  toggles_[1]->SetGroup(&group_);
  EXPECT_FALSE(toggles_[0]->IsOn());
  EXPECT_TRUE(toggles_[1]->IsOn());
}

TEST_F(ToggleTest, ChangesWithoutNotifyRaiseNothing) {
  toggles_[0]->SetIsOnWithoutNotify(true);
  // The toggle is already on, so setting the same value is no change and raises nothing either.
  toggles_[0]->SetIsOn(true);
  EXPECT_TRUE(changes_.empty());
}

TEST_F(ToggleTest, AGroupAndItsTogglesMayDieInEitherOrder) {
  {
    ToggleGroup shortLived;
    toggles_[0]->SetGroup(&shortLived);
  }
  EXPECT_EQ(toggles_[0]->Group(), nullptr);

  Group();
  // toggles_[1] must not be used after this; the group has to forget the toggle by itself, leaving
  // two of three.
  Root().RemoveChild(*toggles_[1]);
  EXPECT_EQ(group_.Toggles().size(), 2u);
}

}  // namespace
}  // namespace manifesto::ui
