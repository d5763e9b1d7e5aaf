#pragma once
// Shared pieces of the blank tests: a concrete blank class (the base is abstract), a form
// double, and a fixture with a fixed clock, a programmable host and a fresh object manager.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/TestHost.h"
#include "blank/BlankClassOf.h"
#include "blank/RMTBlank.h"
#include "frame/BlankForm.h"
#include "frame/ObjectManager.h"
#include "frame/Registration.h"
#include "rtl/DateTime.h"

namespace pt::test {

// A blank of the base level with the saved-state transport of the order blanks and a few
// values a test can set where the base has fixed answers.
class tTestBlank : public tRMTBlank {
public:
  static constexpr int32_t kTypeId = 9;
  static constexpr const char* kTypeNameAnsi = "\xD2\xE5\xF1\xF2"; // "Тест"
  static std::string DescribeSaved(const uint8_t*, int32_t) { return {}; }

  using tRMTBlank::tRMTBlank;
  const tBlankClass& Class() const override { return BlankClassOf<tTestBlank>(); }

  tSaveToBufferResult SaveToBuffer(std::span<uint8_t> buffer) override { return SaveTextToBuffer(buffer); }
  tBlankResult LoadFromBuffer(std::span<const uint8_t> state) override { return LoadTextFromBuffer(state); }

  int32_t GetAllowedDuration() override { return allowed.value_or(tRMTBlank::GetAllowedDuration()); }
  int32_t GetTalkDuration() override { return talk.value_or(tRMTBlank::GetTalkDuration()); }
  void SetTalkDuration(int32_t seconds) override { talk = seconds; }
  int64_t GetCurrentSum() override { return sum.value_or(tRMTBlank::GetCurrentSum()); }
  int32_t GetCallValue(char letter) override { return letter == 'B' ? 0x01020304 : 7; }
  void SetCallValue(char letter, int32_t value) override { callValues.emplace_back(letter, value); }

  std::optional<int32_t> allowed;
  std::optional<int32_t> talk;
  std::optional<int64_t> sum;
  std::vector<std::pair<char, int32_t>> callValues;
};

// The form as blanks see it: records what they ask of it.
class tFakeForm : public BlankForm {
public:
  tRMTBlank* Blank() const override { return blank; }
  bool IsVisible() const override { return visible; }
  bool IsUpdating() const override { return updating; }
  void RefreshView() override { calls.push_back("RefreshView"); }
  void UpdateSourceGlyph() override { calls.push_back("UpdateSourceGlyph"); }
  void UpdateControlStates() override { calls.push_back("UpdateControlStates"); }
  void StoreToBlank() override { calls.push_back("StoreToBlank"); }
  void FocusField(int32_t kind) override { calls.push_back("FocusField " + std::to_string(kind)); }
  void UpdateCostInfo() override {}
  void PaintAddInfo(const std::string&) override {}
  // Binds like the real form: the previous blank lets go, the new one is bound and shown.
  void ShowBlank(tBlankInterface* showing) override {
    tRMTBlank* shown = dynamic_cast<tRMTBlank*>(showing);
    calls.push_back(shown ? "ShowBlank" : "ShowBlank none");
    if (blank && blank->Form() == this)
      blank->SetForm(nullptr);
    blank = shown;
    visible = shown != nullptr;
    if (shown)
      shown->SetForm(this);
  }
  uint32_t ShowSavedBlank(const uint8_t*, int32_t) override { return 0; }
  void HideForm() override {
    calls.push_back("HideForm");
    visible = false;
    ShowBlank(nullptr);
  }
  FormPoint GetContentOrigin() const override { return {}; }
  uint32_t WindowHandle() const override { return 0x4242; }

  tRMTBlank* blank = nullptr;
  bool visible = false;
  bool updating = false;
  std::vector<std::string> calls;
};

// 31 January 2024 09:30:05, the moment every blank test lives in.
inline TDateTime TestNow() { return EncodeDateTime(2024, 1, 31, 9, 30, 5); }

class BlankTest : public ::testing::Test {
protected:
  BlankTest()
      : clock_(TestNow()), previousManager_(ExchangeObjectManager(std::make_unique<tObjectManager>())),
        previousClass_(std::exchange(PTRegistration().BlankClass, &BlankClassOf<tTestBlank>())),
        previousForm_(std::exchange(PTRegistration().Form, nullptr)) {}
  ~BlankTest() override {
    ExchangeObjectManager(std::move(previousManager_));
    PTRegistration().Form = std::move(previousForm_);
    PTRegistration().BlankClass = previousClass_;
  }

  // The host answers every host parameter with the operator id.
  void ServeOperator(int32_t id) { host_.ServeInt(hmGetHostParam, 17, id); }

  std::unique_ptr<tTestBlank> MakeBlank(uint32_t hostHandle = 0, uint32_t session = 0) {
    return std::make_unique<tTestBlank>(hostHandle, session, 3, 12);
  }

  // The bytes the message carried when it was sent, from offset 9 on.
  static std::vector<uint8_t> Payload(const TestHost::Message& message) {
    return {message.sent.begin() + 9, message.sent.end()};
  }

  ScopedFakeClock clock_;
  TestHost host_;
  std::unique_ptr<tObjectManager> previousManager_;
  const tBlankClass* previousClass_;
  std::unique_ptr<BlankForm> previousForm_;
};

// Little-endian bytes of a 32-bit value.
inline std::vector<uint8_t> Le32(int32_t value) {
  std::vector<uint8_t> bytes(4);
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

} // namespace pt::test
