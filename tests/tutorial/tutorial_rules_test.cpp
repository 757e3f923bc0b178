// The tutorial's pieces without a level: the short-tap rule, where a highlight goes, the names
// of targets and the authored sequences.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "game/content_errors.h"
#include "tutorial/tutorial_clickable_object.h"
#include "tutorial/tutorial_content.h"
#include "tutorial/tutorial_highlight.h"
#include "tutorial/tutorial_target.h"

namespace manifesto {
namespace {

// Each case gets a fresh object pressed at time 0, so the release time is also how long it was
// held. 0.19 counts as a tap and 0.2 already does not, so the limit itself is outside the tap.
TEST(TutorialClickableObject, OnlyAShortTapAdvancesAndOnlyOnce) {
  struct Case {
    double heldSeconds;
    bool advances;
  };
  for (const Case& tap : {Case{0.0, true}, Case{0.19, true}, Case{0.2, false}, Case{1.5, false}}) {
    SCOPED_TRACE(tap.heldSeconds);
    TutorialClickableObject object;
    object.OnPress(0);
    EXPECT_EQ(object.OnRelease(tap.heldSeconds), tap.advances);
    EXPECT_EQ(object.Used(), tap.advances);
    // A long press leaves the object tappable; a tap uses it up.
    object.OnPress(20);
    // This second press lasts 0.05 seconds and is short enough by itself. It is refused only where
    // the first release already advanced, hence the negated expectation.
    EXPECT_EQ(object.OnRelease(20.05), !tap.advances);
  }
  // A release with no press before it, such as one whose press landed elsewhere, must not advance
  // the step.
  TutorialClickableObject neverPressed;
  EXPECT_FALSE(neverPressed.OnRelease(1));
}

// The rectangle's centre is (100 + 40, 40 + 15) = (140, 55), and the offset (5, -3) moves it to
// (145, 52). A camera size of 22 leaves the window at 80 by 30, while 44 doubles it to 160 by 60.
// The frame's ten is added after scaling: 160 + 10 = 170, not 90 * 2 = 180.
TEST(TutorialHighlight, AnInterfaceWindowScalesWithTheCameraAndItsFrameAddsTen) {
  TutorialItem item;
  item.offset = {5, -3};
  const Rect rect{100, 40, 80, 30};
  const TutorialHighlight atReference = InterfaceHighlight(item, rect, 22);
  const TutorialHighlight zoomedOut = InterfaceHighlight(item, rect, 44);
  EXPECT_FLOAT_EQ(atReference.center.x, 145);
  EXPECT_FLOAT_EQ(atReference.center.y, 52);
  EXPECT_FLOAT_EQ(atReference.windowScale.x, 80);
  EXPECT_FLOAT_EQ(atReference.windowScale.y, 30);
  EXPECT_FLOAT_EQ(atReference.frameSize.x, 90);
  EXPECT_FLOAT_EQ(zoomedOut.windowScale.x, 160);
  EXPECT_FLOAT_EQ(zoomedOut.windowScale.y, 60);
  EXPECT_FLOAT_EQ(zoomedOut.frameSize.x, 170);
  EXPECT_FLOAT_EQ(zoomedOut.frameSize.y, 70);
  EXPECT_TRUE(zoomedOut.frameShown);
}

// The window takes its size from the item, since a map point has none of its own. The last
// argument decides whether the offset applies: with true the centre goes from (300, 400) to (312,
// 411), with false it stays on the point. No frame is shown around a map window.
TEST(TutorialHighlight, AMapWindowTakesTheStepsSizeAndOnlyTheLevelShiftsIt) {
  TutorialItem item;
  item.offset = {12, 11};
  item.size = {340, 176};
  const TutorialHighlight level = MapHighlight(item, {300, 400}, true);
  const TutorialHighlight menu = MapHighlight(item, {300, 400}, false);
  EXPECT_FLOAT_EQ(level.center.x, 312);
  EXPECT_FLOAT_EQ(level.center.y, 411);
  EXPECT_FLOAT_EQ(menu.center.x, 300);
  EXPECT_FLOAT_EQ(menu.center.y, 400);
  EXPECT_FLOAT_EQ(level.windowScale.x, 340);
  EXPECT_FALSE(level.frameShown);
}

TEST(TutorialTarget, NamesAreReadByTheirForm) {
  using Kind = TutorialTarget::Kind;
  // Kind::None is a successful parse, while nullopt marks a name that must be refused. The two
  // must not be mixed up when cases are added.
  struct Case {
    const char* name;
    std::optional<Kind> kind;
  };
  const Case cases[] = {{"", Kind::None},
                        {"hud/bonusPanel/MaximumPropaganda", Kind::Widget},
                        {"nation:US", Kind::Nation},
                        {"marker:completed:US", Kind::CompletedMarker},
                        {"perkSlot:accessible", Kind::AccessiblePerkSlot},
                        {"nation:XX", std::nullopt},
                        {"perkSlot:first", std::nullopt},
                        {"hud/", std::nullopt}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::optional<TutorialTarget> target = ParseTutorialTarget(test.name);
    // Once both sides agree on having a value, the dereference of test.kind below is sound
    // whenever target holds one. A mismatch ends the test here.
    ASSERT_EQ(target.has_value(), test.kind.has_value());
    if (target) {
      EXPECT_EQ(target->kind, *test.kind);
    }
  }
  // The table compares kinds only, so the nation inside a longer name is checked separately.
  EXPECT_EQ(ParseTutorialTarget("marker:completed:CA")->nation, NationId::CA);
}

TEST(TutorialContent, TheShippedSequencesLoadSortedAndTeachTheWholeLevel) {
  ContentErrors errors(ContentErrors::Logging::Off);
  const TutorialContent content = LoadTutorialContent(MANIFESTO_SOURCE_DIR "/content", errors);
  // ADD_FAILURE does not stop the test, so one run lists every problem in the shipped content with
  // its file and record.
  for (const ContentError& error : errors.All()) ADD_FAILURE() << error.file << ": " << error.recordId << ": " << error.message;
  // A lower bound rather than an exact count, so steps can be added to the level without touching
  // this test.
  EXPECT_GE(content.level.size(), 12u);
  EXPECT_FALSE(content.militarism.empty());
  EXPECT_FALSE(content.menu.empty());
  EXPECT_TRUE(std::is_sorted(content.level.begin(), content.level.end()));
  const std::set<std::string> terms = TutorialTerms(content);
  EXPECT_TRUE(terms.contains("Tutorial/Level/TapUnitedStates"));
  EXPECT_TRUE(terms.contains("Tutorial/Skip"));
}

// A step that cannot work is reported with its file and id and left out.
TEST(TutorialContent, BrokenStepsAreReportedAndLeftOut) {
  // The fields both steps share. Four are left out on purpose, disableContinueButton,
  // targetIsCanvas, size and target, because each case supplies its own values and a key must not
  // appear twice in one object.
  const std::string good =
      R"("timePaused": true, "blockedAllRaycast": true, "disableGraphicMainUIRaycaster": true, "enableFadePanel": true,
         "enableTextPanel": true, "text": "Tutorial/Next", "changingParent": false, "masked": false, "offset": [0, 0])";
  // The message is a fragment searched for inside the reported one, so the rest of the wording may
  // change freely.
  struct Case {
    const char* step;
    const char* message;
  };
  const Case cases[] = {
      {R"("disableContinueButton": true, "targetIsCanvas": false, "size": [0, 0], "target": "")", "hides the continue button"},
      {R"("disableContinueButton": false, "targetIsCanvas": false, "size": [0, 0], "target": "hud/money")", "targetIsCanvas"},
      {R"("disableContinueButton": false, "targetIsCanvas": false, "size": [-1, 0], "target": "")", "negative"},
      {R"("disableContinueButton": false, "targetIsCanvas": false, "size": [0, 0], "target": "nation:ZZ")", "names no"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.step);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "manifesto_tutorial_content";
    // The folder has a fixed name, and a failed ASSERT below returns before the removal at the end
    // of the loop. Clearing it first keeps such leftovers out of the next case.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "tutorial");
    // The broken step comes first and a valid one with the same id 10 follows, so the first error
    // reported has to be about the broken step.
    const std::string step = "[{\"id\": 10, " + good + ", " + test.step + "}, {\"id\": 10, " + good +
                             R"(, "disableContinueButton": false, "targetIsCanvas": false, "size": [0, 0], "target": ""}])";
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before they are loaded. All three get the same text, but only the first error is
    // examined, and it has to name level.json.
    for (const char* file : {"level.json", "militarism.json", "menu.json"}) std::ofstream(folder / "tutorial" / file) << step;
    ContentErrors errors(ContentErrors::Logging::Off);
    const TutorialContent content = LoadTutorialContent(folder.string(), errors);
    // Calling front() on an empty list is undefined, so the test must stop here if nothing was
    // reported.
    ASSERT_FALSE(errors.All().empty());
    EXPECT_EQ(errors.All().front().file, "tutorial/level.json");
    EXPECT_EQ(errors.All().front().recordId, "10");
    EXPECT_NE(errors.All().front().message.find(test.message), std::string::npos) << errors.All().front().message;
    // The second step shares the id: "appears twice" unless the first was left out before it counted.
    EXPECT_LE(content.level.size(), 1u);
    std::filesystem::remove_all(folder);
  }
}

}  // namespace
}  // namespace manifesto
