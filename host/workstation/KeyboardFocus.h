#pragma once
// Giving a window the keyboard on X11 even without a window manager: Qt's activation asks
// the X server with the time of the last event it saw, and the server ignores that request
// when the focus has moved since (a dialog that just closed moved it). The workstation's
// windows ask with the server's current time as well.

class QWidget;

namespace pthost {

// Activates the window of `widget` and gives it the X server's keyboard focus now and once
// more when the event loop next runs (after a closing window's own focus change).
void GiveKeyboard(QWidget* widget);

} // namespace pthost
