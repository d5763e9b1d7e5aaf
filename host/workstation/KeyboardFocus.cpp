/*
 * Activates a widget's top-level window and, on X11, also sets the input focus directly, once now
 * and once from the event loop.
 */
#include "workstation/KeyboardFocus.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

namespace pthost {

namespace {

void FocusNow(QWidget* window) {
  window->activateWindow();
  const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || !window->isVisible())
    return; // another platform: Qt's activation is all there is
  xcb_connection_t* connection = x11->connection();
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window->winId()),
                      XCB_CURRENT_TIME);
  xcb_flush(connection);
}

} // namespace

void GiveKeyboard(QWidget* widget) {
  if (widget == nullptr)
    return;
  QPointer<QWidget> window = widget->window();
  FocusNow(window);
  // The window may be destroyed before the timer fires; as context object it cancels the call, and
  // the QPointer reads null.
  QTimer::singleShot(0, window, [window] {
    if (window != nullptr)
      FocusNow(window);
  });
}

} // namespace pthost
