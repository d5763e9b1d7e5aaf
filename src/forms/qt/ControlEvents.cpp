/*
 * Turns a control's focus and key events into handler calls through an event filter, which sees
 * each event before the control does. Handlers left empty are skipped.
 */
#include "forms/qt/ControlEvents.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace pt {

namespace {

bool MovesInsideTheWindow(const QFocusEvent& event) {
  return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

class tControlEventFilter final : public QObject {
public:
  // The control becomes the filter's parent and so deletes it, which is why HandleControlEvents
  // keeps no pointer.
  tControlEventFilter(QWidget& control, tControlEvents events)
      : QObject(&control), events_(std::move(events)) {
    control.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
    case QEvent::FocusIn:
      if (events_.onEnter && MovesInsideTheWindow(*static_cast<QFocusEvent*>(event))) {
        // Queued because the control has not yet handled the focus event; the call is dropped if
        // the filter dies first.
        QMetaObject::invokeMethod(
            this, [this] { events_.onEnter(); }, Qt::QueuedConnection);
      }
      break;
    case QEvent::FocusOut:
      if (events_.onExit && MovesInsideTheWindow(*static_cast<QFocusEvent*>(event))) {
        events_.onExit();
      }
      break;
    case QEvent::KeyPress:
      if (events_.onKeyDown) {
        // False lets the key travel on to the control.
        return events_.onKeyDown(*static_cast<QKeyEvent*>(event));
      }
      break;
    default:
      break;
    }
    return QObject::eventFilter(watched, event);
  }

private:
  tControlEvents events_;
};

} // namespace

void HandleControlEvents(QWidget& control, tControlEvents events) {
  new tControlEventFilter(control, std::move(events));
}

} // namespace pt
