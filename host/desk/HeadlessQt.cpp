#include "desk/HeadlessQt.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace pthost {

namespace {

QtMessageHandler previousHandler = nullptr;

// Debug, info and warning lines are Qt talking about itself; critical and fatal ones are
// real failures and still reach the user.
void KeepSerious(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    if (previousHandler != nullptr)
      previousHandler(type, context, message);
    else
      std::fprintf(stderr, "%s\n", qPrintable(message));
  }
}

} // namespace

void PrepareHeadlessQt() {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  static const bool installed = [] {
    previousHandler = qInstallMessageHandler(&KeepSerious);
    return true;
  }();
  (void)installed;
}

} // namespace pthost
