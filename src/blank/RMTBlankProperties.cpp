// The blank properties the host reads and writes with pmGetProperty and pmSetProperty.
//
// Property block:
//   OFFSET  SIZE  DESCRIPTION
//        9     4  property identifier
//       13     4  capacity of the value area; on return the value's length
//       17     4  offset of the value area from the start of the block
//
// A value is an integer (4 bytes), a date-time or money amount (8-byte double), or a text
// (Windows-1251 characters and a zero, so it needs a capacity above its length). The call
// values (17, 18) answer 4 bytes of the value followed by the letter, as a text of 5; the
// host puts the letter it asks about at byte 4 of the value area.
#include <bit>
#include <cstring>
#include <optional>

#include <pt/plugin_api.h>

#include "blank/RMTBlank.h"
#include "frame/Block.h"
#include "rtl/Codec.h"

namespace pt {

namespace {

constexpr uint32_t kPropertyId = 9;
constexpr uint32_t kPropertyCapacity = 13;
constexpr uint32_t kPropertyOffset = 17;
constexpr uint32_t kCallLetterAt = 4;
constexpr uint32_t kCallValueTextSize = 5;
constexpr uint32_t kIntegerSize = 4;

// A property value as its bytes; a text needs room for a terminating zero as well.
struct tPropertyValue {
  std::string bytes;
  bool text = false;

  uint32_t Needed() const { return static_cast<uint32_t>(bytes.size()) + (text ? 1 : 0); }
};

template <class T> std::string LittleEndian(T value) {
  static_assert(std::endian::native == std::endian::little);
  std::string bytes(sizeof value, '\0');
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

tPropertyValue Integer(int32_t value) { return {LittleEndian(value), false}; }
tPropertyValue Double(double value) { return {LittleEndian(value), false}; }
tPropertyValue Text(std::string_view utf8) { return {ToAnsi(utf8), true}; }

// Where a value area lies: at a positive offset, of a non-negative capacity, inside the block.
struct tValueArea {
  uint32_t offset = 0;
  uint32_t capacity = 0;
};

std::optional<tValueArea> ValueArea(const BlockView& block, int32_t offset, int32_t capacity) {
  if (offset <= 0 || capacity < 0 || !block.contains(offset, capacity))
    return std::nullopt;
  return tValueArea{static_cast<uint32_t>(offset), static_cast<uint32_t>(capacity)};
}

// The call-value property: the value, then the letter, as a text.
tPropertyValue CallValueText(int32_t value, char letter) { return {LittleEndian(value) + letter, true}; }

} // namespace

tBlankResult tRMTBlank::GetProperty(BlockView& block) {
  const int32_t id = block.i32(kPropertyId);
  const int32_t capacity = block.i32(kPropertyCapacity);
  const auto area = ValueArea(block, block.i32(kPropertyOffset), capacity);

  // The call values need the letter out of the value area before they know their value.
  const auto callLetter = [&]() -> char {
    return area && area->capacity > kCallValueTextSize
               ? static_cast<char>(block.u8(area->offset + kCallLetterAt))
               : ' ';
  };

  std::optional<tPropertyValue> value;
  switch (id) {
  case PT_PROP_PROC_TIME:
    value = Double(GetProcTime());
    break;
  case PT_PROP_KIND_CODE:
    value = Integer(GetKindCode());
    break;
  case PT_PROP_TALK_DURATION:
    value = Integer(GetTalkDuration());
    break;
  case PT_PROP_ALLOWED_DURATION:
    value = Integer(GetAllowedDuration());
    break;
  case PT_PROP_IS_SHOWN:
    value = Integer(IsShown() ? 1 : 0);
    break;
  case PT_PROP_CALL_LETTERS:
    value = Text(GetCallLetters());
    break;
  case PT_PROP_USER_VALUE1:
    value = Integer(GetUserValue1());
    break;
  case PT_PROP_USER_VALUE2:
    value = Integer(GetUserValue2());
    break;
  case PT_PROP_NUMBER_B:
    value = Text(GetNumberB());
    break;
  case PT_PROP_NUMBER_A:
    value = Text(GetNumberA());
    break;
  case PT_PROP_CURRENT_SUM:
    value = Double(static_cast<double>(GetCurrentSum()) / 10000.0);
    break;
  case PT_PROP_STATUS:
    value = Integer(GetStatus());
    break;
  case PT_PROP_ORDER_DURATION:
    value = Integer(GetOrderDuration());
    break;
  case PT_PROP_EXEC_TIME:
    value = Double(GetExecTime());
    break;
  case PT_PROP_CALL_VALUE: {
    const char letter = callLetter();
    value = CallValueText(GetCallValue(letter), letter);
    break;
  }
  case PT_PROP_CALL_VALUE2: {
    const char letter = callLetter();
    value = CallValueText(GetCallValue2(letter), letter);
    break;
  }
  default:
    return {false, PT_ERR_PROPERTY};
  }

  // An area outside the block is refused before anything is written.
  if (!area)
    return {false, PT_ERR_SIZE};
  block.setI32(kPropertyCapacity, static_cast<int32_t>(value->bytes.size()));
  if (value->Needed() > area->capacity)
    return {false, PT_ERR_SIZE};
  std::string bytes = value->bytes;
  if (value->text)
    bytes.push_back('\0');
  block.copyIn(area->offset, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
  return {true, PT_OK};
}

tBlankResult tRMTBlank::SetProperty(BlockView& block) {
  const int32_t offset = block.i32(kPropertyOffset);
  if (offset < 1)
    return {false, PT_ERR_NO_BLOCK};
  const int32_t id = block.i32(kPropertyId);
  const bool callValue = id == PT_PROP_CALL_VALUE;
  const bool supported = callValue || id == PT_PROP_TALK_DURATION || id == PT_PROP_USER_VALUE1 ||
                         id == PT_PROP_USER_VALUE2 || id == PT_PROP_SESSION;
  if (supported) {
    const auto area = ValueArea(block, offset, callValue ? kCallLetterAt + 1 : kIntegerSize);
    if (!area)
      return {false, PT_ERR_SIZE};
    const int32_t value = block.i32(area->offset);
    switch (id) {
    case PT_PROP_TALK_DURATION:
      SetTalkDuration(value);
      break;
    case PT_PROP_USER_VALUE1:
      SetUserValue1(value);
      break;
    case PT_PROP_USER_VALUE2:
      SetUserValue2(value);
      break;
    case PT_PROP_SESSION:
      SetSessionHandle(static_cast<uint32_t>(value));
      break;
    default:
      SetCallValue(static_cast<char>(block.u8(area->offset + kCallLetterAt)), value);
      break;
    }
  }
  // The host is told "not supported" for every property, set or not.
  return {false, PT_ERR_PROPERTY};
}

} // namespace pt
