#include "blank/SavedState.h"

#include <algorithm>

#include "rtl/Codec.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"

namespace pt {

namespace {

constexpr std::string_view kTimeStampFormat = "YYYYMMDDHHNNSS";

std::string ItemKey(std::string_view prefix, size_t index) {
  return std::string(prefix) + IntToStr(static_cast<int64_t>(index));
}

std::string CountKey(std::string_view prefix) { return std::string(prefix) + "Count"; }

} // namespace

void SetInteger(KeyValueText& keys, std::string_view key, int64_t value) { keys.Set(key, IntToStr(value)); }

void SetDateTime(KeyValueText& keys, std::string_view key, TDateTime value) {
  keys.Set(key, FormatDateTime(kTimeStampFormat, value));
}

void SetMoney(KeyValueText& keys, std::string_view key, int64_t money) { keys.Set(key, MoneyToText(money)); }

void SetCountedList(KeyValueText& keys, std::string_view prefix, const std::vector<std::string>& items) {
  SetInteger(keys, CountKey(prefix), static_cast<int64_t>(items.size()));
  for (size_t i = 0; i < items.size(); ++i)
    keys.Set(ItemKey(prefix, i), items[i]);
}

int32_t ReadInteger(const KeyValueText& keys, std::string_view key, int32_t fallback) {
  return StrToIntDef(Trim(keys.Value(key)), fallback);
}

TDateTime ReadDateTime(const KeyValueText& keys, std::string_view key, TDateTime fallback) {
  return ParseTimeStamp14(keys.Value(key), fallback);
}

int64_t ReadMoney(const KeyValueText& keys, std::string_view key) {
  int64_t money = 0;
  return MoneyFromText(Trim(keys.Value(key)), money) ? money : 0;
}

std::vector<std::string> ReadCountedList(const KeyValueText& keys, std::string_view prefix) {
  // The count comes from a stored text: a forged one must not make us build billions of items.
  const int32_t count = std::min(ReadInteger(keys, CountKey(prefix), 0), kMaxCountedItems);
  if (count <= 0)
    return {};
  std::vector<std::string> items(static_cast<size_t>(count));
  for (size_t i = 0; i < items.size(); ++i)
    items[i] = keys.Value(ItemKey(prefix, i));
  return items;
}

bool CopyStateToBuffer(std::string_view text, std::span<uint8_t> buffer, int32_t& size) {
  const std::string bytes = ToAnsi(text);
  size = static_cast<int32_t>(bytes.size());
  if (buffer.data() == nullptr || buffer.size() < bytes.size())
    return false;
  std::copy(bytes.begin(), bytes.end(), buffer.begin());
  return true;
}

std::string StateTextFromBytes(std::span<const uint8_t> state) {
  return FromAnsi(std::string_view(reinterpret_cast<const char*>(state.data()), state.size()));
}

} // namespace pt
