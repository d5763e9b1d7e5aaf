/*
 * Implements a blank whose behaviour tests steer through its public fields and through special
 * input texts. Most operations append a line to calls, so a test can compare what arrived and in
 * which order. Texts such as "throw" and "refuse", or a negative notification value, select the
 * failure paths. Archive, Annul and Postpone run the real base operation first and record
 * themselves afterwards.
 */
#include "TestBlank.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "frame/RMTCall.h"

namespace pt::test {

namespace {

std::string CallName(tRMTCall* call) { return call ? std::to_string(call->Handle()) : "none"; }

} // namespace

TestBlank::TestBlank(uint32_t hostHandle, uint32_t session, int32_t keyHigh, int32_t keyLow)
    : tRMTBlank(hostHandle, session, keyHigh, keyLow) {
  last = this;
}

TestBlank::~TestBlank() {
  ++destroyed;
  // An older blank may be freed after a newer one was made; last must then go on pointing at the
  // newer one.
  if (last == this)
    last = nullptr;
}

std::string TestBlank::DescribeSaved(const uint8_t* state, int32_t length) {
  // The length is used only with a non-null state, so a null state may come with any length.
  const std::string text =
      state ? std::string(reinterpret_cast<const char*>(state), static_cast<size_t>(length)) : "";
  if (text == "throw")
    throw std::runtime_error("unreadable state");
  // Tells a null state from an empty one: empty bytes give "Бланк: " with nothing after it.
  return state ? "Бланк: " + text : "Пустой бланк";
}

tSaveToBufferResult TestBlank::SaveToBuffer(std::span<uint8_t> buffer) {
  // A null or too small buffer is left untouched, but the result still carries the full size, so a
  // caller can ask for the size first and then call again with enough room.
  const bool fits = buffer.data() != nullptr && state.size() <= buffer.size();
  if (fits)
    std::memcpy(buffer.data(), state.data(), state.size());
  return {fits, static_cast<int32_t>(state.size()), 0};
}

tBlankResult TestBlank::LoadFromBuffer(std::span<const uint8_t> savedState) {
  // Judged by the pointer, not the length: an empty state at a non-null address still counts as
  // given.
  loadedFromState = savedState.data() != nullptr;
  // Stored before the checks below, so a test can see the bytes even when loading throws or is
  // refused.
  loadedState.assign(savedState.begin(), savedState.end());
  if (loadedState == "throw")
    throw std::runtime_error("load failed");
  return {loadedState != "refuse", 0};
}

void TestBlank::AfterOpen(bool loaded) { afterOpenLoaded = loaded; }

tMacroResult TestBlank::GetMacroValue(int32_t argument, std::string_view name,
                                      std::optional<std::string_view>) {
  // Recorded before the name is examined, so the "THROW" request shows up in calls too.
  calls.push_back("GetMacroValue " + std::to_string(argument) + " " + std::string(name));
  if (name == "THROW")
    throw std::runtime_error("macro failed");
  if (name == "NUMBER")
    return {"", tMacroValue::Integer(argument)};
  if (name == "TEXT")
    return {"", tMacroValue::Text("Текст макроса")};
  return {};
}

tAddressParts TestBlank::SplitAddress(std::string_view text) {
  // Cuts at the first two semicolons and leaves later ones in the last part: "a;b;c;d" gives "a",
  // "b" and "c;d".
  const size_t first = text.find(';');
  const size_t second = text.find(';', first + 1);
  return {std::string(text.substr(0, first)), std::string(text.substr(first + 1, second - first - 1)),
          std::string(text.substr(second + 1))};
}

void TestBlank::HostNotify(int32_t value) {
  // Throws before recording, so a failed notification leaves no line in calls.
  if (value < 0)
    throw std::runtime_error("notification failed");
  calls.push_back("HostNotify " + std::to_string(value));
}

int32_t TestBlank::GetCallResult(tRMTCall* call) {
  Note("GetCallResult", call);
  return 5;
}

bool TestBlank::CallConnected(tRMTCall* call) {
  Note("CallConnected", call);
  return call != nullptr;
}

void TestBlank::TalkFinished(int32_t kind, uint8_t value) {
  calls.push_back("TalkFinished " + std::to_string(kind) + " " + std::to_string(value));
}

std::string TestBlank::GetCallText(char letter, int32_t kind) {
  return std::string("Вызов ") + letter + " " + std::to_string(kind);
}

// The base operations tell the host, which may release this blank from inside its answer;
// the flag written afterwards touches the blank after that callback.
bool TestBlank::Archive(int32_t value) {
  const bool told = tRMTBlank::Archive(value);
  // Set whatever the base answered: closed shows that the command ran, not that the host was told.
  closed = true;
  calls.push_back("Archive");
  return told;
}

bool TestBlank::Annul(int32_t value) {
  const bool told = tRMTBlank::Annul(value);
  closed = true;
  calls.push_back("Annul");
  return told;
}

bool TestBlank::Postpone() {
  const bool told = tRMTBlank::Postpone();
  closed = true;
  calls.push_back("Postpone");
  return told;
}

void TestBlank::SetValueList(int32_t kind, uint8_t selector, std::span<const int32_t> values) {
  calls.push_back("SetValueList " + std::to_string(kind) + " " + std::to_string(selector));
  // The span only views the caller's memory, so the values are copied to outlast the call.
  valueList.assign(values.begin(), values.end());
}

bool TestBlank::CanAcceptCall(tRMTCall* call) {
  Note("CanAcceptCall", call);
  return call != nullptr;
}

void TestBlank::Note(const std::string& operation, tRMTCall* call, int32_t value) {
  // A call appears as its decimal handle, so handle 77 with value 5 ends in "77 5"; a null call
  // appears as "none".
  calls.push_back(operation + " " + CallName(call) + " " + std::to_string(value));
}

void TestBlank::Note(const std::string& operation, tRMTCall* call) {
  calls.push_back(operation + " " + CallName(call));
}

} // namespace pt::test
