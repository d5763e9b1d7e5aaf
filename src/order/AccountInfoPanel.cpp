/*
 * Turns a template into panel text by giving ExpandInfoMacros a lambda that supplies each macro's
 * value. Build must fill record_ before it expands, because the blank can answer a macro by
 * calling back into MacroValue, which reads that member. The values Build saves let Replay repeat
 * the text later without a blank or an account.
 */
#include "order/AccountInfoPanel.h"

#include "frame/Block.h"
#include "log/FailureLog.h"
#include "order/AccountInfoMacroValue.h"
#include "order/AccountInfoMacros.h"
#include "rtl/StringList.h"

#include <pt/plugin_api.h>

#include <array>

namespace pt {

std::string tAccountInfoPanel::Build(tAccountInfoSource& blank, std::string_view infoTemplate,
                                     tStringList& values) {
  values.Clear();
  std::array<uint8_t, PT_RECSIZE_TAR_ACCOUNT> bytes{};
  BlockView record(bytes.data(), static_cast<uint32_t>(bytes.size()));
  record.setI32(0, PT_RECSIZE_TAR_ACCOUNT);
  // On this exit `values` is already empty, while record_ still describes the account read before.
  if (!blank.ReadAccountRecord(bytes))
    return {};
  record_ = DecodeAccountInfoRecord(record);
  // Handed over before the expansion, since MacroValue asks the blank for the currency and its
  // name.
  blank.SetAccountCurrency(record_.currency, blank.CurrencyName(record_.currency));
  return ExpandInfoMacros(infoTemplate, [&](const tInfoMacro& macro) {
    std::string value;
    // Caught per macro, so one bad format blanks its own place and the rest of the template still
    // expands.
    try {
      value = blank.GetInfoMacroValue(macro.name, macro.format);
    } catch (...) {
      LogCaughtFailure("GetInfoMacroValue " + std::string(macro.name));
      value.clear();
    }
    values.SetValue(macro.name, value);
    return value;
  });
}

std::string tAccountInfoPanel::MacroValue(tAccountInfoSource& blank, std::string_view name,
                                          std::string_view format) const {
  tAccountInfoFacts facts;
  facts.record = record_;
  facts.authState = blank.GetAuthState();
  facts.accountCurrency = blank.GetAccountCurrency();
  facts.accountCurrencyName = blank.GetAccountCurrencyName();
  facts.lastServiceCurrencyName = blank.CurrencyName(record_.lastServiceCurrency);
  facts.now = Now();
  return InfoMacroValue(name, format, facts);
}

std::string tAccountInfoPanel::Replay(std::string_view infoTemplate, const tStringList& values) {
  return ExpandInfoMacros(infoTemplate, [&](const tInfoMacro& macro) { return values.Values(macro.name); });
}

std::string tAccountInfoPanel::TextToShow(bool hasHostHandle, std::string_view storedText,
                                          std::string_view builtText, std::string_view infoTemplate,
                                          const tStringList& values) {
  // The stored text wins even when it is empty; a live blank never falls through to the replay.
  if (hasHostHandle)
    return std::string(storedText);
  if (!builtText.empty())
    return std::string(builtText);
  return Replay(infoTemplate, values);
}

} // namespace pt
