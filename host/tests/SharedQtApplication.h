#pragma once
// One QApplication for the suites whose widgets (the module's form among them) need one;
// the module shares it with the host as it does at a workstation.

#include <QApplication>

namespace pthost {

class SharedQtApplication {
public:
  static void Start() {
    if (QApplication::instance() == nullptr)
      app_ = new QApplication(argc_, argv_);
  }
  static void Stop() {
    delete app_;
    app_ = nullptr;
  }

private:
  static inline int argc_ = 1;
  static inline char program_[] = "test_host";
  static inline char* argv_[] = {program_, nullptr};
  static inline QApplication* app_ = nullptr;
};

} // namespace pthost
