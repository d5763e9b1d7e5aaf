#pragma once

// The value encodings of a blank's saved state: key=value lines (rtl/KeyValueText.h) where
// every class level writes its keys after its parent's. Writing an empty value removes the
// key, since an empty value and a missing key read the same.
//
//   Integer       decimal, optional minus sign; unreadable text reads as the key's default
//   Date-time     14 digits "YYYYMMDDHHNNSS" (seconds); read with the time-stamp parser
//   Money         money units with exactly five decimals ("12.50000"); read halves to even
//   Text          as it is
//   Counted list  prefix + "Count" holding n, then prefix + "0" ... prefix + (n - 1);
//                 an empty item writes no key and reads back as an empty item

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/DateTime.h"
#include "rtl/KeyValueText.h"

namespace pt {

void SetInteger(KeyValueText& keys, std::string_view key, int64_t value);
void SetDateTime(KeyValueText& keys, std::string_view key, TDateTime value);
void SetMoney(KeyValueText& keys, std::string_view key, int64_t money);
void SetCountedList(KeyValueText& keys, std::string_view prefix, const std::vector<std::string>& items);

int32_t ReadInteger(const KeyValueText& keys, std::string_view key, int32_t fallback);
TDateTime ReadDateTime(const KeyValueText& keys, std::string_view key, TDateTime fallback);
int64_t ReadMoney(const KeyValueText& keys, std::string_view key);
// The most items a counted list reads back; a larger count is taken as this many.
inline constexpr int32_t kMaxCountedItems = 65536;
// A missing or non-positive count reads as no items.
std::vector<std::string> ReadCountedList(const KeyValueText& keys, std::string_view prefix);

// The saved-state text (UTF-8) as Windows-1251 bytes into a host buffer. `buffer.data()`
// null means no buffer. Copies only when the whole text fits (no terminator is written);
// `size` always receives the length the text needs.
bool CopyStateToBuffer(std::string_view text, std::span<uint8_t> buffer, int32_t& size);
// Windows-1251 saved-state bytes as UTF-8 text.
std::string StateTextFromBytes(std::span<const uint8_t> state);

} // namespace pt
