#include "rtl/DateTime.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>

#include "rtl/Codec.h"
#include "rtl/Convert.h"
#include "rtl/ConvertError.h"

namespace pt {
namespace {

constexpr int64_t kMsPerDay = 86'400'000;
constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerMinute = 60'000;
// 1899-12-30 counted from 1970-01-01.
constexpr int64_t kEpochOffsetDays = 25569;
// The days of 0001-01-01 and 9999-12-31. Before 1899-12-30 a value is its day minus the time
// of day, so every time of the first day lies in (-693594, -693593].
constexpr int64_t kFirstDay = -693593;
constexpr int64_t kLastDay = 2958465;

class SystemClock : public Clock {
public:
  TDateTime Now() const override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // std::tm has nothing finer than a second, so the milliseconds come from the same reading of
    // the clock.
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % kMsPerSecond;
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_year counts from 1900 and tm_mon from 0.
    return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                          local.tm_sec, static_cast<int>(ms));
  }
};

const SystemClock kSystemClock;
// Not null at any time: SetClock turns a null into the system clock, so Now() calls through it
// unchecked. An installed clock must outlive its installation.
const Clock* g_clock = &kSystemClock;

// Civil date <-> days since 1970-01-01 (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years start in March here: January and February become months 10 and 11 of the previous year,
  // which puts the leap day at the very end.
  y -= m <= 2;
  // An era is 400 years or 146097 days; the -399 makes the division round down for negative years.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // (153 * mp + 2) / 5 is the number of days before month mp counted from March: April is 1 and
  // gives 155 / 5 = 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day number of 1970-01-01 counted from 0000-03-01, so that date comes out as 0.
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, DateTimeParts& parts) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last day of an era, 146096, gives 145999 /
  // 365 = 399; a plain division would give 400.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  parts.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  parts.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // Undoes the March-based year for January and February, so the month has to be set first.
  parts.year = static_cast<int>(yoe + era * 400 + (parts.month <= 2));
}

// The toolkit's time stamp: the value rounded to milliseconds, the date part
// truncated toward zero and the time taken from the absolute value.
struct TimeStamp {
  int64_t days;
  int64_t msOfDay;
};

// Milliseconds of the value rounded as a time stamp takes it; nullopt outside the range.
// Values far outside (NaN, infinities, garbage doubles) never reach the integer arithmetic.
std::optional<int64_t> MillisecondsInRange(TDateTime value) {
  if (!(value > static_cast<double>(kFirstDay - 1) && value < static_cast<double>(kLastDay + 1)))
    return std::nullopt;
  const auto ms = static_cast<int64_t>(std::llround(value * static_cast<double>(kMsPerDay)));
  // The day of the rounded value: the last millisecond of a day may round into the next one.
  const int64_t day = ms / kMsPerDay;
  if (day < kFirstDay || day > kLastDay)
    return std::nullopt;
  return ms;
}

int64_t ToMilliseconds(TDateTime value) {
  if (const std::optional<int64_t> ms = MillisecondsInRange(value))
    return *ms;
  throw ConvertError("Invalid date-time value");
}

TimeStamp ToTimeStamp(TDateTime value) {
  const int64_t ms = ToMilliseconds(value);
  // Only days keeps the sign: -1.25 is -108,000,000 ms, which splits into day -1 and 21,600,000
  // ms, or 06:00 on 1899-12-29.
  return {ms / kMsPerDay, std::llabs(ms) % kMsPerDay};
}

TDateTime FromTimeStamp(TimeStamp stamp) {
  const double time = static_cast<double>(stamp.msOfDay) / static_cast<double>(kMsPerDay);
  const double date = static_cast<double>(stamp.days);
  return date >= 0 ? date + time : date - time;
}

// Milliseconds along the time line. Before 1899-12-30 the value's fraction still counts
// forward from midnight, so the raw value times a day's milliseconds is not the time line.
int64_t TimelineMilliseconds(TDateTime value) {
  const TimeStamp stamp = ToTimeStamp(value);
  return stamp.days * kMsPerDay + stamp.msOfDay;
}

TDateTime FromTimelineMilliseconds(int64_t ms) {
  // Division truncates toward zero, so a negative remainder moves one day back to keep the time of
  // day non-negative: -1 ms becomes day -1 and 86,399,999 ms.
  int64_t days = ms / kMsPerDay;
  if (ms % kMsPerDay < 0)
    --days;
  return FromTimeStamp({days, ms - days * kMsPerDay});
}

TDateTime TruncTo(TDateTime value, int64_t unitMs) {
  TimeStamp stamp = ToTimeStamp(value);
  // Cutting the time of day, not the raw value, moves to the earlier moment on both sides of day
  // zero.
  stamp.msOfDay -= stamp.msOfDay % unitMs;
  return FromTimeStamp(stamp);
}

// A part of a time stamp: trimmed decimal digits; nullopt when unreadable.
std::optional<int> ReadStampPart(std::string_view text, std::size_t pos, std::size_t length) {
  // substr throws for a position past the end, hence the test. A length running past the end is
  // only clipped, so a part cut short still reads.
  if (pos >= text.size())
    return std::nullopt;
  int32_t value = 0;
  if (!TryStrToInt(TrimmedView(text.substr(pos, length)), value))
    return std::nullopt;
  return value;
}

} // namespace

Clock::~Clock() = default;

