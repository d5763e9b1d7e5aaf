#include "forms/qt/QtRuntime.h"

#include <QApplication>
#include <QByteArray>
#include <stdexcept>

namespace pt {

namespace {

// The application the plug-in made itself, and how many leases share it.
QApplication* ownApp = nullptr;
int ownLeases = 0;
int keepers = 0;

// QApplication keeps references to argc and argv for its whole life and may
// remove the arguments it consumed, so both live in static storage and are
// rebuilt before every construction.
char argProgram[] = "pt_Dorvan";
char argPlatform[] = "-platform";
char argFallbacks[] = "xcb;offscreen";
int appArgc = 0;
char* appArgv[4] = {};

QApplication* MakeApplication() {
  appArgc = 0;
  appArgv[appArgc++] = argProgram;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    appArgv[appArgc++] = argPlatform;
    appArgv[appArgc++] = argFallbacks;
  }
  appArgv[appArgc] = nullptr;
  return new QApplication(appArgc, appArgv);
}

} // namespace

QtRuntime::QtRuntime() {
  if (QCoreApplication* existing = QCoreApplication::instance()) {
    app_ = qobject_cast<QApplication*>(existing);
    if (app_ == nullptr) {
      throw std::runtime_error("the host's Qt application has no widget support (QApplication required)");
    }
    owned_ = app_ == ownApp;
  } else {
    ownApp = MakeApplication();
    app_ = ownApp;
    owned_ = true;
  }
  if (owned_) {
    ++ownLeases;
  }
}

QtRuntime::~QtRuntime() {
  if (owned_ && --ownLeases == 0) {
    // Only an application that is still Qt's current one is ours to free.
    if (keepers > 0) {
      return;
    }
    if (QCoreApplication::instance() == ownApp) {
      delete ownApp;
    }
    ownApp = nullptr;
  }
}

QtRuntime::KeepApplication::KeepApplication() { ++keepers; }

QtRuntime::KeepApplication::~KeepApplication() { --keepers; }

} // namespace pt
