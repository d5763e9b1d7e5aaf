#pragma once
// Shared by the form tests: a concrete blank under a test type, and a fixture that makes
// the single form the way PT_Initialize does, with a recording host.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "support/TestHost.h"
#include "blank/BlankClassOf.h"
#include "blank/RMTBlank.h"
#include "forms/qt/QtBlankForm.h"
#include "forms/qt/fmCustomMTF.h"
#include "frame/Registration.h"
#include "rtl/Codec.h"

namespace pt::test {

// The base blank, concrete; it notes whether the form was updating while it read the
// order number (the form reads it while copying the blank into the header).
class FormTestBlank final : public tRMTBlank {
public:
  static constexpr int32_t kTypeId = 77;
  static constexpr const char* kTypeNameAnsi = "\xD2\xE5\xF1\xF2"; // "Тест"

  using tRMTBlank::tRMTBlank;

  static std::string DescribeSaved(const uint8_t*, int32_t) { return {}; }
  const tBlankClass& Class() const override { return BlankClassOf<FormTestBlank>(); }

  int32_t GetOrderNo() override {
    updatingWhileRead = IsFormUpdating();
    return tRMTBlank::GetOrderNo();
  }
  // A blank created without saved state; host handle 0 keeps it away from the host.
  static std::unique_ptr<FormTestBlank> Make() { return std::make_unique<FormTestBlank>(0, 0, -1, -1); }

  bool updatingWhileRead = false;
};

inline TfmCustomMTF* MakeBaseWidget(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner) {
  return new TfmCustomMTF(facade, blankClass, owner);
}

// The plug-in's form as PT_Initialize leaves it: created, hidden, registered.
class FormTest : public ::testing::Test {
protected:
  void SetUp() override {
    PTRegistration().Form = std::make_unique<QtBlankForm>(&MakeBaseWidget, BlankClassOf<FormTestBlank>(), 0);
  }
  void TearDown() override { PTRegistration().Form.reset(); }

  QtBlankForm& Form() { return static_cast<QtBlankForm&>(*PTRegistration().Form); }
  TfmCustomMTF& Widget() { return *Form().Widget(); }
  template <class T> T& Control(const char* name) {
    auto* control = Widget().findChild<T*>(QString::fromLatin1(name));
    if (control == nullptr) {
      throw std::logic_error(std::string("no control ") + name);
    }
    return *control;
  }

  // The form notifications the host received, in order.
  std::vector<uint32_t> Notifications() const {
    std::vector<uint32_t> codes;
    for (const auto& message : host.Messages()) {
      if (message.code == hmFormShown || message.code == hmFormHidden) {
        codes.push_back(message.code);
      }
    }
    return codes;
  }

  TestHost host;
};

// Windows-1251 bytes of a UTF-8 text, as the host hands saved state over.
inline std::vector<uint8_t> AnsiBytes(std::string_view utf8) {
  const std::string ansi = ToAnsi(utf8);
  return {ansi.begin(), ansi.end()};
}

} // namespace pt::test
