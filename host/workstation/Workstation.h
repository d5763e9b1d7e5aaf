#pragma once
// The operator workstation put together: its main window first (the module's windows
// belong to it), then the host that loads the module with that window, then the desk.
// SIGTERM and SIGINT close it as the operator's close would, without the question.

#include <memory>
#include <optional>
#include <string>

#include "core/base/VirtualClock.h"

namespace pthost {

class Database;
class Host;
class StopSignals;
class WorkstationWindow;

class Workstation {
public:
  // A second of the clock lasts `secondMs` real milliseconds; the clock starts at `start`
  // (none: the real time). Needs a QApplication.
  Workstation(Database& db, const std::string& modulePath, int secondMs = 1000,
              std::optional<DateTime> start = std::nullopt);
  ~Workstation();
  Workstation(const Workstation&) = delete;
  Workstation& operator=(const Workstation&) = delete;

  WorkstationWindow& Window() { return *window_; }
  Host& GetHost() { return *host_; }

private:
  std::unique_ptr<WorkstationWindow> window_;
  std::unique_ptr<Host> host_;
  std::unique_ptr<StopSignals> stopSignals_;
};

} // namespace pthost
