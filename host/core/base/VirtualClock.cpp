#include "core/base/VirtualClock.h"

#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace pthost {

namespace {

constexpr int64_t kUnixEpochDays = 25569; // 1970-01-01 as a date-time
// 0001-01-01 00:00 and 9999-12-31 23:59:59, the calendar a date-time covers.
constexpr DateTime kFirstDay = -693593.0;
constexpr DateTime kLastDay = 2958465.0 + 86399.0 / 86400.0;

// -1: the real clock; else the virtual clock's Unix seconds.
std::atomic<int64_t> g_virtualSeconds{-1};

// Days since 1970-01-01 of a civil date, and back (H. Hinnant's algorithms).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int& year, int& month, int& day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(static_cast<int64_t>(yoe) + era * 400 + (month <= 2));
}

} // namespace

DateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second) {
  const int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return FromUnixSeconds(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

int64_t ToUnixSeconds(DateTime value) {
  // A module's block may carry any double: beyond the calendar's ends it stops there.
  return static_cast<int64_t>(
      std::llround((std::clamp(value, kFirstDay, kLastDay) - kUnixEpochDays) * kSecondsPerDay));
}

DateTime FromUnixSeconds(int64_t seconds) {
  return kUnixEpochDays + static_cast<double>(seconds) / kSecondsPerDay;
}

int HourOf(DateTime value) {
  const int64_t seconds = ToUnixSeconds(value);
  const int64_t ofDay = ((seconds % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
  return static_cast<int>(ofDay / 3600);
}

std::string FormatDateTime(DateTime value) {
  if (!(value >= kFirstDay && value <= kLastDay)) {
    char text[48];
    std::snprintf(text, sizeof text, "(no date: %g)", value);
    return text;
  }
  const int64_t seconds = ToUnixSeconds(value);
  const int64_t days = (seconds >= 0 ? seconds : seconds - kSecondsPerDay + 1) / kSecondsPerDay;
  const int64_t ofDay = seconds - days * kSecondsPerDay;
  int year = 0, month = 0, day = 0;
  CivilFromDays(days, year, month, day);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day,
                static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60),
                static_cast<int>(ofDay % 60));
  return text;
}

std::string FormatTimeOfDay(DateTime value) { return FormatDateTime(value).substr(11); }

DateTime DefaultStartTime() { return EncodeDateTime(2024, 1, 31, 10, 0, 0); }

VirtualClock::VirtualClock(DateTime start) : unixSeconds_(ToUnixSeconds(start)) {
  int64_t expected = -1;
  if (!g_virtualSeconds.compare_exchange_strong(expected, unixSeconds_))
    throw std::logic_error("only one virtual clock may run at a time");
  // The module turns the clock into civil time with the local time zone; the virtual
  // clock's times are civil times, so the process runs in UTC while it is virtual.
  setenv("TZ", "UTC", 1);
  tzset();
}

VirtualClock::~VirtualClock() { g_virtualSeconds = -1; }

DateTime VirtualClock::Now() const { return FromUnixSeconds(unixSeconds_); }

void VirtualClock::Advance(int seconds) {
  unixSeconds_ += seconds;
  g_virtualSeconds = unixSeconds_;
}

void VirtualClock::Set(DateTime value) {
  unixSeconds_ = ToUnixSeconds(value);
  g_virtualSeconds = unixSeconds_;
}

} // namespace pthost

// The module reads "now" from the process's real-time clock. The host executable exports
// this definition, which the dynamic linker prefers to the C library's, so that the
// module sees the virtual clock; every other clock, and the real-time clock while no
// virtual clock runs, is read from the kernel as usual.
extern "C" __attribute__((visibility("default"))) int clock_gettime(clockid_t clock, struct timespec* value) {
  const int64_t virtualSeconds = pthost::g_virtualSeconds.load();
  if ((clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE) && virtualSeconds >= 0) {
    value->tv_sec = static_cast<time_t>(virtualSeconds);
    value->tv_nsec = 0;
    return 0;
  }
  return static_cast<int>(syscall(SYS_clock_gettime, clock, value));
}
