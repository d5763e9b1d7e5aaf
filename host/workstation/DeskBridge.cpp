/*
 * Turns the module's calls into handler calls queued on the context object's event loop;
 * KeyOffered alone answers at once, telling whether the key is a command, while the command itself
 * still waits its turn.
 */
#include "workstation/DeskBridge.h"

#include <QMetaObject>

namespace pthost {

DeskBridge::DeskBridge(QObject& context, DeskHandlers handlers)
    : context_(&context), handlers_(std::move(handlers)) {}

void DeskBridge::Later(std::function<void()> work) {
  if (context_ != nullptr)
    QMetaObject::invokeMethod(context_.data(), std::move(work), Qt::QueuedConnection);
}

bool DeskBridge::KeyOffered(int32_t key, int32_t shift) {
  const std::optional<DeskCommand> command = CommandOfKey(key, shift);
  if (!command)
    return false;
  Later([this, command] { handlers_.command(*command); });
  return true;
}

void DeskBridge::MessageShown(const std::string& text) {
  Later([this, text = QString::fromStdString(text)] { handlers_.message(text); });
}

void DeskBridge::BlankEventRecorded() {
  // Several events of one command are filed together.
  if (eventsPending_)
    return;
  eventsPending_ = true;
  Later([this] {
    // Cleared before the handler runs, so an event recorded during it queues another round instead
    // of being lost.
    eventsPending_ = false;
    handlers_.blankEvents();
  });
}

void DeskBridge::BlankReported() {
  // A burst of the module's questions is one refresh.
  if (reportPending_ || muted_ || !handlers_.reported)
    return;
  reportPending_ = true;
  Later([this] {
    reportPending_ = false;
    handlers_.reported();
  });
}

} // namespace pthost
