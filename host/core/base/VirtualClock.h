#pragma once
// The host's clock. Runs are deterministic because every time the host hands out, and
// every "now" the module reads from the system, comes from this clock while it is virtual.
//
// Times are the protocol's date-time: days since 1899-12-30, the time of day as the fraction.

#include <cstdint>
#include <string>

namespace pthost {

using DateTime = double;

constexpr int kSecondsPerDay = 86400;

// Civil time <-> date-time (proleptic Gregorian, no time zone).
DateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// "2024-01-31 10:00:05"; whole seconds.
std::string FormatDateTime(DateTime value);
// "10:00:05".
std::string FormatTimeOfDay(DateTime value);
// Seconds since the Unix epoch of a date-time, and back.
int64_t ToUnixSeconds(DateTime value);
DateTime FromUnixSeconds(int64_t seconds);
// Hour of the day (0..23) of a date-time.
int HourOf(DateTime value);

class VirtualClock {
public:
  // The clock starts at `start` and stands still until advanced. While it lives, the
  // process's real-time clock answers its time (the module reads "now" from there).
  explicit VirtualClock(DateTime start);
  ~VirtualClock();
  VirtualClock(const VirtualClock&) = delete;
  VirtualClock& operator=(const VirtualClock&) = delete;

  [[nodiscard]] DateTime Now() const;
  void Advance(int seconds);
  void Set(DateTime value);

private:
  int64_t unixSeconds_;
};

// The moment every run starts at unless a scenario says otherwise: a weekday morning.
DateTime DefaultStartTime();

} // namespace pthost
