// The date display; texts change only with the date.
#include "ui/views/hud/date_ui.h"

#include "level/time_manager.h"
#include "ui/text.h"
#include "ui/views/hud/hud_style.h"

namespace manifesto {

DateUI::DateUI(std::string id) : ui::Widget(id) {
  day_ = &hud_style::AddText(*this, id + "/day", 30, FontKind::Bold, {1, 1, 1, 1}, TextAlign::Right);
  day_->SetAnchors({0, 0}, {0.36f, 1});
  month_ = &hud_style::AddText(*this, id + "/month", 17, FontKind::Bold, hud_style::kMoney);
  month_->SetAnchors({0.4f, 0}, {1, 0.5f});
  month_->SetOffsets({0, 4}, {0, 0});
  year_ = &hud_style::AddText(*this, id + "/year", 15, FontKind::Text, {0.75f, 0.77f, 0.82f, 1});
  year_->SetAnchors({0.4f, 0.5f}, {1, 1});
  year_->SetOffsets({0, 0}, {0, -4});
}

// The subscription is kept in a member because its callback captures this widget. The direct
// UpdateUI call fills the texts at once instead of leaving them empty until the next day change.
void DateUI::Bind(TimeManager& calendar) {
  calendar_ = &calendar;
  dayChanged_ = calendar.OnDayChanges.AddScoped([this] { UpdateUI(); });
  UpdateUI();
}

// Each part is compared with what was shown last: going from day 31 to day 1 of the next month in
// the same year rewrites the day and month and leaves the year text alone. The shown values start
// at -1, so the first real date fills all three.
void DateUI::UpdateUI() {
  if (!calendar_) return;
  const DateEntry& date = calendar_->CurrentDate();
  if (date.Day != shownDay_) day_->SetLiteral(std::to_string(date.Day));
  if (date.Month != shownMonth_) {
    // The calendar's month names are terms, so the month reads in the player's language.
    month_->SetTerm(std::string(calendar_->GetMonthNameByNumber(date.Month)));
  }
  if (date.Year != shownYear_) year_->SetLiteral(std::to_string(date.Year));
  shownDay_ = date.Day;
  shownMonth_ = date.Month;
  shownYear_ = date.Year;
}

}  // namespace manifesto
