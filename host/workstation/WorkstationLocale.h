#pragma once
// Everything the operator sees is Russian: Qt's own texts (dialog buttons, the file
// dialog, context menus) come from Qt's translations (Debian's qt6-translations-l10n),
// and message captions carry the host's name.

class QApplication;

namespace pthost {

// Call once, after the QApplication is made and before any window. False when Qt's Russian
// translation is not installed (Qt's texts then stay English).
bool SpeakRussian(QApplication& application);

} // namespace pthost
