// What the order blank answers the host: kind code, durations, list texts and flags, call
// texts and the saved-state transport.
#include "order/CustomMTF5.h"

#include <stdexcept>

#include "blank/SavedState.h"
#include "frame/HostLink.h"
#include "frame/RMTCall.h"
#include "order/CategoryList.h"
#include "rtl/Format.h"

#include <pt/plugin_api.h>

namespace pt {

namespace {

std::string MinutesAndSeconds(int32_t seconds) { return Format("%d:%2.2d", {seconds / 60, seconds % 60}); }

} // namespace

int32_t tCustomMTF5::GetKindCode() {
  // Both parts come from the saved state and may be anything. Stored kind codes and the
  // host were made with 32-bit arithmetic that wraps, so the sum wraps the same way
  // (computed unsigned: signed overflow is undefined).
  const uint32_t categoryPart = category_ > 0 ? static_cast<uint32_t>(category_) << 16 : 0;
  const auto kind = static_cast<int32_t>(categoryPart + static_cast<uint32_t>(selection_.TopPriority()));
  tRMTBlank::SetKindCode(kind);
  return kind;
}

void tCustomMTF5::SetKindCode(int32_t value) { tRMTBlank::SetKindCode(value); }

void tCustomMTF5::SetOrderDuration(int32_t seconds) {
  ClearTariffCache();
  const int32_t maximum = GetMaxDuration().seconds;
  const int32_t stored = GetOrderDuration();
  // An ordered duration shorter than the talk already made would end the talk at once.
  int32_t value = (seconds > 0 && seconds < talkDuration_ && stored >= 0) ? stored : seconds;
  if (maximum > 0 && maximum < value)
    value = maximum;
  tRMTBlank::SetOrderDuration(value);
}

int32_t tCustomMTF5::GetAllowedDuration() {
  const int32_t maximum = GetMaxDuration().seconds;
  const int32_t ordered = GetOrderDuration();
  return (ordered > 0 && ordered < maximum) ? ordered : maximum;
}

std::string tCustomMTF5::GetListText(int32_t column) {
  switch (column) {
  case 0:
    return GetTypeName();
  case 1:
    if (std::optional<std::string> category = CategoryName(category_))
      return *category;
    selection_.Summarise();
    return selection_.TopName();
  default:
    return tRMTBlank::GetListText(column);
  }
}

int32_t tCustomMTF5::GetListFlags() { return (selection_.Flags() & 1) != 0 ? 1 : tRMTBlank::GetListFlags(); }

std::string tCustomMTF5::GetCallText(char letter, int32_t kind) {
  if (letter == 'A' && kind == 0) {
    if (GetCall('A') == nullptr)
      return {};
    std::string text;
    if (GetOrderDuration() > 0)
      text = MinutesAndSeconds(GetOrderDuration()) + "/";
    const int32_t maximum = GetMaxDuration().seconds;
    if (maximum >= 0 && maximum < kUnlimitedSeconds)
      text += MinutesAndSeconds(maximum);
    return text;
  }
  if (letter == 'A' && kind == 1) {
    tRMTCall* call = GetCall('A');
    if (call == nullptr)
      throw std::runtime_error("no A call attached");
    const std::string own = GetOwnPhone();
    if (!own.empty() && call->GetIncoming())
      return own;
    return call->GetDialAddress().value_or(call->CachedDialAddress()).Number();
  }
  if (letter == 'B' && kind == 0)
    return (destCode_.empty() ? std::string() : "(" + destCode_ + ") ") + destPlace_;
  if (letter == 'B' && kind == 1) {
    tRMTCall* call = GetCall('B');
    if (call == nullptr)
      return {};
    return call->GetDialAddress().value_or(call->CachedDialAddress()).ShortText();
  }
  if (kind == 2 && (letter == 'A' || letter == 'B'))
    return letter == 'A' ? locName_ : destName_;
  return tRMTBlank::GetCallText(letter, kind);
}

tSaveToBufferResult tCustomMTF5::SaveToBuffer(std::span<uint8_t> buffer) { return SaveTextToBuffer(buffer); }

tBlankResult tCustomMTF5::LoadFromBuffer(std::span<const uint8_t> state) { return LoadTextFromBuffer(state); }

} // namespace pt
