// The runtime layer on outside text: codec, comma and line texts, key=value texts, the
// Format family with patterns from print templates, date-time and money texts. The first
// byte picks the routine; a broken round trip aborts.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "rtl/Codec.h"
#include "rtl/ConvertError.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/KeyValueText.h"
#include "rtl/StringList.h"
#include "Require.h"

namespace {

using namespace pt;

// Every byte string is Windows-1251 text, so it must survive decoding and encoding.
void FuzzCodec(FuzzedDataProvider& data) {
  // The whole input is the text: each of the 256 byte values has to come back unchanged, so
  // nothing is filtered out first.
  const std::string ansi = data.ConsumeRemainingBytesAsString();
  const std::string utf8 = FromAnsi(ansi);
  Require(ToAnsi(utf8) == ansi, "ToAnsi(FromAnsi(x)) == x");
  // A Cyrillic letter takes two bytes in UTF-8 but one in the code page, so the expected length is
  // that of the input and not of utf8.
  Require(AnsiLength(utf8) == ansi.size(), "AnsiLength counts code page bytes");
  // The same bytes read as UTF-8: whatever ToAnsi makes of them is stable from then on.
  const std::string encoded = ToAnsi(ansi);
  Require(ToAnsi(FromAnsi(encoded)) == encoded, "encoding is stable");
  // Upper-casing has to map one code page byte to one byte; a letter without a capital in the code
  // page must not grow, shrink or vanish.
  Require(ToAnsi(AnsiUpperCase(utf8)).size() == ansi.size(), "upper case keeps the length");
  (void)AnsiLeft(ansi, ansi.size() / 2);
  (void)Trim(ansi);
  (void)AnsiCompareText(utf8, AnsiLowerCase(ansi));
}

void FuzzCommaText(FuzzedDataProvider& data) {
  tStringList list;
  // FromAnsi turns arbitrary bytes into valid UTF-8 first, so the list is tried with odd quoting
  // and separators and not with broken encoding.
  list.SetCommaText(FromAnsi(data.ConsumeRemainingBytesAsString()));
  const std::string written = list.CommaText();
  tStringList reread;
  reread.SetCommaText(written);
  // The lists are compared, not the texts: the input may be quoted or spaced in another way than
  // CommaText writes it.
  Require(reread == list, "comma text reads back as written");
}

void FuzzLineText(FuzzedDataProvider& data) {
  tStringList list;
  list.SetText(FromAnsi(data.ConsumeRemainingBytesAsString()));
  tStringList reread;
  reread.SetText(list.Text());
  // As with the comma text, the input itself need not come back, only the items read from it.
  Require(reread == list, "line text reads back as written");
  (void)list.IndexOfName("a");
  // Index 0 exists only in a list with at least one item.
  if (!list.IsEmpty()) (void)list.ValueFromIndex(0);
}

void FuzzKeyValueText(FuzzedDataProvider& data) {
  // The key has to be taken first, because the next call uses up the rest of the input.
  const std::string key = FromAnsi(data.ConsumeRandomLengthString(16));
  const KeyValueText parsed = KeyValueText::Parse(FromAnsi(data.ConsumeRemainingBytesAsString()));
  (void)parsed.Get(key);
  const std::string rendered = parsed.Render();
  // The first Render may bring the input into another form, so the check starts from rendered text
  // and not from the input.
  Require(KeyValueText::Parse(rendered).Render() == rendered, "key=value text renders stably");
}

void FuzzFormat(FuzzedDataProvider& data) {
  std::vector<FormatArg> args;
  // The pattern is taken after the arguments, from what is left, so it may ask for more arguments
  // or other types than it gets.
  const int count = data.ConsumeIntegralInRange(0, 4);
  for (int i = 0; i < count; ++i) {
    switch (data.ConsumeIntegralInRange(0, 3)) {
      case 0: args.emplace_back(data.ConsumeIntegral<int64_t>()); break;
      case 1: args.emplace_back(data.ConsumeFloatingPoint<double>()); break;
      case 2: args.push_back(FormatArg::Money(data.ConsumeIntegral<int64_t>())); break;
      default: args.emplace_back(FromAnsi(data.ConsumeRandomLengthString(32))); break;
    }
  }
  // ConvertError is the accepted refusal of a pattern; an exception of another type leaves the
  // routine and stops the fuzzer.
  try {
    (void)Format(FromAnsi(data.ConsumeRemainingBytesAsString()), args);
  } catch (const ConvertError&) {
  }
}

void FuzzFormatFloat(FuzzedDataProvider& data) {
  const double value = data.ConsumeFloatingPoint<double>();
  try {
    (void)FormatFloat(FromAnsi(data.ConsumeRemainingBytesAsString()), value);
  } catch (const ConvertError&) {
  }
}

void FuzzFormatDateTime(FuzzedDataProvider& data) {
  const double value = data.ConsumeFloatingPoint<double>();
  try {
    (void)FormatDateTime(FromAnsi(data.ConsumeRemainingBytesAsString()), value);
  } catch (const ConvertError&) {
  }
}

// A time stamp that reads as a time writes back to a text that reads as the same time.
void FuzzTimeStamp(FuzzedDataProvider& data) {
  // The parser hands this default back for text it cannot read, which ends the routine without a
  // check.
  constexpr TDateTime kUnreadable = -1;
  const TDateTime time = ParseTimeStamp14(data.ConsumeRemainingBytesAsString(), kUnreadable);
  if (time == kUnreadable) return;
  const std::string written = FormatDateTime("YYYYMMDDHHNNSS", time);
  // Four digits of year and two each for month, day, hour, minute and second, as in
  // 20240131093005.
  Require(written.size() == 14, "a time stamp has 14 digits");
  Require(ParseTimeStamp14(written, kUnreadable) == time, "time stamp reads back as written");
}

void FuzzMoneyText(FuzzedDataProvider& data) {
  int64_t money = 0;
  if (!MoneyFromText(data.ConsumeRemainingBytesAsString(), money)) return;
  int64_t reread = 0;
  // The second text must be accepted before reread counts, and the amounts are compared as
  // integers, without tolerance.
  Require(MoneyFromText(MoneyToText(money), reread) && reread == money, "money text reads back as written");
  (void)MoneyToCurrencyText(money);
  (void)MoneyToStrFixed(money, 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  FuzzedDataProvider data(bytes, size);
  using Routine = void (*)(FuzzedDataProvider&);
  static constexpr Routine kRoutines[] = {FuzzCodec,  FuzzCommaText,      FuzzLineText,  FuzzKeyValueText,
                                          FuzzFormat, FuzzFormatFloat,    FuzzFormatDateTime, FuzzTimeStamp,
                                          FuzzMoneyText};
  // The provider takes integers from the end of the input, one byte for this range, and reduces it
  // modulo 9: a last byte of 10 picks index 1, FuzzCommaText. Empty input gives 0, FuzzCodec. A
  // new routine changes the modulus, and with it what stored inputs run.
  kRoutines[data.ConsumeIntegralInRange<size_t>(0, std::size(kRoutines) - 1)](data);
  return 0;
}
