// The language choice: the first start follows the device's language only when it is shipped, a
// stored choice is kept, and the arrows stop at both ends without applying anything.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/stored_keys.h"
#include "platform/localization.h"
#include "platform/memory_preferences.h"
#include "ui/text.h"
#include "ui/views/menu/change_language.h"

namespace manifesto {
namespace {

// The fixture writes a small set of language files into a temporary directory, loads it into a
// real Localization and lets ChangeLanguage work on in-memory preferences. Init settles the
// starting index from the stored keys and the device's language, the arrows move only the index
// and the shown name, and SetLanguage applies and stores it. The tests therefore check the index,
// the current language and the stored keys apart from one another. Languages are numbered in the
// order of the list: 0 is "en", 1 "ru" and 2 "de".
class ChangeLanguageTest : public ::testing::Test {
 protected:
  ChangeLanguageTest() {
    // A file stream does not create directories, so this comes before the files are written.
    std::filesystem::create_directories(dir_ / "i18n");
    std::ofstream(dir_ / "i18n" / "languages.json")
        << R"([{"code": "en", "name": "English"}, {"code": "ru", "name": "Русский"}, {"code": "de", "name": "Deutsch"}])";
    for (const char* code : {"en", "ru", "de"}) std::ofstream(dir_ / "i18n" / (std::string(code) + ".json")) << "{}";
    localization_.Load(dir_.string());
    // Must be set before Init, which shows the chosen language's name in this text.
    language_.languageText = &text_;
  }
  ~ChangeLanguageTest() override { std::filesystem::remove_all(dir_); }

  // The process id keeps test processes that run at the same time out of each other's files.
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() / ("change_language_" + std::to_string(::getpid()));
  Localization localization_;
  MemoryPreferences preferences_;
  ui::Text text_;
  ChangeLanguage language_;
};

TEST_F(ChangeLanguageTest, TheFirstStartTakesTheDeviceLanguageOnlyWhenItIsShipped) {
  // An empty optional means that the key is not stored at all, which differs from a stored 0. In
  // the third row LanguageIsSet is 0 and counts as no choice: "fr" is not in the list, so the
  // stored index 2 is applied as "de".
  struct Case {
    const char* device;
    std::optional<int> storedIndex;
    std::optional<int> languageIsSet;
    std::size_t index;
    const char* current;
  };
  const Case cases[] = {
      {"ru", std::nullopt, std::nullopt, 1, "ru"},
      {"fr", std::nullopt, std::nullopt, 0, "en"},  // not shipped: the stored index, 0
      {"fr", 2, 0, 2, "de"},                        // not shipped: the stored index is applied
      {"ru", 2, 1, 2, "en"},                        // a choice was made: the device is not asked, nothing applied
      {"de", 9, std::nullopt, 2, "de"},             // a stored index beyond the list reads 0 before the device
      {"fr", -3, std::nullopt, 0, "en"},
  };
  for (const Case& test : cases) {
    // All rows share one fixture, so the keys and the language are reset each time. Starting from
    // "en" is also what makes the fourth row visible: index 2 is chosen, yet the language stays
    // "en".
    preferences_.DeleteAll();
    localization_.SetCurrentLanguage("en");
    localization_.SetDeviceLanguage(test.device);
    if (test.storedIndex) Write(preferences_, keys::LanguageIndex, *test.storedIndex);
    if (test.languageIsSet) Write(preferences_, keys::LanguageIsSet, *test.languageIsSet);
    language_.Init(localization_, preferences_);
    const std::string label = std::string(test.device) + " " + std::to_string(test.storedIndex.value_or(-99));
    EXPECT_EQ(language_.LanguageIndex(), test.index) << label;
    EXPECT_EQ(localization_.CurrentLanguage(), test.current) << label;
    EXPECT_EQ(ReadInt(preferences_, keys::LanguageIsSet), 1) << label;
    EXPECT_EQ(text_.DisplayedText(), localization_.Languages()[test.index].name) << label;
  }
  // Reads what the last row left, where the stored -3 was replaced by 0.
  EXPECT_EQ(ReadInt(preferences_, keys::LanguageIndex), 0) << "the first start stores what it applied";
}

TEST_F(ChangeLanguageTest, TheArrowsStopAtTheEndsAndOnlySetLanguageApplies) {
  // Marks the choice as made, so Init leaves the device's language alone and starts from index 0,
  // no index being stored.
  Write(preferences_, keys::LanguageIsSet, 1);
  language_.Init(localization_, preferences_);
  language_.PrevLanguage();
  EXPECT_EQ(language_.LanguageIndex(), 0u);
  language_.NextLanguage();
  language_.NextLanguage();
  // The third step has nowhere to go: 0, 1, 2, and then 2 again.
  language_.NextLanguage();
  EXPECT_EQ(language_.LanguageIndex(), 2u);
  EXPECT_EQ(text_.DisplayedText(), "Deutsch");
  EXPECT_EQ(localization_.CurrentLanguage(), "en");
  EXPECT_FALSE(Has(preferences_, keys::LanguageIndex));
  language_.PrevLanguage();
  // The step back led to index 1, so this applies "ru" and writes the index for the first time.
  language_.SetLanguage();
  EXPECT_EQ(localization_.CurrentLanguage(), "ru");
  EXPECT_EQ(ReadInt(preferences_, keys::LanguageIndex), 1);
}

}  // namespace
}  // namespace manifesto
