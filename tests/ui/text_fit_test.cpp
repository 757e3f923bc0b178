// The measure pass over a canvas: which texts it reports, what it reports about them, and that
// hidden widgets are measured shown without the canvas changing.
#include "ui/text_fit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/localization.h"
#include "platform/support/case_name.h"
#include "platform/support/temporary_directory.h"
#include "ui/list_layout.h"
#include "ui/panel.h"
#include "ui/support/interface_fixture.h"
#include "ui/text.h"

namespace manifesto::ui {
namespace {

// At size 20 the null renderer gives 11 pixels per code point and 24 pixels per line.
constexpr float kSize = 20;

// One text setup and the misfit it should cause. The kind is a pointer so that null can mean that
// nothing is reported.
struct MisfitCase {
  std::string name;
  std::function<void(Text&)> setup;
  // Null when the text fits.
  const TextMisfit::Kind* kind;
};

// Named constants, because the cases keep the addresses of these kinds and need objects that live
// until the tests run.
constexpr TextMisfit::Kind kOverflow = TextMisfit::Kind::Overflow;
constexpr TextMisfit::Kind kTooSmall = TextMisfit::Kind::TooSmall;

// The suite runs at the fixture's default 1280×720 window, where window and reference pixels are
// the same.
class TextMisfitTest : public InterfaceFixture, public ::testing::WithParamInterface<MisfitCase> {};

// Each case is one text in a 200×50 box.
TEST_P(TextMisfitTest, ReportsTheTextsThatDoNotFit) {
  Text& text = Root().Add<Text>("text");
  text.Place({0, 0}, {200, 50});
  text.SetFontSize(kSize);
  GetParam().setup(text);
  std::vector<TextMisfit> misfits;
  // No frame has run since the text was added, so the measure pass cannot rely on an earlier
  // layout.
  MeasureTextFit(canvas_, {}, misfits);
  if (!GetParam().kind) {
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty vector.
    EXPECT_TRUE(misfits.empty()) << Describe(misfits.front());
    return;
  }
  // Stops the test on a wrong count, since the next line reads the first element.
  ASSERT_EQ(misfits.size(), 1u);
  EXPECT_EQ(misfits[0].kind, *GetParam().kind) << Describe(misfits[0]);
}

// A line holds 18 code points (198 pixels) and the box two lines (48). "The quick brown" and "fox
// jumps" therefore fit, while the longer sentence needs a third line for "dog" and reaches 72.
// "Internationalisation" has 20 letters: cut into 18 and 2 it would fit the height, but a cut word
// counts as overflow.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextMisfitTest,
    ::testing::Values(
        MisfitCase{"TwoWrappedLinesFit", [](Text& label) { label.SetLiteral("The quick brown fox jumps"); }, nullptr},
        MisfitCase{"ThreeLinesAreTooTall", [](Text& label) { label.SetLiteral("The quick brown fox jumps over the dog"); },
                   &kOverflow},
        MisfitCase{"OneLineIsTooWide",
                   [](Text& label) {
                     // Without wrapping, the 19 code points stay on one line of 209 pixels, 9 too
                     // many.
                     label.SetWordWrap(false);
                     label.SetLiteral("The quick brown fox");
                   },
                   &kOverflow},
        MisfitCase{"AWordCutBetweenLettersDoesNotFit", [](Text& label) { label.SetLiteral("Internationalisation"); },
                   &kOverflow},
        MisfitCase{"BestFitBelowTheReadableSize",
                   [](Text& label) {
                     // The low minimum of 6 lets the text shrink until it fits, so the result is
                     // TooSmall and not Overflow. At size 20 it takes four lines, 96 pixels; three
                     // lines fit the 50 pixels only up to about size 13.9.
                     label.SetBestFit(true, 6);
                     label.SetLiteral("The quick brown fox jumps over the lazy dog and the cat");
                   },
                   &kTooSmall},
        MisfitCase{"BestFitAtAReadableSizeFits",
                   [](Text& label) {
                     // At the full size of 20 this breaks into "The quick brown" and "fox jumps
                     // over", so best fit has no need to shrink it.
                     label.SetBestFit(true, 6);
                     label.SetLiteral("The quick brown fox jumps over");
                   },
                   nullptr},
        MisfitCase{"ATextAllowedToOverflow",
                   [](Text& label) {
                     label.SetWordWrap(false);
                     // The line is 330 pixels wide in a 200-pixel box and would be reported
                     // without this permission.
                     label.SetAllowOverflow(true);
                     label.SetLiteral("A ticker runs far past its box");
                   },
                   nullptr},
        MisfitCase{"AnEmptyText", [](Text& label) { label.SetLiteral(""); }, nullptr}),
    CaseName{});

// Uses a window smaller than the reference, so that sizes reported in window pixels would stand
// out from sizes in reference pixels.
class TextFitPassTest : public InterfaceFixture {
 protected:
  TextFitPassTest() : InterfaceFixture({800, 450}) {}

