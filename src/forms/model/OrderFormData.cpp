/*
 * Moves an order's values between the blank and the controls. Load fills the controls and Store
 * reads them into one record that the blank takes in a single call; Clear shows an empty form
 * dated now. Texts that cannot be read as a date, time or duration are settled in Store, so the
 * controls may hold half-typed values. ApplyFieldStates and ShowMenuStates turn the blank's
 * situation into enabled and read-only controls, and UpdateCostInfo redraws the cost line by
 * itself without touching the input fields.
 */
#include "forms/model/OrderFormData.h"

#include <algorithm>

#include "forms/model/BlankMenu.h"
#include "forms/model/FormDesign.h"
#include "forms/model/KeyboardLayout.h"
#include "forms/model/OrderFieldTexts.h"
#include "order/CategoryList.h"
#include "order/CommaList.h"
#include "order/CustomMTF5.h"
#include "order/OrderCostLine.h"
#include "order/OrderDisplayState.h"
#include "order/OrderFieldStates.h"
#include "rtl/Codec.h"
#include "rtl/StringList.h"

namespace pt {

namespace {

constexpr tRgb kSumTaken{255, 0, 0};
constexpr tRgb kSumRunning{0, 128, 0};
constexpr tRgb kAlarm{255, 0, 0};

// The edits Clear simply empties. Date, time and duration are not among them, because they get a
// text of their own.
constexpr const char* kEdits[] = {"edCategType", "edDestPlace",   "edDestCode",  "edDestPhones",
                                  "edDestName",  "edDestAddress", "edLocPhones", "edLocName"};
constexpr const char* kLists[] = {"lbxSLNotes", "lbxServices"};

} // namespace

// ---- Into the controls -------------------------------------------------------------------

void tOrderFormData::Load(tCustomMTF5& blank) {
  view_.SetText("lblNOrder", std::to_string(blank.GetOrderNo()));
  const int32_t category = blank.GetCategory();
  // A category outside the list, negative or too large, shows as an empty text instead of reading
  // past the list's end.
  view_.SetText("edCategType", category >= 0 && CategoryList().Count() > category ? CategoryList()[category]
                                                                                  : std::string());
  view_.SetText("edDestPlace", blank.GetDestPlace());
  view_.SetText("edDestCode", blank.GetDestCode());
  view_.SetText("edDestPhones", Trim(blank.GetDestPhones()));
  view_.SetText("edDestName", blank.GetDestName());
  view_.SetText("edDestAddress", blank.GetDestAddress());
  const std::string zone = blank.GetInputZone() < 0 ? std::string("???") : blank.GetInputZoneName();
  view_.SetText("lblCallingParty", "--Вызывающая сторона----" + zone + std::string(60, '-'));
  view_.SetText("edLocName", blank.GetLocName());
  view_.SetText("edLocPhones", blank.GetLocPhones());
  view_.SetText("meOrderDate", FormatDateTime("DD.MM.YYYY", blank.GetProcTime()));
  // NN stands for minutes in this notation, where MM is the month. The result has the "HH:MM"
  // shape ParseOrderTime reads.
  view_.SetText("meOrderTime", FormatDateTime("HH:NN", blank.GetProcTime()));
  view_.SetText("meZakDur", DurationText(blank.GetOrderDuration()));
  LoadLists(blank);
  view_.SetText("mmNotes", blank.GetMessage());
  form_.PaintAddInfo(blank.GetInfoText());
  UpdateCostInfo(blank);
  // Comes last so that nothing written above passes for the operator's typing; the exit procedures
  // act on the modified marks.
  form_.ClearModified();
}

// Refills both lists from their comma texts and settles the selection for each.
void tOrderFormData::LoadLists(tCustomMTF5& blank) {
  const std::pair<const char*, std::string> lists[] = {{"lbxSLNotes", blank.GetServNotes()},
                                                       {"lbxServices", blank.GetServices()}};
  for (const auto& [list, commaText] : lists) {
    // Read before the items are replaced, since the new items need not keep it.
    const int32_t selected = view_.CurrentItem(list);
    const std::vector<std::string> items = CommaItems(commaText);
    view_.SetItems(list, items);
    // The selection survives a reload only where the operator is working.
    if (view_.FocusedControl() == list && !items.empty()) {
      // The old row is fitted into the new list: row 4 with three items left becomes row 2, and no
      // selection (-1) becomes row 0.
      view_.SetCurrentItem(list, std::clamp(selected, 0, static_cast<int32_t>(items.size()) - 1));
    } else {
      view_.SetCurrentItem(list, -1);
    }
  }
}

void tOrderFormData::Clear() {
  for (const char* edit : kEdits) {
    view_.SetText(edit, {});
  }
  // One reading serves both fields, so they cannot fall on either side of midnight.
  const TDateTime now = Now();
  view_.SetText("meOrderDate", FormatDateTime("DD.MM.YYYY", now));
  view_.SetText("meOrderTime", FormatDateTime("HH:NN", now));
  // A negative duration gives blanks between the marks, "   м.  с.", which is how the field looks
  // before anything is typed.
  view_.SetText("meZakDur", DurationText(-1));
  // Also empties the text the form keeps for Store, so an old account's panel does not reach the
  // next blank.
  form_.PaintAddInfo({});
  for (const char* list : kLists) {
    view_.SetItems(list, {});
  }
  for (const char* cleared : {"lblTalkInfo", "lblTalkDate", "mmNotes", "edFullSumm"}) {
    view_.SetText(cleared, {});
  }
  form_.ClearModified();
  form_.UpdateControlStates();
}

// ---- Back into the blank -----------------------------------------------------------------

void tOrderFormData::Store(tCustomMTF5& blank) {
  tOrderFormFields fields;
  const int category = CategoryList().IndexOf(view_.Text("edCategType"));
  // A text that is not in the list leaves the record's category at its initial value.
  if (category >= 0) {
    fields.category = category;
  }
  fields.destPlace = view_.Text("edDestPlace");
  fields.destCode = view_.Text("edDestCode");
  fields.destPhones = Trim(view_.Text("edDestPhones"));
  fields.destName = view_.Text("edDestName");
  fields.destAddress = view_.Text("edDestAddress");
  fields.locPhones = view_.Text("edLocPhones");
  fields.locName = view_.Text("edLocName");
  // An unreadable duration goes in as -1 and a field with both parts blank as 0;
  // StorableOrderDuration makes the value to store from either.
  fields.orderDuration = StorableOrderDuration(blank, ParseDuration(view_.Text("meZakDur")));
  const TDateTime now = Now();
  // Date and time fall back separately: "31.02.2024" with "14:30" gives today at 14:30.
  fields.procTime = ParseOrderDate(view_.Text("meOrderDate")).value_or(DateOf(now)) +
                    ParseOrderTime(view_.Text("meOrderTime")).value_or(TimeOf(now));
  // Taken from the form's kept copy, as the panel is painted and has no text to read back.
  fields.infoText = form_.AddInfoText();
  fields.servNotes = CommaTextOf(view_.Items("lbxSLNotes"));
  fields.services = CommaTextOf(view_.Items("lbxServices"));
  fields.message = view_.Text("mmNotes");
  blank.StoreFormFields(fields);
}

// ---- Field states --------------------------------------------------------------------------

void tOrderFormData::SetPhonesReadOnly(const char* phones, bool readOnly) {
  view_.SetReadOnly(phones, readOnly);
  // A phone list closed to changes shows its numbers in grey.
  view_.SetTextColour(phones, readOnly ? &kGrey : &kBlack);
}

// For an editable blank: the name and address fields are enabled whatever the states say. The code
// follows the place, as the two describe one destination.
void tOrderFormData::ApplyFieldStates(tCustomMTF5& blank) {
  const tOrderFieldStates states = OrderFieldStatesOf(blank);
  view_.SetEnabled("edCategType", states.categoryEnabled);
  view_.SetEnabled("edDestPlace", states.destPlaceEnabled);
  view_.SetEnabled("edDestCode", states.destPlaceEnabled);
  SetPhonesReadOnly("edDestPhones", states.destPhonesReadOnly);
  for (const char* edit : {"edDestName", "edDestAddress", "edLocName"}) {
    view_.SetEnabled(edit, true);
  }
  SetPhonesReadOnly("edLocPhones", states.locPhonesReadOnly);
  view_.SetEnabled("meOrderDate", states.orderTimeEnabled);
  view_.SetEnabled("meOrderTime", states.orderTimeEnabled);
  view_.SetEnabled("meZakDur", states.orderDurationEnabled);
  for (const char* list : kLists) {
    view_.SetEnabled(list, states.listsEnabled);
  }
}

// Added once when the form is built. ShowMenuStates and the form's own menu handling find the
// print item by its name, so the three must agree on it.
void tOrderFormData::AddMenuItems(tBlankMenu& menu) {
  menu.Add({"N30", "-", {}});
  menu.Add({"miPrint", "Печать", {}});
}

void tOrderFormData::ShowMenuStates(tBlankMenu& menu, tCustomMTF5& blank) {
  const bool printable = blank.GetCurOper() >= 0;
  menu.SetState("miPrint", printable, printable);
}

// The target is tested again before the focus moves, because the next tab stop may be missing;
// another kind leaves the target empty and nothing happens.
void tOrderFormData::FocusField(int32_t kind, const tKeyboardLayout& layout) {
  std::string target;
  if (kind == 1) {
    target = "edLocPhones";
  } else if (kind == 2) {
    target = "edDestPhones";
  } else if (kind == 3) {
    // The next tab stop takes the focus when the duration cannot.
    target =
        view_.IsUsable("meZakDur") ? std::string("meZakDur") : NextTabStop(layout, "meZakDur", true, view_);
  }
  if (!target.empty() && view_.IsUsable(target)) {
    view_.SetFocus(target);
  }
}

// ---- Cost line -----------------------------------------------------------------------------

bool tOrderFormData::ShownAndLargerThan2x2(const char* label) const {
  const tScreenRect rect = view_.ControlRect(label);
  return view_.IsVisible(label) && rect.width > 2 && rect.height > 2;
}

// Can run by itself while the operator types: none of the controls written here are read by Store.
// Whether the payment and remaining-time labels can be seen is passed on, because the texts of the
// line depend on it.
void tOrderFormData::UpdateCostInfo(tCustomMTF5& blank) {
  const tTalkLine talk = TalkLineOf(blank);
  view_.SetText("lblTalkInfo", talk.info);
  view_.SetText("lblTalkDate", talk.date);
  const tCostLine line =
      CostLineOf(blank, ShownAndLargerThan2x2("lblOrderPayment"), ShownAndLargerThan2x2("lblMaxDuration"));
  view_.SetText("edFullSumm", line.sum);
  view_.SetReadOnly("edFullSumm", true);
  if (line.sumColour == tSumColour::Red) {
    view_.SetTextColour("edFullSumm", &kSumTaken);
  } else if (line.sumColour == tSumColour::Green) {
    view_.SetTextColour("edFullSumm", &kSumRunning);
  }
  view_.SetText("lblOrderPayment", line.orderCost);
  // White on red when no second is left; else the cost line's own colours.
  view_.SetColour("lblMaxDuration", line.maxDurationAlarm ? &kAlarm : nullptr);
  view_.SetTextColour("lblMaxDuration", line.maxDurationAlarm ? &kWhite : nullptr);
  view_.SetText("lblMaxDuration", line.maxDuration);
}

} // namespace pt
