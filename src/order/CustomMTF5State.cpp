// The order blank's keys in the saved state, written after the base keys.
#include "order/CustomMTF5.h"

#include "blank/SavedState.h"
#include "rtl/Codec.h"
#include "rtl/KeyValueText.h"

namespace pt {

namespace {

// Blanks around the text are not kept in the saved state.
void SetText(KeyValueText& keys, std::string_view key, std::string_view text) {
  keys.Set(key, TrimmedView(text));
}

// Older saved states name some keys differently; the current name wins when present.
std::string_view KeyOrOlder(const KeyValueText& keys, std::string_view key, std::string_view older) {
  return keys.Has(key) ? key : older;
}

} // namespace

// Zero times and durations or sums that are not positive are left out. Loading gives absent times
// and durations the value 0, so leaving them out loses nothing.
void tCustomMTF5::SaveStateKeys(KeyValueText& keys) {
  tRMTBlank::SaveStateKeys(keys);
  SetInteger(keys, "4", GetCategory());
  SetText(keys, "5", GetDestPlace());
  SetText(keys, "6", GetDestCode());
  SetText(keys, "7", GetDestPhones());
  SetText(keys, "8", GetDestName());
  SetText(keys, "9", GetDestAddress());
  SetText(keys, "12", GetLocPhones());
  SetText(keys, "13", GetLocName());
  SetText(keys, "15", GetServNotes());
  SetText(keys, "16", GetServices());
  // The message goes through messageLines_, which on loading was given both the text and the lines
  // it was read from.
  messageLines_.WriteTo(keys, GetMessage());
  SetText(keys, "18", GetTalkANumber());
  SetText(keys, "19", GetTalkBNumber());
  if (GetTalkStart() != 0)
    SetDateTime(keys, "20", GetTalkStart());
  if (GetTalkEnd() != 0)
    SetDateTime(keys, "21", GetTalkEnd());
  if (GetTalkDuration() > 0)
    SetInteger(keys, "22", GetTalkDuration());
  if (GetTotalSum() > 0)
    SetMoney(keys, "23", GetTotalSum());
  if (GetASum() > 0)
    SetMoney(keys, "24", GetASum());
  if (GetBSum() > 0)
    SetMoney(keys, "25", GetBSum());
  SetInteger(keys, "26", GetInputZone());
  keys.Set("27", GetInputZoneName());
  SetInteger(keys, "30", settlement_.Value());
  SetInteger(keys, "99.0", GetAccountBound() ? 1 : 0);
  SetInteger(keys, "99.-5", GetAccountCurrency());
  keys.Set("99.-6", GetAccountCurrencyName());
  if (infoValues_.Count() > 0)
    infoValues_.WriteTo(keys, "F.");
  // The summary of the selection is saved beside the full texts, so LoadDescribedKeys can restore
  // the top service without reading the notes and services.
  keys.Set("61", selection_.TopName());
  SetInteger(keys, "62", selection_.TopPriority());
  SetInteger(keys, "63", selection_.Flags());
}

// The parties, the category and the top service: what a saved order's description shows.
void tCustomMTF5::LoadDescribedKeys(const KeyValueText& keys) {
  tRMTBlank::LoadDescribedKeys(keys);
  category_ = ReadInteger(keys, "4", 0);
  destPlace_ = keys.Value("5");
  destCode_ = keys.Value("6");
  destPhones_ = keys.Value("7");
  locPhones_ = keys.Value("12");
  talkANumber_ = keys.Value("18");
  talkBNumber_ = keys.Value("19");
  // Each of the three keys falls back to its older name separately, so a state mixing both namings
  // is still read.
  selection_.SetSummary(keys.Value(KeyOrOlder(keys, "61", "PriorService")),
                        ReadInteger(keys, KeyOrOlder(keys, "62", "PriorServValue"), 0),
                        ReadInteger(keys, KeyOrOlder(keys, "63", "ServFlagsValue"), 0));
}

// Keys 4 to 7, 12, 18, 19 and 61 to 63 are not read here but in LoadDescribedKeys. A new key has
// to be added to the saving method and to exactly the loader that needs it.
void tCustomMTF5::LoadStateKeys(const KeyValueText& keys) {
  tRMTBlank::LoadStateKeys(keys);
  destName_ = keys.Value("8");
  destAddress_ = keys.Value("9");
  locName_ = keys.Value("13");
  selection_.Set(tServiceSelection::tPart::Notes, keys.Value("15"));
  selection_.Set(tServiceSelection::tPart::Services, keys.Value("16"));
  // The stored lines are kept as well as the joined message, because messageLines_ has to remember
  // which lines belong to which text.
  const tStoredList messageLines = ReadStoredList(keys, "17.");
  message_ = ReadCountedLines(messageLines);
  messageLines_.Remember(message_, messageLines);
  talkStart_ = ReadDateTime(keys, "20", 0);
  talkEnd_ = ReadDateTime(keys, "21", 0);
  talkDuration_ = ReadInteger(keys, "22", 0);
  totalSum_ = ReadMoney(keys, "23");
  // The sums are put straight into the two sides, so GetCurrentSum counts them without a tariff
  // having run since loading.
  aSide_.SetSum(ReadMoney(keys, "24"));
  bSide_.SetSum(ReadMoney(keys, "25"));
  // A missing zone or currency becomes -1 rather than 0, which keeps it apart from a stored zero.
  account_.SetInputZone(ReadInteger(keys, "26", -1));
  account_.SetInputZoneName(keys.Value("27"));
  settlement_.SetValue(ReadInteger(keys, "30", 0));
  account_.SetBound(ReadInteger(keys, "99.0", 0) != 0);
  account_.SetCurrency(ReadInteger(keys, "99.-5", -1), Trim(keys.Value("99.-6")));
  SetInfoText(ReadCountedLines(keys, "99.-7."));
  infoValues_ = tCountedItems::Read(keys, "F.");
}

} // namespace pt
