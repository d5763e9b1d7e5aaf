#pragma once
// The host's desk hooks for a Qt workstation. The module calls them from inside its own
// work (a key handler, a blank command), so the workstation acts on them only once the
// module's call has returned: each is queued to the workstation's event loop.

#include <QObject>
#include <QPointer>

#include <functional>

#include "core/host/HostDesk.h"
#include "workstation/WorkstationKeys.h"

namespace pthost {

struct DeskHandlers {
  std::function<void(DeskCommand)> command;
  std::function<void(const QString&)> message;
  std::function<void()> blankEvents;
  std::function<void()> reported; // the status shown of the order may have changed
};

class DeskBridge : public HostDesk {
public:
  DeskBridge(QObject& context, DeskHandlers handlers);

  bool KeyOffered(int32_t key, int32_t shift) override;
  void MessageShown(const std::string& text) override;
  void BlankEventRecorded() override;
  void BlankReported() override;
  // While muted, the module's questions are no reports (the workstation asking it for
  // what it shows must not refresh itself over and over).
  void SetMuted(bool muted) { muted_ = muted; }

private:
  void Later(std::function<void()> work);

  QPointer<QObject> context_;
  DeskHandlers handlers_;
  bool eventsPending_ = false;
  bool reportPending_ = false;
  bool muted_ = false;
};

} // namespace pthost
