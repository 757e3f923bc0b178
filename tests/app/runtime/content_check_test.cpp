// The content check measures the screens too: a text that no longer fits is an error of the file
// it comes from, naming the term, the widget and both sizes.
#include "app/runtime/content_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/support/temporary_directory.h"

namespace manifesto {
namespace {

TEST(ContentCheckTest, ATextTooLongForItsWidgetIsAnErrorOfItsLanguageFile) {
  TemporaryDirectory directory;
  const std::filesystem::path content = directory.path() / "content";
  std::filesystem::copy(MANIFESTO_SOURCE_DIR "/content", content, std::filesystem::copy_options::recursive);
  const std::filesystem::path russian = content / "i18n" / "ru.json";
  nlohmann::json texts = nlohmann::json::parse(std::ifstream(russian));
  std::string longNews;
  for (int i = 0; i < 10; ++i) longNews += "Новости со всего света, день за днём, без перерыва и выходных. ";
  texts["Hud/News"] = longNews;
  std::ofstream(russian, std::ios::binary | std::ios::trunc) << texts.dump(2);
  // A screen's own texts are reported against its own file.
  const std::filesystem::path menu = content / "i18n" / "ru" / "menu.json";
  nlohmann::json menuTexts = nlohmann::json::parse(std::ifstream(menu));
  menuTexts["Menu/NamePlaceholder"] = "Как назовёт себя ваше движение, если захочет (можно оставить пустым)";
  std::ofstream(menu, std::ios::binary | std::ios::trunc) << menuTexts.dump(2);

  std::ostringstream out;
  EXPECT_GT(CheckContent(content.string(), out), 0);
  const std::string report = out.str();
  EXPECT_NE(report.find("i18n/ru.json: Hud/News: does not fit hud/newsPanel/title (needs "), std::string::npos)
      << report;
  EXPECT_NE(report.find("i18n/ru/menu.json: Menu/NamePlaceholder: does not fit menu/difficulty/name/placeholder"),
            std::string::npos)
      << report;
  EXPECT_EQ(report.find("i18n/en.json: Hud/News:"), std::string::npos) << report;
}

}  // namespace
}  // namespace manifesto
