#include "forms/model/OrderFieldTexts.h"

#include <climits>
#include <optional>
#include <vector>

#include "rtl/Codec.h"
#include "rtl/Convert.h"
#include "rtl/Format.h"

namespace pt {

namespace {

constexpr std::string_view kMinutesMark = "м.";
constexpr std::string_view kSecondsMark = "с.";

// A trimmed part of a duration: blank counts as 0, anything else must be a number.
int32_t DurationPart(std::string_view text) {
  const std::string part = Trim(text);
  if (part.empty()) {
    return 0;
  }
  int32_t value = 0;
  return TryStrToInt(part, value) ? value : -1;
}

// Whole numbers separated by `separator`, each trimmed; none when a part is no number.
std::optional<std::vector<int32_t>> NumberParts(std::string_view text, char separator) {
  std::vector<int32_t> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    int32_t value = 0;
    if (!TryStrToInt(Trim(text.substr(start, end - start)), value)) {
      return std::nullopt;
    }
    parts.push_back(value);
    if (end == std::string_view::npos) {
      return parts;
    }
    start = end + 1;
  }
}

} // namespace

int32_t ParseDuration(std::string_view text) {
  const size_t minutesEnd = text.find(kMinutesMark);
  if (minutesEnd == std::string_view::npos) {
    return -1;
  }
  const int32_t minutes = DurationPart(text.substr(0, minutesEnd));
  const std::string_view rest = text.substr(minutesEnd + kMinutesMark.size());
  const size_t secondsEnd = rest.find(kSecondsMark);
  if (secondsEnd == std::string_view::npos) {
    return -1;
  }
  const int32_t seconds = DurationPart(rest.substr(0, secondsEnd));
  if (minutes == -1 || seconds == -1) {
    return -1;
  }
  // A typed-in count of minutes too large for a duration is as unreadable as letters.
  const int64_t total = int64_t{minutes} * 60 + seconds;
  return total <= INT32_MAX ? static_cast<int32_t>(total) : -1;
}

std::string DurationText(int32_t seconds) {
  const std::string text =
      seconds < 0 ? Format("%4sм.%2sс.", {"", ""}) : Format("%4dм.%2dс.", {seconds / 60, seconds % 60});
  // Four minute places are written, the field has three.
  return text.substr(1);
}

std::optional<TDateTime> ParseOrderDate(std::string_view text) {
  const auto parts = NumberParts(text, '.');
  if (!parts || parts->size() != 3) {
    return std::nullopt;
  }
  return TryEncodeDate((*parts)[2], (*parts)[1], (*parts)[0]);
}

std::optional<TDateTime> ParseOrderTime(std::string_view text) {
  const auto parts = NumberParts(text, ':');
  if (!parts || parts->size() != 2) {
    return std::nullopt;
  }
  return TryEncodeTime((*parts)[0], (*parts)[1], 0);
}

} // namespace pt
