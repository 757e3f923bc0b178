// The level's calendar: one day per two seconds of game time, day/week/month/year events, and
// the date stored every frame so that a resumed level goes on from the same day.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "level/date_entry.h"
#include "platform/event.h"
#include "platform/preferences.h"
#include "platform/scene_object.h"

namespace manifesto {

class TimeManager : public SceneObject {
 public:
  // Calendar seconds per second of game time.
  static constexpr float TIMESCALE = 43200;

  TimeManager() : SceneObject("TimeManager") {}

  static TimeManager* Instance();

  // Short month names for the date display, index 0 = January.
  std::array<std::string, 12> monthsNames{"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};

  Event<> OnDayChanges;
  Event<> OnWeekChanges;
  Event<> OnMonthChanges;
  Event<> OnYearChanges;

  // Calendar days since the level started.
  int DaysFromStart = 0;
  // Whole seconds of play since the level started, carried over when a level is resumed.
  int SecondsFromStart = 0;

  const DateEntry& CurrentDate() const { return _currentDate; }
  int WeeksFromStart() const { return DaysFromStart / 7; }

  void Init(int day, int month, int year, int daysFromStart, int secondsFromStart);
  // Advances the calendar by this frame's game time; the level calls it while it runs unpaused.
  void Calculate();
  void CalculateMonth();
  // Empty for a number outside 1 to 12.
  std::string_view GetMonthNameByNumber(int monthNumber) const;

  // 31 for every number outside 1 to 12.
  static int GetLastDayOfMonth(int m);
  // The date `period` (days, months, years) after `startDate`; periods are expected to be under
  // twelve months.
  static DateEntry PeriodToDate(const DateEntry& startDate, const DateEntry& period);

  void Awake() override;

 private:
  static constexpr float kSecondsPerDay = 86400;

  // Until Init: the first day of the level's start year.
  DateEntry _currentDate{1, 1, 2023};
  // The last day of the month, month and week for which an event was raised.
  int _prevDay = 0;
  int _prevMonth = 0;
  int _prevWeek = 0;
  // Calendar seconds within the current month; day d covers [d, d + 1) days.
  float _curTime = kSecondsPerDay;
  int _secondsFromStartInit = 0;

  // Interned once: the calendar is stored every frame and that must not allocate.
  PreferenceKey dayKey_;
  PreferenceKey monthKey_;
  PreferenceKey yearKey_;
  PreferenceKey secondsFromStartKey_;
  PreferenceKey daysFromStartKey_;
};

}  // namespace manifesto
