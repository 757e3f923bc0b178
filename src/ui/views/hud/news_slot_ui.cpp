// The list entry's layout and filling.
#include "ui/views/hud/news_slot_ui.h"

#include "level/time_manager.h"
#include "news/news_category.h"
#include "news/news_item.h"
#include "news/released_news_data.h"
#include "ui/text.h"
#include "ui/views/hud/hud_style.h"
#include "ui/views/popups/news_text.h"

namespace manifesto {

namespace {
// The three date texts share this left column, and the title begins 6 units to the right of it.
constexpr float kDateWidth = 92;
// The category colour is a tint: darkened so the white text stays readable on it.
constexpr float kCategoryShade = 0.45f;
}  // namespace

NewsSlotUI::NewsSlotUI(std::string id) : ui::Panel(id, hud_style::kPanel) {
  cornerRadius = 10;
  SetSizeDelta({0, kHeight});
  day_ = &hud_style::AddText(*this, id + "/day", 24, FontKind::Bold, {1, 1, 1, 1}, TextAlign::Center);
  day_->Place({0, 0}, {kDateWidth, 34}, {0, 6});
  month_ = &hud_style::AddText(*this, id + "/month", 15, FontKind::Text, {1, 1, 1, 0.85f}, TextAlign::Center);
  month_->Place({0, 0}, {kDateWidth, 18}, {0, 38});
  year_ = &hud_style::AddText(*this, id + "/year", 14, FontKind::Text, {1, 1, 1, 0.7f}, TextAlign::Center);
  year_->Place({0, 0}, {kDateWidth, 18}, {0, 54});
  title_ = &hud_style::AddText(*this, id + "/title", 17, FontKind::Text);
  // Anchored to both corners, the title stretches with the slot: it runs from 98 (92 + 6) to 12
  // short of the right edge, with 6 free above and below.
  title_->SetAnchors({0, 0}, {1, 1});
  title_->SetOffsets({kDateWidth + 6, 6}, {-12, -6});
}

void NewsSlotUI::UpdateUI(const ReleasedNewsEntry& entry, const NewsItem& news, const LevelManager* level,
                          const TimeManager* calendar, const Localization& localization) {
  // Shading 0.45 of the way to black leaves 55% of each channel, so 0.8 becomes 0.44. Without a
  // category the fill is left alone, so a reused slot keeps the tint of its last news.
  if (news.category) fill = Color::Lerp(news.category->panelSprite, {0, 0, 0, 1}, kCategoryShade).WithAlpha(0.95f);
  NewsText text = NewsTextOf(entry, news, level, localization);
  title_->SetTerm(std::move(text.term), std::move(text.parameters));
  day_->SetLiteral(std::to_string(entry.day));
  if (calendar) {
    month_->SetTerm(std::string(calendar->GetMonthNameByNumber(entry.month)));
  } else {
    // The month's name can only come from the calendar; without one the text is emptied, so a
    // reused slot does not pair an old month with the new day and year.
    month_->SetLiteral({});
  }
  year_->SetLiteral(std::to_string(entry.year));
}

}  // namespace manifesto
