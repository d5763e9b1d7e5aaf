#pragma once
// The workstation's clock: every tick is one second of the host's clock (and of a talk
// that goes on). At a real workstation a second lasts a second; a test or a demonstration
// makes it shorter and may let the clock run only so many seconds.

#include <QTimer>

#include <functional>

namespace pthost {

class WorkstationClock {
public:
  explicit WorkstationClock(std::function<void()> second);

  // Runs on and on, a second every `secondMs` milliseconds.
  void Start(int secondMs);
  // Runs `seconds` seconds, a second every `secondMs` milliseconds, then stands.
  void RunFor(int seconds, int secondMs);
  void Stop() { timer_.stop(); }
  [[nodiscard]] bool Running() const { return timer_.isActive(); }

private:
  std::function<void()> second_;
  QTimer timer_;
  int left_ = -1; // seconds still to run; -1 without end
};

} // namespace pthost