  // Adds a one-line text whose width is simply 11 reference pixels per code point. Wrapping is
  // off, so a text too long for its box overflows sideways. The caller places the returned text.
  Text& AddText(Widget& parent, std::string id, std::string literal) {
    Text& text = parent.Add<Text>(std::move(id));
    text.SetFontSize(kSize);
    text.SetWordWrap(false);
    text.SetLiteral(std::move(literal));
    return text;
  }
};

TEST_F(TextFitPassTest, SizesAreInReferencePixels) {
  AddText(Root(), "title", "abcdefghijklmnopqrst").Place({0, 0}, {200, 30});
  std::vector<TextMisfit> misfits;
  MeasureTextFit(canvas_, {}, misfits);
  ASSERT_EQ(misfits.size(), 1u);
  EXPECT_EQ(misfits[0].widgetId, "title");
  EXPECT_EQ(misfits[0].text, "abcdefghijklmnopqrst");
  EXPECT_TRUE(misfits[0].term.empty());
  // The window is 0.625 of the reference, and the null renderer measures in whole window pixels.
  EXPECT_NEAR(misfits[0].needed.x, 220, 2);
  // One window pixel is 1.6 reference pixels, so rounding to whole pixels can move a size by that
  // much; the tolerance of 2 covers it.
  EXPECT_NEAR(misfits[0].needed.y, 24, 2);
  EXPECT_FLOAT_EQ(misfits[0].available.x, 200);
  EXPECT_FLOAT_EQ(misfits[0].available.y, 30);
  EXPECT_FLOAT_EQ(misfits[0].fontSize, kSize);
}

// A hidden panel and a hidden row of a list (which a list does not place while hidden) are both
// measured as shown, and the canvas is left as it was.
TEST_F(TextFitPassTest, HiddenWidgetsAreMeasuredShownAndHiddenAgain) {
  Panel& panel = Root().Add<Panel>("panel");
  panel.Place({0, 0}, {300, 200});
  // 26 letters need 286 pixels and get 100, so the text is reported as soon as it is measured.
  AddText(panel, "panel/text", "abcdefghijklmnopqrstuvwxyz").Place({0, 0}, {100, 30});
  panel.SetVisible(false);

  Widget& list = Root().Add<Widget>("list");
  list.Place({0, 0}, {100, 200}, {400, 0});
  list.SetChildLayout(std::make_unique<ListLayout>());
  Widget& row = list.Add<Widget>("list/row");
  row.SetSizeDelta({0, 30});
  // The text takes its width from the row, and the row from the list. The 100 expected below for
  // its 176-pixel line therefore shows that the hidden row was really placed.
  AddText(row, "list/row/text", "abcdefghijklmnop").Stretch();
  row.SetVisible(false);
  // Fits at 55 pixels and is not reported. It is here to show the layout: placing the row above
  // would push it down, so its rectangle must be back to the earlier one after the pass.
  Text& below = AddText(list, "list/below", "short");
  below.SetSizeDelta({0, 30});
  // Lays the list out with the row hidden, giving the rectangle to compare with.
  Frame();
  const Rect belowBefore = below.LayoutRect();

  std::vector<TextMisfit> misfits;
  MeasureTextFit(canvas_, {}, misfits);
  ASSERT_EQ(misfits.size(), 2u);
  EXPECT_EQ(misfits[0].widgetId, "panel/text");
  EXPECT_EQ(misfits[1].widgetId, "list/row/text");
  EXPECT_FLOAT_EQ(misfits[1].available.x, 100);
  EXPECT_FALSE(panel.IsVisible());
  EXPECT_FALSE(row.IsVisible());
  EXPECT_EQ(below.LayoutRect(), belowBefore);
}

// Three equal texts, each too wide for its box, differ only in where they are and whether they are
// shown. Only the shown one inside the panel may be reported.
TEST_F(TextFitPassTest, OnlyTheShownTextsOfASubtree) {
  Panel& panel = Root().Add<Panel>("panel");
  panel.Place({0, 0}, {300, 200});
  AddText(panel, "panel/shown", "abcdefghijklmnopqrstuvwxyz").Place({0, 0}, {100, 30});
  AddText(panel, "panel/hidden", "abcdefghijklmnopqrstuvwxyz").Place({0, 40}, {100, 30});
  panel.Find("panel/hidden")->SetVisible(false);
  AddText(Root(), "outside", "abcdefghijklmnopqrstuvwxyz").Place({0, 0}, {100, 30}, {400, 0});
  std::vector<TextMisfit> misfits;
  MeasureShownTexts(panel, {}, misfits);
  ASSERT_EQ(misfits.size(), 1u);
  EXPECT_EQ(misfits[0].widgetId, "panel/shown");

  // A closed panel, filled for measuring, is measured as if open and stays closed.
  panel.SetVisible(false);
  // Emptied so that the next checks see only what the later passes report.
  misfits.clear();
  MeasureShownTexts(panel, {}, misfits);
  EXPECT_TRUE(misfits.empty());
  // Only the panel itself is treated as open. The text hidden inside it stays out, which is why
  // there is one misfit and not two.
  MeasureAsShown(panel, {}, misfits);
  ASSERT_EQ(misfits.size(), 1u);
  EXPECT_EQ(misfits[0].widgetId, "panel/shown");
  EXPECT_FALSE(panel.IsVisible());
}

// A term with no Russian text shows the English one after the switch, however well it fits.
TEST_F(TextFitPassTest, ATermWithoutATextInTheLanguage) {
  TemporaryDirectory directory;
  std::filesystem::create_directories(directory.path() / "i18n");
  const auto write = [&directory](const char* name, const char* json) {
    // The temporary stream closes at the end of the statement, so the file is complete before Load
    // reads it. Binary mode keeps the UTF-8 bytes as written.
    std::ofstream(directory.path() / "i18n" / name, std::ios::binary) << json;
  };
  write("languages.json", R"([{"code":"en","name":"English"},{"code":"ru","name":"Русский"}])");
  write("en.json", R"({"Menu/Start": "Start", "Menu/Quit": "Quit"})");
  // "Menu/Quit" is left out on purpose; it is the term the test expects to be reported.
  write("ru.json", R"({"Menu/Start": "Начать"})");
  Localization& localization = engine_.localization();
  ASSERT_TRUE(localization.Load(directory.path().string()));
  AddText(Root(), "start", "").SetTerm("Menu/Start");
  AddText(Root(), "quit", "").SetTerm("Menu/Quit");
  Root().Find("start")->Place({0, 0}, {300, 30});
  Root().Find("quit")->Place({0, 0}, {300, 30}, {0, 40});

  std::vector<TextMisfit> misfits;
  MeasureTextFit(canvas_, {}, misfits);
  // Both terms have an English text that fits, so a later misfit can only come from the change of
  // language.
  EXPECT_TRUE(misfits.empty());
  localization.SetCurrentLanguage("ru");
  MeasureTextFit(canvas_, {}, misfits);
  ASSERT_EQ(misfits.size(), 1u);
  // The fallback "Quit" is about 44 pixels wide in a box of 300, so size plays no part in this
  // report.
  EXPECT_EQ(misfits[0].kind, TextMisfit::Kind::Untranslated);
  EXPECT_EQ(misfits[0].widgetId, "quit");
  EXPECT_EQ(misfits[0].term, "Menu/Quit");
  EXPECT_EQ(misfits[0].language, "ru");
}

}  // namespace
}  // namespace manifesto::ui
