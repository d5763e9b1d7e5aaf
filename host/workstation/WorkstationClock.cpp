/*
 * Calls second_ on each timer tick, either without end or for a counted number of ticks kept in
 * left_.
 */
#include "workstation/WorkstationClock.h"

namespace pthost {

WorkstationClock::WorkstationClock(std::function<void()> second) : second_(std::move(second)) {
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (left_ == 0) {
      timer_.stop();
      return;
    }
    // The timer stops before the last call: RunFor(2) makes two calls, and Running() is already
    // false during the second.
    if (left_ > 0 && --left_ == 0)
      timer_.stop();
    second_();
  });
}

void WorkstationClock::Start(int secondMs) {
  left_ = -1;
  timer_.start(secondMs);
}

void WorkstationClock::RunFor(int seconds, int secondMs) {
  left_ = seconds;
  if (seconds > 0)
    timer_.start(secondMs);
}

} // namespace pthost
