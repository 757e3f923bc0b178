// One entry of the news list: a panel in the news category's colour with the news text and its date.
#pragma once

#include <string>

#include "ui/panel.h"

namespace manifesto {

class LevelManager;
class Localization;
class TimeManager;
struct NewsItem;
struct ReleasedNewsEntry;

namespace ui {
class Text;
}

class NewsSlotUI : public ui::Panel {
 public:
  static constexpr float kHeight = 74;

  // Children take the id followed by "/title", "/day", "/month" and "/year".
  explicit NewsSlotUI(std::string id);

  ui::Panel& backgroundImage() { return *this; }
  ui::Text& titleTerm() { return *title_; }
  ui::Text& dayText() { return *day_; }
  ui::Text& monthText() { return *month_; }
  ui::Text& yearText() { return *year_; }

  void UpdateUI(const ReleasedNewsEntry& entry, const NewsItem& news, const LevelManager* level,
                const TimeManager* calendar, const Localization& localization);

 private:
  ui::Text* title_;
  ui::Text* day_;
  ui::Text* month_;
  ui::Text* year_;
};

}  // namespace manifesto
