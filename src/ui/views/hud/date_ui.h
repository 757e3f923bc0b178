// The calendar's date in the HUD: day number, month name and year, refreshed each new day.
#pragma once

#include <string>

#include "platform/event.h"
#include "ui/widget.h"

namespace manifesto {

class TimeManager;

namespace ui {
class Text;
}

class DateUI : public ui::Widget {
 public:
  // Children take the id followed by "/day", "/month" and "/year".
  explicit DateUI(std::string id);

  ui::Text& dayText() { return *day_; }
  ui::Text& monthText() { return *month_; }
  ui::Text& yearText() { return *year_; }

  // Shows the calendar's date now and after each day change, until the widget or calendar goes.
  void Bind(TimeManager& calendar);
  void UpdateUI();

 private:
  ui::Text* day_;
  ui::Text* month_;
  ui::Text* year_;
  TimeManager* calendar_ = nullptr;
  Subscription dayChanged_;
  int shownDay_ = -1;
  int shownMonth_ = -1;
  int shownYear_ = -1;
};

}  // namespace manifesto
