#pragma once
// Shared pieces of the order-blank tests: a host that answers what an order blank asks
// (host parameters, the blank's calls, zones, dial names, tariff requests, error texts), a
// form double, and a fixture with a fixed clock and a fresh object manager.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/TestHost.h"
#include "blank/RMTBlank.h"
#include "frame/BlankClass.h"
#include "frame/BlankForm.h"
#include "frame/Block.h"
#include "frame/DialAddress.h"
#include "frame/ObjectManager.h"
#include "frame/RMTCall.h"
#include "order/DorvanMTF.h"
#include "order/OrderFormFields.h"
#include "blank/BlankClassOf.h"
#include "rtl/DateTime.h"
#include "rtl/KeyValueText.h"

namespace pt::test {

// One of the host's calls as the blank may find it attached.
struct FakeCall {
  uint32_t handle = 0;
  int32_t channel = -1;
  std::string number;
  bool incoming = false;
  std::optional<tDialAddress> dialAddress; // none: the host has no dial address for it
  int32_t routeA = -1;
  int32_t routeB = -1;
  int32_t state = 0;                                    // hmGetCallState
  uint8_t talkState = 0;                                // hmGetCallTalkState: 2 in talk, 0 not connected
  uint8_t handOver = 0;                                 // hmGetCallHandOver
  int32_t timer = -1;                                   // hmGetCallTimer
  std::optional<tCallCounters> counters = std::nullopt; // none: hmGetCallCounters is not served
};

// A service list entry's object: code in bits 16-31, priority in 8-15, flag bits in 0-7.
inline int64_t ServiceObject(int32_t code, int32_t priority, int32_t flags) {
  return (int64_t{code} << 16) | (priority << 8) | flags;
}

// An entry of the tariff's list of the services an account allows: its code, its name and its
// control text ("!7" a priority, "@" "^" "~" flags 1, 2 and 4).
struct FakeService {
  uint16_t code;
  std::string name;
  std::string control;
};

// A name of the directory with its id (a currency or an input zone).
struct NamedId {
  int32_t id;
  std::string name;
};

// A subscriber's dial address with the given number (service-number flag as given).
tDialAddress DialAddressOf(const std::string& number, bool serviceNumber = false);

// One key of the blank's saved state, as the host stores it.
inline std::string SavedValue(tRMTBlank& blank, std::string_view key) {
  return KeyValueText::Parse(blank.SaveToText()).Value(key);
}

// Checks a recorded hmAttachCallAs: sent to `session`, handing `call` over under `letter`.
void ExpectAttachedAs(const TestHost::Message& message, uint32_t session, char letter, uint32_t call);

// The session, calls and connection of the tests that play calls and closing.
namespace scene {
inline constexpr uint32_t kSession = 0x5E55;
inline constexpr uint32_t kCallA = 0xA1;
inline constexpr uint32_t kCallB = 0xB1;
inline constexpr uint32_t kConnection = 0xC1;
inline constexpr int32_t kChannelA = 3;
inline constexpr int32_t kChannelB = 7;
} // namespace scene

// A tariff subsystem that opens side services, limits the talk and prices every second.
struct FakeTariff {
  int32_t maxSeconds = 600;     // every answer that carries the longest talk still allowed
  int64_t pricePerSecond = 100; // money; a service's sum is its seconds times this price
  int32_t nextHandle = 1;
};

class OrderHost {
public:
  using Fill = std::function<void(BlockView& record)>;

  OrderHost();

  TestHost& Host() { return host_; }

  void SetParam(int32_t number, int32_t value) { intParams_[number] = value; }
  void SetTextParam(int32_t number, std::string text) { textParams_[number] = std::move(text); }
  void Attach(char letter, FakeCall call) { calls_[letter] = std::move(call); }
  void Detach(char letter) { calls_.erase(letter); }
  void SetHostZone(int32_t zone) { hostZone_ = zone; }
  void SetDialName(const std::string& text, int32_t answer) { dialNames_[text] = answer; }
  void SetErrorText(int32_t code, std::string text) { errorTexts_[code] = std::move(text); }
  // The blank's connection (handle 0: none) and its state.
  void SetConnection(uint32_t handle, int32_t state) { connection_ = {handle, state}; }
  // hmGetChannelText of a channel: kind 2 the channel kind, kind 3 the direction.
  void SetChannelText(int32_t channel, int32_t kind, std::string text) {
    channelTexts_[{channel, kind}] = std::move(text);
  }
  FakeCall& Call(char letter) { return calls_.at(letter); }
  // Tariff request `number` answers result 0 with the error value; `fill` writes the answer.
  void AnswerRequest(int32_t number, int32_t error = 0, Fill fill = {});
  void RefuseRequest(int32_t number, int32_t result, int32_t error);
  // The tariff's list of allowed services, read when an account is authorised.
  void ServeServiceList(std::vector<FakeService> services);
  // The directory's answer to a settlement look-up by code: the settlement's name, its
  // service numbers in the groups "(ВРМ", "(СПР", "(ТЕХ", "(НАЧ" and its value.
  void AnswerSettlement(const std::string& name, const std::array<std::string, 4>& servicePhones,
                        int32_t value);
  // The directory's currencies and input zones, read when a blank is opened.
  void ServeCurrencies(std::vector<NamedId> currencies);
  void ServeInputZones(std::vector<NamedId> zones);
  // Answers the requests of side services (create, start, update, close), both duration
  // queries, the cost of a talk and the authorisation from the plan, which a test may change
  // at any time (answers already cached by the blank stay as they were).
  void ServeTariff();
  FakeTariff& Tariff() { return tariff_; }
  // Accepts the session's requests and the blank's closing messages to the host.
  void ServeSessionAndClosing();

