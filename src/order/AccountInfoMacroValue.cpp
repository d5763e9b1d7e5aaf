/*
 * Turns a macro name and format into text through a table that gives each known name a default
 * format, a last-service flag and a rule. InfoMacroValue looks the name up, answers for a missing
 * or old last service itself, and otherwise runs the rule on the caller's facts. The rules keep no
 * state, and the table is built once, on first use.
 */
#include "order/AccountInfoMacroValue.h"

#include "rtl/Codec.h"
#include "rtl/Format.h"

#include <functional>
#include <map>

namespace pt {
namespace {

constexpr double kLastServiceDays = 3650;
// Money is held as an integer count of 1/10000 units: 1234500 is shown as 123.45 with the format
// "0.00".
constexpr double kMoneyUnit = 10000.0;

using tMacroRule = std::function<std::string(std::string_view format, const tAccountInfoFacts&)>;

struct tMacroDefinition {
  std::string_view defaultFormat;
  bool lastService; // shows "---" when there is no recent last service
  tMacroRule value;
};

// Currency names come from the host's directory: as text, never as markup of the panel.
std::string HtmlText(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
    case '&':
      escaped += "&amp;";
      break;
    case '<':
      escaped += "&lt;";
      break;
    case '>':
      escaped += "&gt;";
      break;
    case '"':
      escaped += "&quot;";
      break;
    case '\'':
      escaped += "&#39;";
      break;
    default:
      escaped += c;
    }
  }
  return escaped;
}

std::string AccountStatus(std::string_view format, const tAccountInfoFacts& facts) {
  switch (facts.authState) {
  case 2:
    return Format(format, {"АКТИВЕН"});
  case 1:
    return Format(format, {"ПРОСМОТР"});
  default:
    return {};
  }
}

std::string AccountType(std::string_view format, const tAccountInfoFacts& facts) {
  switch (facts.record.type) {
  case 0:
    return Format(format, {"ДЕБЕТ"});
  case 1:
    return Format(format, {"КРЕДИТ"});
  case 2:
    return Format(format, {"БЕЗЛИМИТ"});
  default:
    return Format("??"
                  "?(%2d)",
                  {facts.record.type});
  }
}

std::string LastServiceType(std::string_view format, const tAccountInfoFacts& facts) {
  const int32_t type = facts.record.lastServiceType;
  switch (type) {
  case 11:
    // Both grammatical forms and the code are passed, so the format picks by index: the default
    // "%1:s" takes the second form, "%0:s" the first, "%2:d" the number.
    return Format(format, {"автоматика", "автоматике", type});
  case 12:
    return Format(format, {"заказа", "заказу", type});
  default:
    return Format("тип услуги №%d", {type});
  }
}

const std::map<std::string, tMacroDefinition, std::less<>>& MacroDefinitions() {
  // Keys must be upper case, since the lookup upper-cases the name first.
  static const std::map<std::string, tMacroDefinition, std::less<>> definitions = {
      {"ACCOUNT_STATUS", {"%s", false, AccountStatus}},
      {"ACCOUNT_TYPE", {"%s", false, AccountType}},
      {"ACCOUNT_SUMM",
       {"0.00", false,
        [](std::string_view format, const tAccountInfoFacts& facts) {
          return FormatFloat(format, static_cast<double>(facts.record.balance) / kMoneyUnit);
        }}},
      {"ACCOUNT_CURRENCY",
       {"%s", false,
        [](std::string_view format, const tAccountInfoFacts& facts) {
          // The name is escaped before formatting, so markup in the format itself survives; the
          // currency code is the second argument, reachable as "%1:d".
          return Format(format, {HtmlText(facts.accountCurrencyName), facts.accountCurrency});
        }}},
      {"LASTSERV_TIME",
       {"DD.MM.YYYY в HH:NN", true,
        [](std::string_view format, const tAccountInfoFacts& facts) {
          return FormatDateTime(format, facts.record.lastServiceTime);
        }}},
      {"LASTSERV_TYPE", {"%1:s", true, LastServiceType}},
      {"LASTSERV_PAY",
       {"0.00", true,
        [](std::string_view format, const tAccountInfoFacts& facts) {
          return FormatFloat(format, static_cast<double>(facts.record.lastServicePrice) / kMoneyUnit);
        }}},
      {"LASTSERV_CURR",
       {"%s", true,
        [](std::string_view format, const tAccountInfoFacts& facts) {
          return Format(format, {HtmlText(facts.lastServiceCurrencyName), facts.record.lastServiceCurrency});
        }}},
  };
  return definitions;
}

// A last service is shown only when the record has one from the last ten years.
bool HasRecentLastService(const tAccountInfoFacts& facts) {
  // The comparison is strict: a service exactly 3650 days old no longer counts.
  return facts.record.hasLastService && facts.record.lastServiceTime > facts.now - kLastServiceDays;
}

} // namespace

std::string InfoMacroValue(std::string_view name, std::string_view format, const tAccountInfoFacts& facts) {
  const auto found = MacroDefinitions().find(AnsiUpperCase(name));
  if (found == MacroDefinitions().end())
    return {};
  const tMacroDefinition& definition = found->second;
  // Tested before the rule runs, so an ill-fitting format cannot throw when there is no service to
  // show.
  if (definition.lastService && !HasRecentLastService(facts))
    return "---";
  return definition.value(format.empty() ? definition.defaultFormat : format, facts);
}

} // namespace pt
