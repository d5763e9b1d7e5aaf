/*
 * Makes Russian the default locale and installs Qt's matching translation. Locale and display name
 * stay set even if the translation can't be loaded.
 */
#include "workstation/WorkstationLocale.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pthost {

bool SpeakRussian(QApplication& application) {
  const QLocale russian(QLocale::Russian, QLocale::Russia);
  QLocale::setDefault(russian);
  QApplication::setApplicationDisplayName(QStringLiteral("pt-host"));
  // installTranslator takes no ownership, so the application is made the parent and frees it.
  auto* translator = new QTranslator(&application);
  if (!translator->load(russian, QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QApplication::installTranslator(translator);
  return true;
}

} // namespace pthost
