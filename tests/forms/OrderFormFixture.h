#pragma once
// Shared by the order form tests: the plug-in's external-card form made the way
// PT_Initialize makes it, real external-card blanks, and the order tests' host double.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "blank/BlankClassOf.h"
#include "forms/QtBlankForm.h"
#include "forms/fmDorvanMTF.h"
#include "frame/Registration.h"
#include "order/DorvanMTF.h"
#include "order/OrderFixture.h"
#include "platform/TempFolder.h"

// Texts of controls in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace pt::test {

class OrderFormTest : public OrderTest {
protected:
  OrderFormTest() {
    SetAccessNumber("0800123");
    PTRegistration().Form = MakeQtBlankForm<TfmDorvanMTF>();
  }
  ~OrderFormTest() override { PTRegistration().Form.reset(); }

  void SetAccessNumber(const std::string& number) {
    std::ofstream(folder_ / "pt_Dorvan.ini", std::ios::binary)
        << "[pt_Dorvan.so]\r\nDorvanPhone=" << number << "\r\n";
  }
  // A live order blank (hostHandle 0: a blank without a host, as a saved one is read).
  std::unique_ptr<tDorvanMTF> MakeBlank(uint32_t hostHandle = kHostHandle) {
    return std::make_unique<tDorvanMTF>(hostHandle, 0, kKeyHigh, kKeyLow, folder_ / "pt_Dorvan.so");
  }

  QtBlankForm& Form() { return static_cast<QtBlankForm&>(*PTRegistration().Form); }
  TfmDorvanMTF& Widget() { return static_cast<TfmDorvanMTF&>(*Form().Widget()); }
  template <class T> T& Control(const char* name) {
    auto* control = Widget().findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
      throw std::logic_error(std::string("no control ") + name);
    }
    return *control;
  }
  void Show(tRMTBlank& blank) { Form().ShowBlank(&blank); }

  TempFolder folder_;
};

} // namespace pt::test
