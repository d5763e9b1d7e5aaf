#include "frame/MacroValue.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include <pt/plugin_api.h>

#include "frame/Block.h"
#include "rtl/Codec.h"

namespace pt {

namespace {

// Value record layout (see the header).
constexpr uint32_t kTypeOffset = 0;
constexpr uint32_t kCountOffset = 1;
constexpr uint32_t kDataOffset = 3;

template <class T> tMacroValue Binary(uint8_t type, T value) {
  // The wire is little-endian, as is every platform this builds for.
  static_assert(std::endian::native == std::endian::little);
  tMacroValue result{type, std::string(sizeof value, '\0')};
  std::memcpy(result.data.data(), &value, sizeof value);
  return result;
}

} // namespace

tMacroValue tMacroValue::Text(std::string_view utf8) { return {PT_VALUE_TEXT, ToAnsi(utf8)}; }
tMacroValue tMacroValue::Integer(int32_t value) { return Binary(PT_VALUE_INTEGER, value); }
tMacroValue tMacroValue::Money(int64_t value) { return Binary(PT_VALUE_MONEY, value); }
tMacroValue tMacroValue::DateTime(TDateTime value) { return Binary(PT_VALUE_DATETIME, value); }

void WriteValueRecord(BlockView& block, uint32_t offset, const tMacroValue& value) {
  const uint16_t capacity = block.u16(offset + kCountOffset);
  const auto count = static_cast<uint16_t>(std::min<size_t>(capacity, value.data.size()));
  // Check the whole record first, so that a record outside the block stays untouched.
  if (!block.contains(int64_t{offset}, int64_t{kDataOffset} + count))
    throw BlockBoundsError(offset, uint64_t{kDataOffset} + count, block.capacity());
  block.setU8(offset + kTypeOffset, value.type);
  block.setU16(offset + kCountOffset, count);
  block.copyIn(offset + kDataOffset, std::span(reinterpret_cast<const uint8_t*>(value.data.data()), count));
}

} // namespace pt
