// The help screen: choosing a rule changes its texts, the buttons' looks and the social button;
// the footer opens the social page and the credits; every rule fits at the smallest window, and
// a text that goes on below its card says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/scroll_list.h"
#include "ui/views/menu/auto_scroll_titles.h"
#include "ui/views/common/palette.h"
#include "ui/views/menu/rules_ui.h"
#include "ui/views/support/menu_screen_fixture.h"

namespace manifesto {
namespace {

// Drives the rules screen through its widgets, found by id, and reads the outcome from texts,
// button colours, the recorded sounds and the last opened address. The fixture builds the credits
// roll and the screen in the engine's scene, links the two, opens the screen and runs a frame, so
// a test starts with rule 0 selected. A derived fixture repeats that in an 800 by 450 window,
// where the layout has least room. Rule buttons are addressed by index: 3 gives "help/rule/3".
std::string RuleButton(std::size_t index) { return "help/rule/" + std::to_string(index); }

class RulesUITest : public MenuScreenFixture {
 protected:
  // The body can link the two objects because the base and both members are already built when it
  // runs.
  explicit RulesUITest(Vector2 windowSize = {1280, 720}) : MenuScreenFixture(windowSize) {
    rules_.autoScrollTitles = &credits_;
    rules_.Open();
    Frame();
  }

  // The selected look is read from the button's normal colour. The cast is unchecked, so the index
  // must belong to an existing rule button.
  bool Active(std::size_t index) {
    return static_cast<ui::Button&>(Widget(RuleButton(index))).colors.normal == palette::kAccent;
  }

  // Both references are initialised from engine_, which the base class provides, so the base must
  // be complete first.
  AutoScrollTitles& credits_ = engine_.scenes().Instantiate<AutoScrollTitles>();
  RulesUI& rules_ = engine_.scenes().Instantiate<RulesUI>();
};

TEST_F(RulesUITest, SelectingARuleSwitchesItsTextsAndLooksAndShowsTheSocialButtonOnlyOnTheFirst) {
  // The expected texts are taken from the default rules, so rewording a rule needs no change here.
  // At least four rules are required because the test clicks index 3.
  const std::vector<RulesEntry> shipped = DefaultRules();
  ASSERT_GE(shipped.size(), 4u);
  EXPECT_EQ(TextOf("help/title").Term(), shipped[0].title);
  EXPECT_EQ(TextOf("help/descriptionText").Term(), shipped[0].description);
  EXPECT_TRUE(Active(0));
  EXPECT_FALSE(Active(1));
  EXPECT_TRUE(Visible("help/social"));
  EXPECT_EQ(audio().OneShotCount(), 0) << "showing the first rule at creation is silent";

  ASSERT_TRUE(Click(RuleButton(3)));
  EXPECT_EQ(rules_.SelectedRule(), 3u);
  EXPECT_EQ(TextOf("help/title").Term(), shipped[3].title);
  EXPECT_EQ(TextOf("help/descriptionText").Term(), shipped[3].description);
  EXPECT_TRUE(Active(3));
  EXPECT_FALSE(Active(0)) << "the previous button returns to the inactive look";
  EXPECT_FALSE(Visible("help/social"));
  // The count was 0 after opening, so this one sound belongs to the click on rule 3.
  EXPECT_EQ(audio().OneShotCount(), 1);

  ASSERT_TRUE(Click(RuleButton(0)));
  EXPECT_TRUE(Visible("help/social"));
  EXPECT_FALSE(Active(3));

  // With n rules the valid indexes are 0 to n - 1, so n is the first one out of range. Rule 0 was
  // selected just above and must stay selected.
  rules_.SelectRule(shipped.size());
  EXPECT_EQ(rules_.SelectedRule(), 0u) << "an index past the rules changes nothing";
}

TEST_F(RulesUITest, TheSocialButtonOpensTheConfiguredAddressOnly) {
  // The click itself succeeds without an address; only the browser is left alone.
  ASSERT_TRUE(Click("help/social"));
  EXPECT_TRUE(browser().LastOpened().empty()) << "no address configured, nothing opened";
  rules_.socialUrl = "https://example.org/community";
  ASSERT_TRUE(Click("help/social"));
  EXPECT_EQ(browser().LastOpened(), "https://example.org/community");
}

TEST_F(RulesUITest, TheCreditsButtonStartsTheRollAndBackLeavesTheScreen) {
  int closed = 0;
  rules_.closed.Add([&closed] { ++closed; });
  ASSERT_TRUE(Click("help/credits"));
  EXPECT_TRUE(credits_.IsScrolling());
  EXPECT_TRUE(Visible("credits/panel"));
  // The roll is closed first, so that the Escape below is answered by the rules screen, which
  // hides its panel and raises closed once.
  credits_.CloseCredits();

  PressKey(Key::Escape);
  EXPECT_FALSE(Visible("help/panel"));
  EXPECT_EQ(closed, 1);
}

class RulesUISmallWindowTest : public RulesUITest {
 protected:
  RulesUISmallWindowTest() : RulesUITest({800, 450}) {}
};

TEST_F(RulesUISmallWindowTest, EveryRuleFitsInEachLanguageAndLongOnesScroll) {
  for (const char* language : {"en", "ru"}) {
    SCOPED_TRACE(language);
    ASSERT_TRUE(engine_.localization().SetCurrentLanguage(language));
    // Starts again for each language, so every translation must have a rule that scrolls, not just
    // one of them.
    float longest = 0;
    for (std::size_t index = 0; index < rules_.rules.size(); ++index) {
      rules_.SelectRule(index);
      Frame();
      EXPECT_FALSE(TextOf("help/title").Overflows()) << index;
      EXPECT_FALSE(TextOf(RuleButton(index) + "/label").Overflows()) << index;
      auto& description = static_cast<ui::ScrollList&>(Widget("help/description"));
      longest = std::max(longest, description.MaxScrollOffset());
      // A rule whose text fits has an offset limit of 0, and there is no cue to look for.
      if (description.MaxScrollOffset() == 0) continue;
      Frame();
      EXPECT_TRUE(Visible("help/moreBelow")) << index << ": a text that goes on below shows the cue";
      // At the largest offset nothing is left below the card, so the cue must go after the next
      // frame.
      description.SetScrollOffset(description.MaxScrollOffset());
      Frame();
      EXPECT_FALSE(Visible("help/moreBelow")) << index;
    }
    EXPECT_GT(longest, 0) << "the longest rule is taller than its card and scrolls";
    rules_.SelectRule(0);
    Frame();
    for (const char* label : {"help/header", "help/social/label", "help/credits/label", "help/back/label"}) {
      EXPECT_FALSE(TextOf(label).Overflows()) << label;
    }
  }
}

}  // namespace
}  // namespace manifesto
