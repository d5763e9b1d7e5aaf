#pragma once
// SIGTERM and SIGINT as a request to close the workstation: the handler only writes a byte
// into a pipe, and the GUI thread's event loop reads it and runs `stop`, so the talk is
// ended and stored by the same code as a close by the operator. The handlers that were
// there before come back when this goes.

#include <csignal>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace pthost {

class StopSignals {
public:
  explicit StopSignals(std::function<void()> stop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

private:
  std::function<void()> stop_;
  std::unique_ptr<QSocketNotifier> notifier_;
  struct sigaction previousTerm_ {};
  struct sigaction previousInt_ {};
};

} // namespace pthost
