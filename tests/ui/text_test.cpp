// Texts: line breaking, overflow and best fit as the null renderer measures them, automatic
// height, and translation again when the language changes.
#include "ui/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/localization.h"
#include "platform/null_renderer.h"
#include "platform/support/case_name.h"
#include "platform/support/temporary_directory.h"
#include "ui/list_layout.h"
#include "ui/panel.h"
#include "ui/support/interface_fixture.h"
#include "ui/text_wrap.h"

namespace manifesto::ui {
namespace {

// At size 20 the null renderer gives 11 pixels per code point and 24 pixels per line.
constexpr float kSize = 20;

struct WrapCase {
  std::string name;
  std::string text;
  float maxWidth;
  std::vector<std::string> lines;
};

// Calls WrapText directly with a renderer of its own; no engine or canvas is involved.
class WrapTextTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTextTest, BreaksIntoTheExpectedLines) {
  NullRenderer renderer;
  std::vector<std::string> lines;
  WrapText(renderer, GetParam().text, TextStyle{.size = kSize}, GetParam().maxWidth, lines);
  EXPECT_EQ(lines, GetParam().lines);
}

// No line is ever too wide for this, so only line breaks in the text can split it.
constexpr float kUnlimited = std::numeric_limits<float>::infinity();

// "one two" is 7 code points, 77 pixels: a width of 77 keeps it on one line and 76 breaks it. At
// width 50 four letters fit (44) and five do not (55), so long words are cut in fours. A long word
// after a short one starts on a new line and does not fill up the first.
INSTANTIATE_TEST_SUITE_P(
    Lines, WrapTextTest,
    ::testing::Values(WrapCase{"FitsOnOneLine", "one two", 100, {"one two"}},
                      WrapCase{"BreaksAtASpace", "one two three", 100, {"one two", "three"}},
                      WrapCase{"AnExactFitStaysOnTheLine", "one two three", 77, {"one two", "three"}},
                      WrapCase{"OnePixelShortBreaks", "one two", 76, {"one", "two"}},
                      WrapCase{"ALongWordIsCut", "abcdefghijkl", 50, {"abcd", "efgh", "ijkl"}},
                      WrapCase{"ALongWordAfterAShortOne", "ab abcdefgh", 50, {"ab", "abcd", "efgh"}},
                      WrapCase{"LineBreaksAlwaysBreak", "a\n\nb", kUnlimited, {"a", "", "b"}},
                      WrapCase{"RunsOfSpacesCountAsOne", "a   b", kUnlimited, {"a b"}},
                      WrapCase{"CodePointsNotBytes", "дом дом", 70, {"дом", "дом"}},
                      WrapCase{"EmptyTextIsOneEmptyLine", "", 100, {""}}),
    CaseName{});

// The tests repeat in each window, because line breaks and fitting should not depend on its size.
struct FitCase {
  std::string name;
  Vector2 window;
};

// A 200×50 text box: two lines of size 20 fit, three do not.
class TextFitTest : public InterfaceFixture, public ::testing::WithParamInterface<FitCase> {
 protected:
  // GetParam is static and GoogleTest sets the parameter before it builds the fixture, so it can
  // be read while the bases are still being constructed.
  TextFitTest() : InterfaceFixture(GetParam().window) {
    text_.Place({0, 0}, {200, 50});
    text_.SetFontSize(kSize);
  }
  Text& text_ = Root().Add<Text>("text");
};

TEST_P(TextFitTest, TwoLinesFit) {
  text_.SetLiteral("The quick brown fox jumps");
  Frame();
  EXPECT_EQ(text_.Lines().size(), 2u);
  EXPECT_FALSE(text_.Overflows());
}

TEST_P(TextFitTest, ThreeLinesOverflow) {
  text_.SetLiteral("The quick brown fox jumps over the dog");
  Frame();
  EXPECT_EQ(text_.Lines().size(), 3u);
  EXPECT_TRUE(text_.Overflows());
}

// At size 20 a line holds 18 code points and the text needs three lines. A little smaller, at
// about 19.1, the 19 of "The quick brown fox" fit, "jumps over the dog" follows, and two lines are
// enough.
TEST_P(TextFitTest, BestFitShrinksUntilItFits) {
  text_.SetLiteral("The quick brown fox jumps over the dog");
  text_.SetBestFit(true, 10);
  Frame();
  EXPECT_FALSE(text_.Overflows());
  EXPECT_LT(text_.ShownFontSize(), kSize);
  EXPECT_GE(text_.ShownFontSize(), 10);
}

// The 20 letters need 220 pixels at size 20. Cutting the word gives two lines that fit the height,
// yet it still counts as overflow, so best fit goes down to about 18.2, where the word stays
// whole.
TEST_P(TextFitTest, BestFitShrinksALongWordRatherThanCutIt) {
  text_.SetLiteral("Internationalisation");
  Frame();
  EXPECT_TRUE(text_.Overflows());
  text_.SetBestFit(true, 10);
  Frame();
  EXPECT_FALSE(text_.Overflows());
  EXPECT_EQ(text_.Lines().size(), 1u);
  EXPECT_LT(text_.ShownFontSize(), kSize);
}

// At size 12 about 30 letters fit on a line, so 300 letters take some ten lines of 14.4 pixels,
// far more than 50. The size stays at the minimum and the text is marked as overflowing.
TEST_P(TextFitTest, BestFitOverflowsWhenEvenTheMinimumIsTooLarge) {
  text_.SetLiteral(std::string(300, 'x'));
  text_.SetBestFit(true, 12);
  Frame();
  EXPECT_TRUE(text_.Overflows());
  EXPECT_FLOAT_EQ(text_.ShownFontSize(), 12);
}

TEST_P(TextFitTest, BestFitChoosesTheLargestSizeThatFits) {
  // Ten code points on one line fit 200 pixels up to size 200 / 5.5.
  text_.Place({0, 0}, {200, 100});
  text_.SetWordWrap(false);
  // The starting size must be above the answer of about 36.4; at 50 the line would be 275 pixels
  // wide.
  text_.SetFontSize(50);
  text_.SetBestFit(true, 10);
  text_.SetLiteral("abcdefghij");
  Frame();
  EXPECT_FALSE(text_.Overflows());
  // The lower bound allows one size unit for the search and for rounding; the upper bound allows
  // almost nothing, as a larger size would not fit.
  EXPECT_GT(text_.ShownFontSize(), 200 / 5.5f - 1);
  EXPECT_LE(text_.ShownFontSize(), 200 / 5.5f + 0.01f);
}

// The single line is 24 pixels high and fits, so the overflow comes from its width alone: 209
// pixels in 200.
TEST_P(TextFitTest, AnUnwrappedTextOverflowsItsWidth) {
  text_.SetWordWrap(false);
  text_.SetLiteral("The quick brown fox");
  Frame();
  EXPECT_EQ(text_.Lines().size(), 1u);
  EXPECT_TRUE(text_.Overflows());
}

// The scales to the reference are 1, 0.625 and 2, so rounding to window pixels differs between the
// cases.
INSTANTIATE_TEST_SUITE_P(Windows, TextFitTest,
                         ::testing::Values(FitCase{"Reference", {1280, 720}}, FitCase{"Phone", {800, 450}},
                                           FitCase{"LargeMonitor", {2560, 1440}}),
                         CaseName{});

class TextLayoutTest : public InterfaceFixture {
 protected:
  TextLayoutTest() : InterfaceFixture({800, 450}) {}
};

TEST_F(TextLayoutTest, AutoHeightFollowsTheWrappedLinesInAList) {
  Panel& column = Root().Add<Panel>();
  column.Place({0, 0}, {200, 400});
  column.SetChildLayout(std::make_unique<ListLayout>());
  Text& text = column.Add<Text>();
  text.SetFontSize(kSize);
  // The text is given no height of its own. It takes one from its wrapped lines, and the list puts
  // the next panel directly beneath.
  text.SetAutoHeight(true);
  text.SetLiteral("The quick brown fox jumps over the dog");
  Panel& below = column.Add<Panel>();
  below.SetSizeDelta({0, 10});
  Frame();
  // Three lines of 24 reference pixels, at 0.625 window pixels each.
  EXPECT_FLOAT_EQ(text.LayoutRect().height, 45);
  EXPECT_FLOAT_EQ(below.LayoutRect().y, 45);
  // The same text overflows a fixed box 50 pixels high; here the box has grown to hold the third
  // line.
  EXPECT_FALSE(text.Overflows());
}

constexpr const char* kLanguages = R"([{"code":"en","name":"English"},{"code":"ru","name":"Русский"}])";
// Both languages hold the same two terms. The name between {[ and ]} is the parameter name, which
// stays the same in each language.
constexpr const char* kEnglish = R"({"Menu/Start": "Start", "News/News_1": "Unrest in {[RANDOM_NATION]}"})";
constexpr const char* kRussian = R"({"Menu/Start": "Начать новую игру", "News/News_1": "Беспорядки: {[RANDOM_NATION]}"})";

class TextTranslationTest : public InterfaceFixture {
 protected:
  // The files have to be written before Load is called, and i18n has to exist before they can be
  // written. Load gets the folder that contains i18n, not i18n itself.
  TextTranslationTest() {
    std::filesystem::create_directories(directory_.path() / "i18n");
    Write("languages.json", kLanguages);
    Write("en.json", kEnglish);
    Write("ru.json", kRussian);
    engine_.localization().Load(directory_.path().string());
    text_.Place({0, 0}, {100, 30});
    text_.SetFontSize(kSize);
  }
  void Write(const std::string& name, const char* content) {
    std::ofstream(directory_.path() / "i18n" / name, std::ios::binary) << content;
  }

