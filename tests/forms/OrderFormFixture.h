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
#include <vector>

#include "blank/BlankClassOf.h"
#include "forms/qt/QtBlankForm.h"
#include "forms/qt/fmDorvanMTF.h"
#include "frame/ObjectManager.h"
#include "frame/Registration.h"
#include "order/DorvanMTF.h"
#include "order/OrderFixture.h"
#include "platform/TempFolder.h"

// Texts of controls in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace pt::test {

// An order that notes which duplicate the form asked for instead of making one.
class DuplicateRecorder final : public tDorvanMTF {
public:
  using tDorvanMTF::tDorvanMTF;
  tRMTBlank* Duplicate(int32_t kind) override {
    kinds.push_back(kind);
    return nullptr;
  }
  std::vector<int32_t> kinds;
};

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
  // An order the object manager makes, as for the host's pmCreateBlank, the host knowing its
  // record; the manager owns it until the host releases it.
  tDorvanMTF* CreateManagedOrder(uint32_t hostHandle = kHostHandle) {
    host_.Host().Serve(hmGetDatabaseKey, [](uint32_t, BlockView* block) {
      block->setI32(13, kKeyLow);
      block->setI32(17, kKeyHigh);
      return true;
    });
    FolderDorvan::folder = folder_.Path();
    PTRegistration().BlankClass = &BlankClassOf<FolderDorvan>();
    return dynamic_cast<tDorvanMTF*>(
        ObjectManager()->CreateBlank(hostHandle, 0, kKeyHigh, kKeyLow, nullptr, 0));
  }

  TempFolder folder_;
};

} // namespace pt::test
