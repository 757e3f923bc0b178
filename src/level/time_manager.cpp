// The level's calendar.
#include "level/time_manager.h"

#include <algorithm>
#include <string>

#include "game/stored_keys.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/saturating_cast.h"

namespace manifesto {

namespace {

// Seconds one session may add to the stored count before it could overflow; far beyond any session.
constexpr double kMaxSecondsOfPlay = 1e9;

}  // namespace

TimeManager* TimeManager::Instance() { return Engine::Current().Instance<TimeManager>(); }

void TimeManager::Awake() {
  // A second calendar removes itself and returns before interning any keys.
  if (Instance() != this) {
    Destroy();
    return;
  }
  Preferences& preferences = engine().preferences();
  dayKey_ = preferences.Intern(keys::Day.name);
  monthKey_ = preferences.Intern(keys::Month.name);
  yearKey_ = preferences.Intern(keys::Year.name);
  secondsFromStartKey_ = preferences.Intern(keys::SecondsFromStart.name);
  daysFromStartKey_ = preferences.Intern(keys::DaysFromStart.name);
}

void TimeManager::Init(int day, int month, int year, int daysFromStart, int secondsFromStart) {
  // A month outside the calendar would never roll over, a day below 1 would count backwards, and
  // 30 February would skip the month's end.
  if (month < 1 || month > 12 || day < 1 || day > GetLastDayOfMonth(month)) {
    // The month is settled first because the day's limit depends on it: 30/2 becomes 28/2, and
    // 31/13 becomes 31/1.
    const int validMonth = month < 1 || month > 12 ? 1 : month;
    const int validDay = day < 1 ? 1 : std::min(day, GetLastDayOfMonth(validMonth));
    LogError("Calendar: the date " + std::to_string(day) + "/" + std::to_string(month) + "/" + std::to_string(year) +
             " is outside the calendar; using " + std::to_string(validDay) + "/" + std::to_string(validMonth) + "/" +
             std::to_string(year));
    day = validDay;
    month = validMonth;
  }
  _currentDate = DateEntry(day, month, year);
  // Keeps the running time in step with the date: day 5 gives 432000 seconds, which Calculate
  // divides back to 5.
  _curTime = static_cast<float>(day) * kSecondsPerDay;
  _secondsFromStartInit = secondsFromStart;
  SecondsFromStart = secondsFromStart;
  DaysFromStart = daysFromStart;
  // A level resumed at day 14 starts with week 2 as already announced, so that week's event is not
  // raised again.
  _prevWeek = daysFromStart / 7;
}

void TimeManager::Calculate() {
  const Clock& clock = engine().clock();
  // Added to the count given to Init rather than to the last result, so calling this every frame
  // does not count the same seconds twice.
  SecondsFromStart = _secondsFromStartInit + SaturatingCast<int>(std::min<double>(clock.TimeSinceLevelLoad(), kMaxSecondsOfPlay));
  _curTime += clock.DeltaTime() * TIMESCALE;
  _currentDate.Day = SaturatingCast<int>(_curTime / kSecondsPerDay);
  // The shortest month has 28 days, so no month can end before day 29 and the check is skipped
  // until then.
  if (_currentDate.Day >= 29) CalculateMonth();

  // Tested on the count before this frame's day, so the week event follows the seventh day by a frame.
  if (_prevWeek != DaysFromStart / 7 && DaysFromStart % 7 == 0) {
    _prevWeek = DaysFromStart / 7;
    OnWeekChanges.Raise();
  }
  // CalculateMonth leaves month 13 after December. It becomes 1 before the month comparison below,
  // so the month event for a new year is raised with January as the current month.
  if (_currentDate.Month > 12) {
    ++_currentDate.Year;
    OnYearChanges.Raise();
    _currentDate.Month = 1;
  }
  // Tests for a difference, not an increase, so going from 31 to 1 also counts as a new day. The
  // count goes up before the event, so its handlers read the new total.
  if (_currentDate.Day != _prevDay) {
    _prevDay = _currentDate.Day;
    ++DaysFromStart;
    OnDayChanges.Raise();
  }
  if (_currentDate.Month != _prevMonth) {
    _prevMonth = _currentDate.Month;
    OnMonthChanges.Raise();
  }

  // Stored after the rollovers and the events, so the store never receives month 13.
  Preferences& preferences = engine().preferences();
  preferences.SetInt(dayKey_, _currentDate.Day);
  preferences.SetInt(monthKey_, _currentDate.Month);
  preferences.SetInt(yearKey_, _currentDate.Year);
  preferences.SetInt(secondsFromStartKey_, SecondsFromStart);
  preferences.SetInt(daysFromStartKey_, DaysFromStart);
}

void TimeManager::CalculateMonth() {
  const int month = _currentDate.Month;
  if (month < 1 || month > 12) return;
  if (_currentDate.Day <= GetLastDayOfMonth(month)) return;
  // One day's worth of seconds, not zero, because day 1 covers the time from 1 to 2 days; zero
  // would read as day 0 on the next frame.
  _curTime = kSecondsPerDay;
  _currentDate.Day = 1;
  ++_currentDate.Month;
}

std::string_view TimeManager::GetMonthNameByNumber(int monthNumber) const {
  if (monthNumber < 1 || monthNumber > static_cast<int>(monthsNames.size())) {
    LogError("Calendar: there is no month " + std::to_string(monthNumber));
    return {};
  }
  // The view points into `monthsNames`, so it holds only while that string is unchanged.
  return monthsNames[static_cast<std::size_t>(monthNumber - 1)];
}

// February has 28 days in every year; the year is not taken into account.
int TimeManager::GetLastDayOfMonth(int m) {
  switch (m) {
    case 2:
      return 28;
    case 4:
    case 6:
    case 9:
    case 11:
      return 30;
    default:
      return 31;
  }
}

// Adds days first, then months, then years, carrying at most once at each step. From 25/11/2023, a
// period of 10 days and 1 month gives day 35; December's 31 are taken off, leaving day 4 and one
// more month. Month 13 then becomes January, so the result is 4/1/2024.
DateEntry TimeManager::PeriodToDate(const DateEntry& startDate, const DateEntry& period) {
  const int lastDay = GetLastDayOfMonth(startDate.Month + period.Month);
  int day = startDate.Day + period.Day;
  int months = period.Month;
  if (day > lastDay) {
    day -= lastDay;
    ++months;
  }
  int month = startDate.Month + months;
  int years = period.Year;
  if (month > 12) {
    month -= 12;
    ++years;
  }
  return DateEntry(day, month, startDate.Year + years);
}

}  // namespace manifesto