  TemporaryDirectory directory_;
  Text& text_ = Root().Add<Text>("title");
};

// The box is 100×30, so nine code points and one line fit. "Start" takes 55 pixels. The Russian
// text breaks into three lines, 72 pixels high, and that overflow shows that the layout was redone
// along with the text.
TEST_F(TextTranslationTest, ChangingTheLanguageTranslatesAndLaysOutAgain) {
  text_.SetTerm("Menu/Start");
  Frame();
  EXPECT_EQ(text_.DisplayedText(), "Start");
  EXPECT_FALSE(text_.Overflows());

  engine_.localization().SetCurrentLanguage("ru");
  Frame();
  EXPECT_EQ(text_.DisplayedText(), "Начать новую игру");
  EXPECT_TRUE(text_.Overflows());
}

TEST_F(TextTranslationTest, ParametersFillThePlaceholders) {
  text_.SetTerm("News/News_1", {{"RANDOM_NATION", "Chile"}});
  // No frame runs in this test, so the displayed text has to be up to date right after each
  // change.
  EXPECT_EQ(text_.DisplayedText(), "Unrest in Chile");
  text_.SetParameter("RANDOM_NATION", "Peru");
  EXPECT_EQ(text_.DisplayedText(), "Unrest in Peru");
  engine_.localization().SetCurrentLanguage("ru");
  // The parameter is kept through the change of language and filled into the Russian sentence.
  EXPECT_EQ(text_.DisplayedText(), "Беспорядки: Peru");
}

TEST_F(TextTranslationTest, ALiteralStaysAsWrittenInEveryLanguage) {
  // The literal is spelled like an existing term on purpose: looked up by mistake, it would show
  // "Start" or its Russian text.
  text_.SetLiteral("Menu/Start");
  engine_.localization().SetCurrentLanguage("ru");
  Frame();
  EXPECT_EQ(text_.DisplayedText(), "Menu/Start");
}

}  // namespace
}  // namespace manifesto::ui