  size_t Count(uint32_t code) const { return host_.MessagesWith(code).size(); }
  // Copies of the tariff records of request `number` as the host received them.
  std::vector<std::vector<uint8_t>> Requests(int32_t number) const;
  size_t RequestCount(int32_t number) const { return Requests(number).size(); }
  // The texts of every message shown to the operator.
  std::vector<std::string> ShownMessages() const;

private:
  struct Reply {
    int32_t result;
    int32_t error;
    Fill fill;
  };
  const FakeCall* CallByHandle(uint32_t handle) const;
  void ServeCallQueries();
  void ServeCallStates();
  void ServeConnectionAndChannels();
  bool AnswerHostParam(BlockView& block) const;

  TestHost host_;
  std::map<int32_t, int32_t> intParams_;
  std::map<int32_t, std::string> textParams_;
  std::map<char, FakeCall> calls_;
  std::optional<int32_t> hostZone_;
  std::map<std::string, int32_t> dialNames_;
  std::map<int32_t, std::string> errorTexts_;
  std::pair<uint32_t, int32_t> connection_{0, -1};
  FakeTariff tariff_;
  std::map<std::pair<int32_t, int32_t>, std::string> channelTexts_;
  std::map<int32_t, Reply> replies_;
};

// The form as the blanks see it: records what they ask of it.
class FakeForm : public BlankForm {
public:
  tRMTBlank* Blank() const override { return blank; }
  bool IsVisible() const override { return visible; }
  bool IsUpdating() const override { return updating; }
  void RefreshView() override { ++refreshes; }
  void UpdateSourceGlyph() override {}
  void UpdateControlStates() override {}
  void StoreToBlank() override {}
  void FocusField(int32_t) override {}
  void UpdateCostInfo() override { ++costUpdates; }
  void PaintAddInfo(const std::string&) override {}
  void ShowBlank(tBlankInterface* showing) override;
  uint32_t ShowSavedBlank(const uint8_t*, int32_t) override { return 0; }
  void HideForm() override { ShowBlank(nullptr); }
  FormPoint GetContentOrigin() const override { return {}; }
  uint32_t WindowHandle() const override { return 0; }

  tRMTBlank* blank = nullptr;
  bool visible = false;
  bool updating = false;
  int refreshes = 0;
  int costUpdates = 0;
};

// The external-card blank reading its access number from a test's folder, for tests that
// have the object manager construct the registered class.
class FolderDorvan : public tDorvanMTF {
public:
  static inline std::string folder; // ends with a separator
  FolderDorvan(uint32_t hostHandle, uint32_t session, int32_t keyHigh, int32_t keyLow)
      : tDorvanMTF(hostHandle, session, keyHigh, keyLow, folder + PT_MODULE_FILE_NAME) {}
  const tBlankClass& Class() const override { return BlankClassOf<FolderDorvan>(); }
};

// An order's fields as a form would store them back unchanged, with the lists, the notes and
// the account text given.
inline tOrderFormFields FieldsOf(tCustomMTF5& blank, int32_t orderDuration, std::string infoText,
                                 std::string servNotes, std::string services) {
  tOrderFormFields fields;
  fields.destPlace = blank.GetDestPlace();
  fields.destCode = blank.GetDestCode();
  fields.destPhones = blank.GetDestPhones();
  fields.destName = blank.GetDestName();
  fields.destAddress = blank.GetDestAddress();
  fields.locPhones = blank.GetLocPhones();
  fields.locName = blank.GetLocName();
  fields.procTime = blank.GetProcTime();
  fields.orderDuration = orderDuration;
  fields.infoText = std::move(infoText);
  fields.servNotes = std::move(servNotes);
  fields.services = std::move(services);
  fields.message = blank.GetMessage();
  return fields;
}

// 31 January 2024 09:30:05, the moment every order test lives in.
inline TDateTime TestNow() { return EncodeDateTime(2024, 1, 31, 9, 30, 5); }

class OrderTest : public ::testing::Test {
protected:
  static constexpr uint32_t kHostHandle = 0x5101;
  static constexpr int32_t kKeyHigh = 3;
  static constexpr int32_t kKeyLow = 77;

  OrderTest();
  ~OrderTest() override;

  ScopedFakeClock clock_;
  OrderHost host_;

private:
  std::unique_ptr<tObjectManager> previousManager_;
  const tBlankClass* previousClass_;
};

} // namespace pt::test
