/*
 * Declares a blank that stands in for a real one when tests drive the frame. Its fields fall into
 * answers that a test sets beforehand and records that it reads afterwards. Short operations are
 * answered inline, with constants or by adding a line to calls, and the rest are defined
 * separately. The static members outlive the individual blanks, so a test can reach a blank that
 * the frame created and notice when it is freed.
 */
#pragma once
// A small blank class for driving the frame: records the operations the host's commands
// reach, and answers as its public fields say.
#include <cstdint>
#include <string>
#include <vector>

#include "blank/BlankClassOf.h"
#include "blank/RMTBlank.h"

namespace pt::test {

class TestBlank : public tRMTBlank {
public:
  static constexpr int32_t kTypeId = 12;
  // Holds one byte per letter; the same name as a plain literal in a UTF-8 source would have two
  // bytes for each Cyrillic letter.
  static constexpr const char* kTypeNameAnsi = "\xC2\xED\xE5\xF8.\xC4\xD0\xC2"; // "Внеш.ДРВ"

  TestBlank(uint32_t hostHandle, uint32_t session, int32_t keyHigh, int32_t keyLow);
  ~TestBlank() override;

  const tBlankClass& Class() const override { return BlankClassOf<TestBlank>(); }
  // Static, so saved bytes can be described without a blank being made. The text "throw" makes it
  // throw.
  static std::string DescribeSaved(const uint8_t* state, int32_t length);

  // The newest TestBlank made, and how many were freed, for the tests to reach them.
  static inline TestBlank* last = nullptr;
  // Counts over the whole test process and is not reset by this class, so a test should compare it
  // with an earlier value or set it first.
  static inline int destroyed = 0;

  // Answers.
  std::string state = "Saved=1"; // what SaveToBuffer copies
  // Affects only the three questions; Archive, Annul and Postpone do not look at it and run even
  // when it is false.
  bool allowClose = true;        // CanArchive, CanAnnul, CanPostpone
  // What the commands reached, one line each ("CallChanged 77 5").
  std::vector<std::string> calls;
  // The bytes of the latest load, kept even if that load threw or was refused.
  std::string loadedState;
  // False after a load from a null pointer, which loadedState alone cannot tell from an empty
  // state.
  bool loadedFromState = false;
  bool afterOpenLoaded = false;
  // Replaced as a whole by each SetValueList; the line in calls holds only the kind and the
  // selector.
  std::vector<int32_t> valueList;
  // Never set back to false, so it stays true once one of the closing operations has returned from
  // its base.
  bool closed = false;

  tSaveToBufferResult SaveToBuffer(std::span<uint8_t> buffer) override;
  tBlankResult LoadFromBuffer(std::span<const uint8_t> savedState) override;
  void AfterOpen(bool loaded) override;
  // Only "THROW", "NUMBER" and "TEXT" have special outcomes; other names get an empty result. The
  // format is ignored.
  tMacroResult GetMacroValue(int32_t argument, std::string_view name,
                             std::optional<std::string_view> format) override;

  bool CanConnectCalls() override { return true; }
  // CanDialCall and HasCall accept different letters, so a letter lost or swapped on the way
  // changes the answer.
  bool CanDialCall(char letter) override { return letter == 'A'; }
  bool HasCall(char letter) override { return letter == 'B'; }
  tAddressParts SplitAddress(std::string_view text) override;
  void UpdateFormState() override { calls.push_back("UpdateFormState"); }
  void RefreshForm() override { calls.push_back("RefreshForm"); }
  void Tick() override { calls.push_back("Tick"); }
  // A negative value fails, as an operation that throws.
  void HostNotify(int32_t value) override;
  // The call handlers accept a null call, since Note writes it as "none".
  void CallAttached(tRMTCall* call) override { Note("CallAttached", call); }
  void CallDetached(tRMTCall* call) override { Note("CallDetached", call); }
  void CallChanged(tRMTCall* call, int32_t value) override { Note("CallChanged", call, value); }
  void CallProgress(tRMTCall* call) override { Note("CallProgress", call); }
  void CallReleased(tRMTCall* call) override { Note("CallReleased", call); }
  int32_t GetCallResult(tRMTCall* call) override;
  bool CallConnected(tRMTCall* call) override;
  // Questions with a fixed answer, such as this one, leave no line in calls; a test sees them only
  // through the result.
  bool BeforeTalk() override { return true; }
  void TalkStarted() override { calls.push_back("TalkStarted"); }
  bool CheckTalkLimit() override { return false; }
  void TalkStopped() override { calls.push_back("TalkStopped"); }
  bool CanTalk() override { return true; }
  void TalkCheck() override { calls.push_back("TalkCheck"); }
  // std::to_string promotes the byte to int, so 65 is written as "65" and not as the letter "A".
  void TalkEnded(uint8_t kind) override { calls.push_back("TalkEnded " + std::to_string(kind)); }
  void TalkFinished(int32_t kind, uint8_t value) override;
  std::string GetListText(int32_t column) override { return "Колонка " + std::to_string(column); }
  std::string GetCallText(char letter, int32_t kind) override;
  void TalkCancelled() override { calls.push_back("TalkCancelled"); }
  void CallInfoChanged(tRMTCall* call) override { Note("CallInfoChanged", call); }
  int32_t GetListFlags() override { return 7; }
  bool CanArchive() override { return allowClose; }
  bool CanAnnul() override { return allowClose; }
  bool CanPostpone() override { return allowClose; }
  bool Archive(int32_t value) override;
  bool Annul(int32_t value) override;
  bool Postpone() override;
  void SetValueList(int32_t kind, uint8_t selector, std::span<const int32_t> values) override;
  int32_t GetDisplayState() override { return 42; }
  bool CanAcceptCall(tRMTCall* call) override;

private:
  // A separate overload rather than a default value, so that a value of 0 is still written out.
  void Note(const std::string& operation, tRMTCall* call, int32_t value);
  void Note(const std::string& operation, tRMTCall* call);
};

} // namespace pt::test
