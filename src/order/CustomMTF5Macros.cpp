// The order blank's print macros; every other name goes to the base level.
#include "order/CustomMTF5.h"

#include <functional>
#include <unordered_map>

#include "rtl/Codec.h"
#include "rtl/Format.h"

namespace pt {

namespace {

using tFormat = std::optional<std::string_view>;
using tOrderMacro = std::function<tMacroResult(tCustomMTF5&, tFormat)>;

constexpr std::string_view kTextFormat = "%s";
// This text passes through two formatters. The quoted parts are literal to the date-time pass, so
// the percent specifiers survive it and are filled in by the second pass.
constexpr std::string_view kTalkInfoFormat = "\"Разговор %4d:%2.2dс. \"DD\".\"MM\".\"YYYY HH\":\"NN";
constexpr std::string_view kSumFormat = "%m %s";

// The macro value is built while the text still holds its content; only then is the text moved
// into the result.
tMacroResult TextValue(std::string text) {
  tMacroValue value = tMacroValue::Text(text);
  return {std::move(text), std::move(value)};
}

// A text macro: the format (by default "%s") applied to the arguments.
tOrderMacro Formatted(std::function<std::vector<FormatArg>(tCustomMTF5&)> arguments) {
  // The closure owns the argument reader and runs it on the blank given at each call, so the
  // shared table keeps no blank's data.
  return [arguments = std::move(arguments)](tCustomMTF5& blank, tFormat format) {
    return TextValue(Format(format.value_or(kTextFormat), arguments(blank)));
  };
}

// The talk's start in the date-time format, then its minutes and seconds in the result.
tMacroResult ShortTalkInfo(tCustomMTF5& blank, tFormat format) {
  const int32_t seconds = blank.GetTalkDuration();
  // A talk of less than one second prints as empty text, not as 0:00.
  if (seconds < 1)
    return TextValue({});
  // The date-time pass must run first. A caller's own format goes through it too, so its percent
  // specifiers have to be quoted as in the default.
  const std::string numberFormat = FormatDateTime(format.value_or(kTalkInfoFormat), blank.GetTalkStart());
  // A talk of 125 seconds gives 2 and 5, which the default format prints as 2:05 with the minutes
  // padded to four places.
  return TextValue(Format(numberFormat, {seconds / 60, seconds % 60}));
}

tMacroResult AllSumm(tCustomMTF5& blank, tFormat format) {
  const int64_t sum = blank.GetTotalSum();
  // Only a negative sum gives empty text; a sum of zero is still printed.
  if (sum < 0)
    return TextValue({});
  const std::string text =
      Format(format.value_or(kSumFormat),
             {FormatArg::Money(sum), blank.GetAccountCurrencyName(), blank.GetAccountCurrency()});
  // The value carries the amount itself, so it does not depend on the format used for the text.
  return {text, tMacroValue::Money(sum)};
}

// The table is built on the first call and then shared. Keys must be upper case because the
// look-up folds the requested name, and they must be literals or other lasting text because the
// map holds only views of them.
const std::unordered_map<std::string_view, tOrderMacro>& OrderMacros() {
  static const std::unordered_map<std::string_view, tOrderMacro> macros{
      {"DESTPLACE", Formatted([](tCustomMTF5& b) -> std::vector<FormatArg> {
         // The order of arguments matters: the default format has a single %s and prints the first
         // one. The second is there for a caller's longer format, and DESTCODE offers the same
         // pair reversed.
         return {b.GetDestPlace(), b.GetDestCode()};
       })},
      {"DESTCODE", Formatted([](tCustomMTF5& b) -> std::vector<FormatArg> {
         return {b.GetDestCode(), b.GetDestPlace()};
       })},
      {"DESTPHONES", Formatted([](tCustomMTF5& b) -> std::vector<FormatArg> { return {b.GetDestPhones()}; })},
      {"DESTNAME", Formatted([](tCustomMTF5& b) -> std::vector<FormatArg> { return {b.GetDestName()}; })},
      {"DESTADDRESS",
       Formatted([](tCustomMTF5& b) -> std::vector<FormatArg> { return {b.GetDestAddress()}; })},
      {"INPUTZONE", Formatted([](tCustomMTF5& b) -> std::vector<FormatArg> {
         return {b.GetInputZoneName(), b.GetInputZone()};
       })},
      {"CNCTTOPHONES",
       Formatted([](tCustomMTF5& b) -> std::vector<FormatArg> { return {b.GetLocPhones()}; })},
      {"CNCTTONAME", Formatted([](tCustomMTF5& b) -> std::vector<FormatArg> { return {b.GetLocName()}; })},
      {"SERVICES", Formatted([](tCustomMTF5& b) -> std::vector<FormatArg> { return {b.GetServices()}; })},
      {"SERVNOTES", Formatted([](tCustomMTF5& b) -> std::vector<FormatArg> { return {b.GetServNotes()}; })},
      {"MESSAGE", [](tCustomMTF5& b, tFormat) { return TextValue(b.GetMessage()); }},
      {"SHORTTALKINFO", ShortTalkInfo},
      {"ALLSUMM", AllSumm},
      {"ACCOUNTCURR", Formatted([](tCustomMTF5& b) -> std::vector<FormatArg> {
         return {b.GetAccountCurrencyName(), b.GetAccountCurrency()};
       })},
  };
  return macros;
}

} // namespace

tMacroResult tCustomMTF5::GetMacroValue(int32_t argument, std::string_view name, tFormat format) {
  const auto macro = OrderMacros().find(AnsiUpperCase(name));
  // The base level receives the name as it was given, not the upper-cased copy used for the
  // search.
  if (macro == OrderMacros().end())
    return tRMTBlank::GetMacroValue(argument, name, format);
  return macro->second(*this, format);
}

} // namespace pt
