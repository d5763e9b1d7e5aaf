/*
 * Marks windows through a dynamic property on the widget itself, and registers substitutes for a
 * font name.
 */
#include "forms/qt/PluginWindows.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace pt {

namespace {
constexpr char kMark[] = "ptPluginWindow";
} // namespace

void MarkPluginWindow(QWidget& window) { window.setProperty(kMark, true); }

// An unmarked window yields an invalid variant, which converts to false.
bool IsPluginWindow(const QWidget* window) { return window != nullptr && window->property(kMark).toBool(); }

void InstallFontSubstitutions() {
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
}

} // namespace pt
