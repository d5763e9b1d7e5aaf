#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

namespace pt {

// The toolkit events of one control that a form handles itself. Entering and leaving mean
// focus moves inside the window: a window that loses or regains activation (a pick list
// opening over it) neither leaves nor enters the control.
struct tControlEvents {
  std::function<void()> onEnter; // after the control's own focus handling
  std::function<void()> onExit;
  std::function<bool(QKeyEvent&)> onKeyDown; // true: the key is consumed
};

// Routes the events of `control` to the handlers for as long as the control lives.
void HandleControlEvents(QWidget& control, tControlEvents events);

} // namespace pt
