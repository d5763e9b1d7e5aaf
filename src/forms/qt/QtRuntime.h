#pragma once

class QApplication;

namespace pt {

// A lease on the QApplication the plug-in's widgets need.
//
// A host that is a Qt Widgets program already has one: the lease borrows it and
// never frees it. A host without Qt gets one made by the plug-in, shared by every
// live lease and freed with the last one. A host that runs only a QGuiApplication
// or QCoreApplication cannot host widgets: acquiring then throws instead of letting
// Qt abort the host's process.
//
// When the plug-in makes the application and QT_QPA_PLATFORM is empty or unset, it
// asks Qt for "xcb;offscreen" so that a host without a reachable display ends up
// offscreen rather than aborted. The host's environment is never changed.
class QtRuntime {
public:
  QtRuntime();
  ~QtRuntime();
  QtRuntime(const QtRuntime&) = delete;
  QtRuntime& operator=(const QtRuntime&) = delete;

  [[nodiscard]] QApplication& Application() const { return *app_; }

  // While one lives, the application the plug-in made outlives its last lease: work that
  // the event loop runs on the plug-in's behalf cannot free the application dispatching it.
  // A later lease takes it up again.
  class KeepApplication {
  public:
    KeepApplication();
    ~KeepApplication();
    KeepApplication(const KeepApplication&) = delete;
    KeepApplication& operator=(const KeepApplication&) = delete;
  };
  // Whether this lease shares the application the plug-in made (not the host's).
  [[nodiscard]] bool OwnsApplication() const { return owned_; }

private:
  QApplication* app_ = nullptr;
  bool owned_ = false;
};

} // namespace pt
