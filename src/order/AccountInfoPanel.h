#pragma once

// The account panel of an order blank: builds its HTML text from the template and the
// account record, remembers the macro values of the build, and tells which text to show.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "order/AccountInfoRecord.h"

namespace pt {

class tStringList;

// What the panel asks of its blank.
class tAccountInfoSource {
public:
  virtual ~tAccountInfoSource() = default;

  // Fills the record (its first 32-bit field holds its capacity) from the tariff; false
  // when the account cannot be read.
  virtual bool ReadAccountRecord(std::span<uint8_t> record) = 0;
  // 0 not authorised, 1 view only, 2 active.
  virtual int32_t GetAuthState() = 0;
  virtual int32_t GetAccountCurrency() = 0;
  virtual std::string GetAccountCurrencyName() = 0;
  // The name of a currency code in the blank's currency list; empty when not listed.
  virtual std::string CurrencyName(int32_t code) = 0;
  // Takes the currency of the account just read.
  virtual void SetAccountCurrency(int32_t code, std::string name) = 0;
  // The value of one macro; the blank answers it through tAccountInfoPanel::MacroValue
  // unless it shows its own.
  virtual std::string GetInfoMacroValue(std::string_view name, std::string_view format) = 0;
};

class tAccountInfoPanel {
public:
  // Reads the account and fills the template. `values` is emptied, then gets name=value for
  // every macro (a name used twice keeps its last value; an empty value leaves no item). A
  // macro whose value fails is empty; an account that cannot be read gives an empty text.
  std::string Build(tAccountInfoSource& blank, std::string_view infoTemplate, tStringList& values);

  // The value of one macro for the account read last (letter case of the name ignored;
  // empty format: the macro's default). Throws ConvertError for a format that does not fit.
  std::string MacroValue(tAccountInfoSource& blank, std::string_view name, std::string_view format) const;

  // The template with each macro replaced by the value saved for its name (formats unused).
  static std::string Replay(std::string_view infoTemplate, const tStringList& values);

  // The text a blank's panel shows: a live blank (with a host handle) its stored text; a
  // view blank the text built last, else the template replayed from the saved values.
  static std::string TextToShow(bool hasHostHandle, std::string_view storedText, std::string_view builtText,
                                std::string_view infoTemplate, const tStringList& values);

private:
  tAccountInfoRecord record_;
};

} // namespace pt
