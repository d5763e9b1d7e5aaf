#pragma once

class QWidget;

namespace pt {

// The plug-in's own top-level windows carry a mark, so that the form can tell a move of
// the focus to another window of ours from a move to the host's windows.
void MarkPluginWindow(QWidget& window);
bool IsPluginWindow(const QWidget* window);

// Fonts the layouts name resolve to fonts the set-up installs: "MS Sans Serif" to a
// metric-compatible Arial; "Arial" and "Courier New" already resolve through fontconfig.
void InstallFontSubstitutions();

} // namespace pt
