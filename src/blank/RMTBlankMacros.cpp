// The base level's print macros.
#include <functional>
#include <unordered_map>

#include "blank/RMTBlank.h"
#include "rtl/Codec.h"
#include "rtl/Format.h"

namespace pt {

namespace {

constexpr std::string_view kDateTimeFormat = "DD.MM.YYYY HH:NN";
constexpr std::string_view kNumberFormat = "%d";
constexpr std::string_view kTextFormat = "%s";

using tFormat = std::optional<std::string_view>;

// Both halves are empty text, so a macro whose value is unset hands back a text value in place of
// its usual date-time or integer.
tMacroResult Empty() { return {std::string(), tMacroValue::Text("")}; }

// A date-time that is not set (0 or less) prints as an empty text.
tMacroResult DateTimeMacro(TDateTime value, tFormat format) {
  if (value <= 0)
    return Empty();
  // Only nullopt selects the default format; a format that is present but empty is still used as
  // given.
  return {FormatDateTime(format.value_or(kDateTimeFormat), value), tMacroValue::DateTime(value)};
}

// An operator ID that is not known (negative) prints as an empty text.
tMacroResult OperatorMacro(int32_t id, tFormat format) {
  // Zero passes this test and prints as an ID.
  if (id < 0)
    return Empty();
  return {Format(format.value_or(kNumberFormat), {id}), tMacroValue::Integer(id)};
}

// The format receives four numbers in fixed order: total seconds, whole hours, remaining minutes,
// remaining seconds. The default format takes just the first, so a custom format is needed to show
// hours and minutes. A negative duration counts as unset, while zero prints as 0.
tMacroResult OrderDurationMacro(int32_t seconds, tFormat format) {
  if (seconds < 0)
    return Empty();
  // For 3725 seconds this gives 1 hour, 2 minutes and 5 seconds, after the total 3725.
  const int32_t hours = seconds / 3600;
  const int32_t minutes = seconds % 3600 / 60;
  return {Format(format.value_or(kNumberFormat), {seconds, hours, minutes, seconds % 60}),
          tMacroValue::Integer(seconds)};
}

std::string StatusText(int32_t status) {
  switch (status) {
  case bsArchived:
    return "Архивирован";
  case bsAnnulled:
    return "Аннулирован";
  case bsPostponed:
    return "Отложен";
  case bsInService:
    return "На обслуживании";
  // A new blank (bsNew) lands here too and prints no status.
  default:
    return {};
  }
}

// One line with the date whenever the day changes, then "  HH:NN:SS text" per entry.
std::string HistoryText(const tBlankHistory& history) {
  std::string text;
  TDateTime previousDay = 0;
  for (int i = 0; i < history.Count(); ++i) {
    tBlankHistory::Entry entry;
    history.GetEntry(i, entry);
    const TDateTime day = DateOf(entry.time);
    // The first entry is tested by index because previousDay starts at 0, which could equal a real
    // day. Later entries are compared with their direct predecessor only, so entries out of date
    // order would repeat a heading.
    if (i == 0 || day != previousDay)
      text += FormatDateTime("DD MMMM YYYY", entry.time) + "\r\n";
    previousDay = day;
    text += "  " + FormatDateTime("HH:NN:SS", entry.time) + " " + entry.text + "\r\n";
  }
  return text;
}

tMacroResult TextMacro(std::string text) {
  // The value must be made before the text is moved into the result.
  tMacroValue value = tMacroValue::Text(text);
  return {std::move(text), std::move(value)};
}

using tBaseMacro = std::function<tMacroResult(tRMTBlank&, tFormat)>;

// The table is built on the first call and shared by all blanks, so each entry takes the blank as
// an argument. Keys must be upper case, because GetMacroValue upper-cases the name before looking
// it up.
const std::unordered_map<std::string_view, tBaseMacro>& BaseMacros() {
  static const std::unordered_map<std::string_view, tBaseMacro> macros{
      {"NORDER",
       [](tRMTBlank& blank, tFormat format) {
         // Unlike the operator macros, a negative order number is printed as it is.
         const int32_t orderNo = blank.GetOrderNo();
         return tMacroResult{Format(format.value_or(kNumberFormat), {orderNo}),
                             tMacroValue::Integer(orderNo)};
       }},
      {"PAYMTYPE",
       [](tRMTBlank& blank, tFormat format) {
         const std::string name = blank.GetTypeName();
         return tMacroResult{Format(format.value_or(kTextFormat), {name}), tMacroValue::Text(name)};
       }},
      {"NOW", [](tRMTBlank&, tFormat format) { return DateTimeMacro(Now(), format); }},
      {"ORDERTIME",
       [](tRMTBlank& blank, tFormat format) { return DateTimeMacro(blank.GetOrderTime(), format); }},
      {"PROCTIME",
       [](tRMTBlank& blank, tFormat format) { return DateTimeMacro(blank.GetProcTime(), format); }},
      {"CLOSETIME",
       [](tRMTBlank& blank, tFormat format) { return DateTimeMacro(blank.GetCloseTime(), format); }},
      {"ZAKDUR",
       [](tRMTBlank& blank, tFormat format) { return OrderDurationMacro(blank.GetOrderDuration(), format); }},
      {"STATUS", [](tRMTBlank& blank, tFormat) { return TextMacro(StatusText(blank.GetStatus())); }},
      {"CUROPER", [](tRMTBlank& blank, tFormat format) { return OperatorMacro(blank.GetCurOper(), format); }},
      {"FIRSTOPER",
       [](tRMTBlank& blank, tFormat format) { return OperatorMacro(blank.GetFirstOper(), format); }},
      {"LASTOPER",
       [](tRMTBlank& blank, tFormat format) { return OperatorMacro(blank.GetLastOper(), format); }},
      {"HISTORY", [](tRMTBlank& blank, tFormat) { return TextMacro(HistoryText(blank.History())); }},
  };
  return macros;
}

} // namespace

tMacroResult tRMTBlank::GetMacroValue(int32_t, std::string_view name, tFormat format) {
  const std::string upperName = AnsiUpperCase(name);
  const auto macro = BaseMacros().find(upperName);
  // An unknown name yields a value-initialised result, not Empty().
  if (macro == BaseMacros().end())
    return {};
  return macro->second(*this, format);
}

} // namespace pt
