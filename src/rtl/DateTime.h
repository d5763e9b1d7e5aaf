#pragma once

// The toolkit's date-time: days since 1899-12-30, the time of day as the fraction.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/FormatSettings.h"

namespace pt {

using TDateTime = double; // 0 = not set

// Every operation that splits a value into its parts (decode, format, truncate,
// differences) raises ConvertError for values outside 0001-01-01 00:00 .. 9999-12-31
// 23:59:59.999, NaN and infinities included; every encode refuses the same values.

constexpr double kSecondsPerDay = 86400.0;
constexpr double kMinutesPerDay = 1440.0;

// The source of "now"; tests install a fixed one instead of reading the real clock.
class Clock {
public:
  virtual ~Clock();
  virtual TDateTime Now() const = 0;
};

// Installs the clock read by Now(); nullptr restores the system clock. Not owned.
void SetClock(const Clock* clock);
TDateTime Now();
TDateTime Today();

// Test helper: while it lives, Now() answers its time.
class ScopedFakeClock : public Clock {
public:
  explicit ScopedFakeClock(TDateTime now);
  ~ScopedFakeClock() override;
  ScopedFakeClock(const ScopedFakeClock&) = delete;
  ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;

  TDateTime Now() const override { return now_; }
  void Set(TDateTime now) { now_ = now; }
  void AdvanceSeconds(double seconds) { now_ += seconds / kSecondsPerDay; }

private:
  TDateTime now_;
  const Clock* previous_;
};

struct DateTimeParts {
  int year = 1899;
  int month = 12;
  int day = 30;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int dayOfWeek = 7; // 1 = Sunday ... 7 = Saturday
};

// Whether the value lies in the range above, as rounded to milliseconds.
bool IsDateTimeInRange(TDateTime value);
bool IsValidDate(int year, int month, int day);
int DaysInMonth(int year, int month);

// The Try forms return nullopt for an invalid date or time; the others raise ConvertError.
std::optional<TDateTime> TryEncodeDate(int year, int month, int day);
std::optional<TDateTime> TryEncodeTime(int hour, int minute, int second, int millisecond = 0);
std::optional<TDateTime> TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                                           int millisecond = 0);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int millisecond = 0);
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);
DateTimeParts DecodeDateTime(TDateTime value);

TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);
TDateTime TruncToMinute(TDateTime value);
TDateTime TruncToSecond(TDateTime value);
TDateTime IncSecond(TDateTime value, int64_t seconds);
TDateTime IncDay(TDateTime value, int days);
// Whole seconds between two times, ignoring their order (as the toolkit counts them).
int64_t SecondsBetween(TDateTime a, TDateTime b);
int64_t MilliSecondsBetween(TDateTime a, TDateTime b);

// Reads "YYYYMMDDHHNNSS" (each part trimmed, decimal); an empty, unreadable or
// invalid text gives fallback. Written by FormatDateTime("YYYYMMDDHHNNSS", t).
TDateTime ParseTimeStamp14(std::string_view text, TDateTime fallback);

// FormatDateTime("YYYYMMDDHHNNSS", value) and FormatDateTime("YYYYMMDDHH", value), written
// without reading a format: saved states and histories write them by the hundred.
std::string TimeStamp14(TDateTime value);
std::string HourStamp10(TDateTime value);

// Toolkit date-time format: YYYY YY M MM MMM MMMM D DD DDD DDDD H HH N NN S SS Z ZZZ,
// C (short date + long time), DDDDD (short date), T/TT (short/long time),
// "/" date separator, ":" time separator, text in "..." or '...' copied,
// everything else literal. M/MM right after an hour token means minutes.
// MMMM takes the genitive month name when the format also shows the day.
std::string FormatDateTime(std::string_view format, TDateTime value,
                           const FormatSettings& settings = DefaultFormatSettings());

} // namespace pt