bool IsDateTimeInRange(TDateTime value) { return MillisecondsInRange(value).has_value(); }

void SetClock(const Clock* clock) { g_clock = clock ? clock : &kSystemClock; }

TDateTime Now() { return g_clock->Now(); }

TDateTime Today() { return DateOf(Now()); }

// The previous clock is saved before the body replaces it. Nested fakes must end in reverse order
// of creation, or a destroyed one would be installed again.
ScopedFakeClock::ScopedFakeClock(TDateTime now) : now_(now), previous_(g_clock) { SetClock(this); }

ScopedFakeClock::~ScopedFakeClock() { SetClock(previous_); }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12)
    return 0;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsValidDate(int year, int month, int day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month);
}

std::optional<TDateTime> TryEncodeDate(int year, int month, int day) {
  if (!IsValidDate(year, month, day))
    return std::nullopt;
  return static_cast<double>(DaysFromCivil(year, month, day) + kEpochOffsetDays);
}

std::optional<TDateTime> TryEncodeTime(int hour, int minute, int second, int millisecond) {
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return std::nullopt;
  const int64_t ms = ((hour * 60LL + minute) * 60 + second) * kMsPerSecond + millisecond;
  return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

std::optional<TDateTime> TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second,
                                           int millisecond) {
  const auto date = TryEncodeDate(year, month, day);
  const auto time = TryEncodeTime(hour, minute, second, millisecond);
  if (!date || !time)
    return std::nullopt;
  const TDateTime value = *date >= 0 ? *date + *time : *date - *time;
  // What encodes must also decode: one range for both directions.
  if (!IsDateTimeInRange(value))
    return std::nullopt;
  return value;
}

TDateTime EncodeDate(int year, int month, int day) {
  if (const auto value = TryEncodeDate(year, month, day))
    return *value;
  throw ConvertError("Invalid argument to date encode");
}

TDateTime EncodeTime(int hour, int minute, int second, int millisecond) {
  if (const auto value = TryEncodeTime(hour, minute, second, millisecond))
    return *value;
  throw ConvertError("Invalid argument to time encode");
}

TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  if (const auto value = TryEncodeDateTime(year, month, day, hour, minute, second, millisecond))
    return *value;
  throw ConvertError("Invalid argument to date-time encode");
}

DateTimeParts DecodeDateTime(TDateTime value) {
  const TimeStamp stamp = ToTimeStamp(value);
  DateTimeParts parts;
  // Negative before 1970, which is why the weekday formula adds 7 before its second remainder.
  const int64_t days1970 = stamp.days - kEpochOffsetDays;
  CivilFromDays(days1970, parts);
  // 1970-01-01 was a Thursday (5 with Sunday = 1).
  parts.dayOfWeek = static_cast<int>(((days1970 % 7 + 7 + 4) % 7) + 1);
  int64_t ms = stamp.msOfDay;
  parts.millisecond = static_cast<int>(ms % kMsPerSecond);
  ms /= kMsPerSecond;
  parts.second = static_cast<int>(ms % 60);
  ms /= 60;
  parts.minute = static_cast<int>(ms % 60);
  parts.hour = static_cast<int>(ms / 60);
  return parts;
}

// Rounding comes first: 1.9999999999 is within half a millisecond of midnight and gives 2, not 1.
TDateTime DateOf(TDateTime value) { return static_cast<double>(ToTimeStamp(value).days); }

// Not negative even before day zero: -1.25 gives 0.25.
TDateTime TimeOf(TDateTime value) {
  return static_cast<double>(ToTimeStamp(value).msOfDay) / static_cast<double>(kMsPerDay);
}

TDateTime TruncToMinute(TDateTime value) { return TruncTo(value, kMsPerMinute); }

TDateTime TruncToSecond(TDateTime value) { return TruncTo(value, kMsPerSecond); }

TDateTime IncSecond(TDateTime value, int64_t seconds) {
  // Adding 3600 seconds to -1.25 moves 06:00 to 07:00, about -1.2917; adding to the raw double
  // would go back to 05:00.
  return FromTimelineMilliseconds(TimelineMilliseconds(value) + seconds * kMsPerSecond);
}

TDateTime IncDay(TDateTime value, int days) { return value + days; }

int64_t SecondsBetween(TDateTime a, TDateTime b) { return MilliSecondsBetween(a, b) / kMsPerSecond; }

int64_t MilliSecondsBetween(TDateTime a, TDateTime b) {
  return std::llabs(ToMilliseconds(a) - ToMilliseconds(b));
}

// Positions are fixed: a text ending before position 12 has no seconds and gives the fallback, and
// characters after the fourteenth are not read.
TDateTime ParseTimeStamp14(std::string_view text, TDateTime fallback) {
  const std::string_view s = TrimmedView(text);
  if (s.empty())
    return fallback;
  const auto year = ReadStampPart(s, 0, 4);
  const auto month = ReadStampPart(s, 4, 2);
  const auto day = ReadStampPart(s, 6, 2);
  const auto hour = ReadStampPart(s, 8, 2);
  const auto minute = ReadStampPart(s, 10, 2);
  const auto second = ReadStampPart(s, 12, 2);
  if (!year || !month || !day || !hour || !minute || !second)
    return fallback;
  return TryEncodeDateTime(*year, *month, *day, *hour, *minute, *second).value_or(fallback);
}

} // namespace pt
