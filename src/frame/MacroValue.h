#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "rtl/DateTime.h"

namespace pt {

class BlockView;

// A typed print-macro value as it goes into a value record:
//   OFFSET  SIZE   DESCRIPTION
//        0     1   type: 1 text, 2 integer, 3 money, 5 date-time
//        1     2   count: capacity of the data on the way in, bytes written on the way out
//        3     n   data: Windows-1251 characters (no terminator), int32, int64 or double
struct tMacroValue {
  uint8_t type = 0;
  std::string data; // the data bytes as they go on the wire

  static tMacroValue Text(std::string_view utf8);
  static tMacroValue Integer(int32_t value);
  static tMacroValue Money(int64_t value);
  static tMacroValue DateTime(TDateTime value);
};

// What GetMacroValue answers: the formatted text, and the value when the macro is known.
struct tMacroResult {
  std::string text; // UTF-8
  std::optional<tMacroValue> value;
};

// Writes the value into the record at the offset: type, then min(capacity, length) data
// bytes and that number as the count. Throws when the record does not lie inside the block.
void WriteValueRecord(BlockView& block, uint32_t offset, const tMacroValue& value);

} // namespace pt
