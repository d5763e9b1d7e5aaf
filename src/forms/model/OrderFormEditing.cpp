/*
 * Carries what the operator types from the controls into the blank, field by field, as the focus
 * leaves. An exit procedure acts when its field is marked modified and an editable blank is shown,
 * and clears the mark so the same text is not taken twice. Place, code and subscriber name are
 * looked up through the blank, which may open a pick list and keep the focus by setting `next`.
 * Notes and services are changed by keys in their lists. Steps that can let the host release the
 * blank are followed by a check that it is still the one shown.
 */
#include "forms/model/OrderFormEditing.h"

#include <algorithm>

#include "forms/model/LookupPickLines.h"
#include "forms/model/OrderFieldTexts.h"
#include "forms/model/VirtualKeyCodes.h"
#include "frame/ObjectHold.h"
#include "order/CategoryList.h"
#include "order/CommaList.h"
#include "order/CustomMTF5.h"
#include "order/OrderDisplayState.h"
#include "rtl/Codec.h"
#include "rtl/Format.h"
#include "rtl/StringList.h"

namespace pt {

namespace {

constexpr const char* kPlaceNotFound = "Город не найден в базе данных!";
constexpr const char* kSubscriberNotFound = "Абонент не найден в базе данных!";
// The text names the prefix "8" whatever the host's long-distance prefix is.
constexpr const char* kCodeNotFound = "Код \"8%s\"не найден в базе данных!";

// Characters, not bytes: where the caret goes at the end of a text.
int32_t CharacterCount(std::string_view utf8) {
  return static_cast<int32_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Several entries offered as a pick list, only when the operator navigates: the index of the
// one taken, or -1. One entry is taken without asking; none gives -1. A cancelled list keeps
// the focus in its field (`next`).
template <class TMatch, class TLine>
int ChooseEntry(tFormView& view, const std::vector<TMatch>& matches, tExitReason reason, TLine line,
                const tListPlacement& placement, std::string& next) {
  if (matches.size() == 1) {
    return 0;
  }
  // Leaving for another reason, such as storing the form, must not stop for a question, so several
  // matches then leave the typed text alone.
  if (matches.size() < 2 || reason != erNavigate) {
    return -1;
  }
  tPickListAsk ask{placement, {}, -1};
  for (const TMatch& match : matches) {
    ask.lines.push_back(line(match));
  }
  const int chosen = view.PickList(ask);
  if (chosen < 0 || chosen >= static_cast<int>(matches.size())) {
    // The anchor is the name of the field itself; EndLookUpExit recognises the kept focus by it.
    next = placement.anchor;
    return -1;
  }
  return chosen;
}

// Shift may be held with the space; Alt or Ctrl make it another key.
bool IsPlainSpace(const tKeyInput& key) { return key.key == vkSpace && (key.shift & (ssAlt | ssCtrl)) == 0; }

// Compares the whole shift state, so Alt together with Ctrl or Shift does not match.
bool IsAltDownAlone(const tKeyInput& key) { return key.key == vkDown && key.shift == ssAlt; }

} // namespace

void tOrderFormEditing::RegisterExitProcs(tExitProcs& procs) {
  // Fits a method without arguments to the procedure signature. The inner lambda copies `this` and
  // the method pointer, so it may outlive this helper.
  const auto plain = [this](void (tOrderFormEditing::*exit)()) {
    return [this, exit](const std::string&, tExitReason, std::string&) { (this->*exit)(); };
  };
  procs.Register("edDestPlace", [this](const std::string&, tExitReason reason, std::string& next) {
    DestPlaceExit(reason, next);
  });
  procs.Register("edDestCode", plain(&tOrderFormEditing::DestCodeExit));
  procs.Register("edDestName", [this](const std::string&, tExitReason reason, std::string& next) {
    DestNameExit(reason, next);
  });
  procs.Register("edDestAddress", plain(&tOrderFormEditing::DestAddressExit));
  procs.Register("edLocName", plain(&tOrderFormEditing::LocNameExit));
  for (const char* field : {"meOrderDate", "meOrderTime"}) {
    // Date and time share one procedure, which needs the sender's name to know whose mark to test
    // and clear; it reads both texts either way.
    procs.Register(field,
                   [this](const std::string& sender, tExitReason, std::string&) { OrderTimeExit(sender); });
  }
  procs.Register("meZakDur", plain(&tOrderFormEditing::DurationExit));
  procs.Register("edCategType", plain(&tOrderFormEditing::CategoryExit));
}

std::string tOrderFormEditing::Trimmed(std::string_view control) const { return Trim(view_.Text(control)); }

// Compares addresses without touching the blank, so it can be asked with a pointer to one already
// released. An address alone does not prove it is the same object, which is why callers pair it
// with a tObjectHold.
bool tOrderFormEditing::StillShown(const tRMTBlank* blank) const { return form_.ShownBlank() == blank; }

// The mark is cleared here because the look-up may have written the field since it was last
// cleared.
void tOrderFormEditing::EndLookUpExit(std::string_view field, const std::string& next) {
  view_.SetModified(field, false);
  // When it keeps the focus its caret goes to the end without a selection.
  if (next == field) {
    view_.SetCaret(field, CharacterCount(view_.Text(field)));
  }
}

// ---- Settlement and code ---------------------------------------------------------------------

void tOrderFormEditing::DestPlaceExit(tExitReason reason, std::string& next) {
  tCustomMTF5* blank = form_.EditableOrderBlank();
  if (blank != nullptr && (view_.IsModified("edDestPlace") || Trimmed("edDestCode").empty())) {
    view_.SetModified("edDestPlace", false);
    std::string place = Trimmed("edDestPlace");
    // The call stands on the left so that it is made for every text, not just an empty one. When
    // it returns true and the field is empty, the blank's own place is put back instead of
    // clearing the destination.
    if (blank->DropBCallForNewDestination(true) && place.empty()) {
      place = blank->GetDestPlace();
      view_.SetText("edDestPlace", place);
      blank->RefreshForm();
    }
    if (place.empty()) {
      ClearDestination(*blank);
    } else if (place != blank->GetDestPlace() || Trimmed("edDestCode").empty()) {
      TakeSettlementByName(*blank, place, reason, next);
      StoreDestination(*blank, true);
    }
  }
  EndLookUpExit("edDestPlace", next);
}

// Changes the two fields and nothing in the blank; DestPlaceExit stores them afterwards, whether
// an entry was taken or not.
void tOrderFormEditing::TakeSettlementByName(tCustomMTF5& blank, const std::string& place, tExitReason reason,
                                             std::string& next) {
  const std::vector<tSettlementMatch> matches = blank.FindSettlementsByName(place);
  if (matches.empty()) {
    // A code left from the previous place would not belong to the unknown one.
    view_.SetText("edDestCode", {});
    blank.ShowMessage(kPlaceNotFound);
    return;
  }
  // Under the place, as wide as place and code together.
  const tScreenRect placeRect = view_.ControlRect("edDestPlace");
  const tScreenRect codeRect = view_.ControlRect("edDestCode");
  // With the place at 10 and a code field at 120 that is 40 wide, the list is 120 + 40 - 10 = 150
  // wide.
  const int32_t width = codeRect.left + codeRect.width - placeRect.left;
  const int chosen = ChooseEntry(view_, matches, reason, SettlementPickLine,
                                 {"edDestPlace", placeRect.height, 0, width, 0, {}}, next);
  if (chosen < 0) {
    return;
  }
  view_.SetText("edDestPlace", matches[chosen].takenPlace);
  view_.SetText("edDestCode", matches[chosen].takenCode);
}

void tOrderFormEditing::DestCodeExit() {
  tCustomMTF5* blank = form_.EditableOrderBlank();
  // An unmodified code still goes on when the place is empty, the counterpart of the rule in
  // DestPlaceExit.
  if (blank == nullptr || (!view_.IsModified("edDestCode") && !Trimmed("edDestPlace").empty())) {
    view_.SetModified("edDestCode", false);
    return;
  }
  view_.SetModified("edDestCode", false);
  std::string code = Trimmed("edDestCode");
  // As with the place, the call must come first in the condition so that it is made for a typed
  // code too.
  if (blank->DropBCallForNewDestination(false) && code.empty()) {
    code = blank->GetDestCode();
    view_.SetText("edDestCode", code);
    blank->RefreshForm();
  }
  if (code.empty()) {
    ClearDestination(*blank);
    return;
  }
  if (code == blank->GetDestCode() && !Trimmed("edDestPlace").empty()) {
    return;
  }
  // An unknown code is reported but kept: the fields are stored below as they stand.
  if (const std::optional<std::string> name = blank->FindSettlementByCode(code)) {
    view_.SetText("edDestPlace", *name);
    view_.SetText("edDestCode", code);
  } else {
    blank->ShowMessage(Format(kCodeNotFound, {code}));
  }
  StoreDestination(*blank, false);
}

// Empties the fields and the blank together, so the refresh at the end cannot bring the old
// destination back.
void tOrderFormEditing::ClearDestination(tCustomMTF5& blank) {
  view_.SetText("edDestPlace", {});
  view_.SetText("edDestCode", {});
  blank.SetDestPlace({});
  blank.SetDestCode({});
  blank.ClearServicePhones();
  blank.RefreshForm();
}

// Place and code are stored as a pair whichever was left, because a look-up may have changed both.
// RedirectBCall comes last, when the blank already holds the new destination.
void tOrderFormEditing::StoreDestination(tCustomMTF5& blank, bool trimmed) {
  view_.SetModified("edDestPlace", false);
  view_.SetModified("edDestCode", false);
  blank.SetDestPlace(trimmed ? Trimmed("edDestPlace") : view_.Text("edDestPlace"));
  blank.SetDestCode(trimmed ? Trimmed("edDestCode") : view_.Text("edDestCode"));
  blank.RefreshForm();
  blank.RedirectBCall();
}

// ---- Subscriber ------------------------------------------------------------------------------

void tOrderFormEditing::DestNameExit(tExitReason reason, std::string& next) {
  tCustomMTF5* blank = form_.EditableOrderBlank();
  if (blank != nullptr && view_.IsModified("edDestName")) {
    blank->SetDestName(view_.Text("edDestName"));
    view_.SetModified("edDestName", false);
    const std::string name = Trimmed("edDestName");
    // A name that is the caller's own is no one to look up.
    if (Trimmed("edDestCode").empty() && !name.empty() && name != blank->GetLocName()) {
      TakeSubscriberByName(*blank, name, reason, next);
      for (const char* edit : {"edDestPhones", "edDestName", "edDestAddress"}) {
        view_.SetModified(edit, false);
      }
      blank->SetDestPhones(Trimmed("edDestPhones"));
      blank->SetDestName(Trimmed("edDestName"));
      blank->SetDestAddress(Trimmed("edDestAddress"));
      blank->RefreshForm();
    }
  }
  EndLookUpExit("edDestName", next);
}

void tOrderFormEditing::TakeSubscriberByName(tCustomMTF5& blank, const std::string& name, tExitReason reason,
                                             std::string& next) {
  const std::vector<tSubscriberMatch> matches = blank.FindSubscribersByName(name);
  if (matches.empty()) {
    blank.ShowMessage(kSubscriberNotFound);
    return;
  }
  // The list hangs below the name field and is as wide as its lines need.
  const int chosen =
      ChooseEntry(view_, matches, reason, SubscriberPickLine,
                  {"edDestName", view_.ControlRect("edDestName").height, 0, plFitLines, 0, {}}, next);
  if (chosen < 0) {
    return;
  }
  const tSubscriberMatch& taken = matches[chosen];
  view_.SetText("edDestPhones", Trim(taken.phone));
  view_.SetText("edDestName", Trim(taken.name));
  view_.SetText("edDestAddress", Trim(taken.address));
}

// ---- Plain fields -----------------------------------------------------------------------------

void tOrderFormEditing::DestAddressExit() {
  tCustomMTF5* blank = form_.EditableOrderBlank();
  if (blank != nullptr && view_.IsModified("edDestAddress")) {
    blank->SetDestAddress(view_.Text("edDestAddress"));
  }
  view_.SetModified("edDestAddress", false);
}

void tOrderFormEditing::LocNameExit() {
  tCustomMTF5* blank = form_.EditableOrderBlank();
  if (blank != nullptr && view_.IsModified("edLocName")) {
    blank->SetLocName(view_.Text("edLocName"));
  }
  view_.SetModified("edLocName", false);
}

void tOrderFormEditing::CategoryExit() {
  tCustomMTF5* blank = form_.EditableOrderBlank();
  if (blank != nullptr && view_.IsModified("edCategType")) {
    // A text outside the list gives a negative index, and Load shows a negative category as an
    // empty text.
    blank->SetCategory(CategoryList().IndexOf(view_.Text("edCategType")));
  }
  view_.SetModified("edCategType", false);
}

void tOrderFormEditing::NotesExit() {
  tCustomMTF5* blank = form_.EditableOrderBlank();
  if (blank != nullptr && view_.IsModified("mmNotes")) {
    blank->SetMessage(view_.Text("mmNotes"));
  }
  view_.SetModified("mmNotes", false);
}

// Called by the form after the phone list rules have finished the text, so `text` is the final one
// and `modified` the mark as it stood then. The blank is written and refreshed when the numbers
// really differ.
void tOrderFormEditing::PhoneListLeft(std::string_view phones, const std::string& text, bool modified) {
  const bool dest = phones == "edDestPhones";
  tCustomMTF5* blank = form_.EditableOrderBlank();
  if (blank != nullptr && modified && text != (dest ? blank->GetDestPhones() : blank->GetLocPhones())) {
    if (dest) {
      blank->SetDestPhones(text);
    } else {
      blank->SetLocPhones(text);
    }
    blank->RefreshForm();
  }
  view_.SetModified(phones, false);
}

// An untouched field must leave the stored time alone: the time field shows no seconds, so reading
// it back would set them to 0.
void tOrderFormEditing::OrderTimeExit(const std::string& left) {
  tCustomMTF5* blank = form_.EditableOrderBlank();
  if (blank == nullptr || !view_.IsModified(left)) {
    view_.SetModified(left, false);
    return;
  }
  view_.SetModified(left, false);
  const TDateTime now = Now();
  // Both texts are read whichever was left, as the blank holds one moment. A part that names no
  // valid value is taken from now: "25:00" beside a good date gives that date with the current
  // time of day.
  const TDateTime ordered =
      StorableProcTime(*blank, ParseOrderDate(view_.Text("meOrderDate")).value_or(DateOf(now)) +
                                   ParseOrderTime(view_.Text("meOrderTime")).value_or(TimeOf(now)));
  // StorableProcTime can give back the time the blank already has; then there is nothing to store
  // or refresh.
  if (ordered != blank->GetProcTime()) {
    blank->SetProcTime(ordered);
    blank->RefreshForm();
  }
}

void tOrderFormEditing::DurationExit() {
  tCustomMTF5* blank = form_.EditableOrderBlank();
  if (blank == nullptr || !view_.IsModified("meZakDur")) {
    view_.SetModified("meZakDur", false);
    return;
  }
  view_.SetModified("meZakDur", false);
  const int32_t seconds = ParseDuration(view_.Text("meZakDur"));
  // An unreadable text gives -1 and the blank keeps its duration. The refresh runs in both cases,
  // as the typed text may need rewriting: "1м.75с." is 135 seconds, which DurationText writes as 2
  // minutes 15.
  if (seconds >= 0) {
    blank->SetOrderDuration(seconds);
  }
  blank->RefreshForm();
}

// With the whole text selected, typing replaces the old duration.
void tOrderFormEditing::DurationEntered() { view_.SelectAll("meZakDur"); }

// ---- Notes, services and category --------------------------------------------------------------

void tOrderFormEditing::ListEntered(std::string_view list) {
  // An empty list has no row 0 to select.
  if (!view_.Items(list).empty()) {
    view_.SetCurrentItem(list, 0);
  }
}

// A list shows a selection just while it has the focus; LoadLists keeps the same rule.
void tOrderFormEditing::ListLeft(std::string_view list) { view_.SetCurrentItem(list, -1); }

// Returns true when the key was used up. The test for an editable blank at the top is what lets
// the two methods below use the blank without testing it.
bool tOrderFormEditing::ListKeyDown(std::string_view list, const tKeyInput& key) {
  if (form_.EditableOrderBlank() == nullptr) {
    return false;
  }
  const bool notes = list == "lbxSLNotes";
  if (IsPlainSpace(key) || IsAltDownAlone(key)) {
    AddCheckedNames(list, notes);
    return true;
  }
  if (key.key == vkBack && view_.CurrentItem(list) >= 0) {
    DeleteSelectedName(list, notes);
    return true;
  }
  return false;
}

// Appends the names ticked in a list of the available ones; rows already there stay. The caller
// must have made sure of an editable blank.
void tOrderFormEditing::AddCheckedNames(std::string_view list, bool notes) {
  tCustomMTF5* blank = form_.EditableOrderBlank();
  // The host may release the blank, and show another, while the operator ticks the names or
  // the fields are stored: held by its identity, it is checked again afterwards.
  const tObjectHold hold(*blank);
  const auto stillShown = [&] { return hold.Holds(blank) && StillShown(blank); };
  tStringList available;
  if (notes) {
    blank->GetAvailableNotes(available);
  } else {
    blank->GetAvailableServices(available);
  }
  tCheckListAsk ask{{std::string(list), 0, 0, plAnchorWidth, plUpward, {}}, {}};
  for (int i = 0; i < available.Count(); ++i) {
    ask.items.push_back({available[i], false});
  }
  // The order of the tests counts: the blank is checked before the list opens and again after it
  // closes, since the host can act in between. A cancelled list changes nothing.
  if (!stillShown() || !view_.CheckList(ask) || !stillShown()) {
    return;
  }
  // Brings the other fields into the blank before the new names are set, because setting them
  // refreshes the form from the blank.
  blank->StoreFormData();
  if (!stillShown()) {
    return;
  }
  // Read after storing, so the ticked names are added to the rows as they are now.
  std::vector<std::string> items = view_.Items(list);
  const int32_t current = view_.CurrentItem(list);
  for (const tCheckItem& item : ask.items) {
    if (item.ticked) {
      items.push_back(item.text);
    }
  }
  view_.SetItems(list, items);
  view_.SetCurrentItem(list, current);
  const std::string commaText = CommaTextOf(items);
  // Goes through the form, which finds the editable blank once more, sets the text and refreshes.
  notes ? form_.SetNotesText(commaText) : form_.SetServicesText(commaText);
}

void tOrderFormEditing::DeleteSelectedName(std::string_view list, bool notes) {
  tCustomMTF5* blank = form_.EditableOrderBlank();
  // Storing the fields asks the host, who may release the blank meanwhile.
  const tObjectHold hold(*blank);
  blank->StoreFormData();
  if (!hold.Holds(blank) || !StillShown(blank)) {
    return;
  }
  std::vector<std::string> items = view_.Items(list);
  const int32_t row = view_.CurrentItem(list);
  // The row is read after storing and may no longer exist, so it is checked before anything is
  // erased.
  if (row < 0 || row >= static_cast<int32_t>(items.size())) {
    return;
  }
  items.erase(items.begin() + row);
  view_.SetItems(list, items);
  // The selection stays on the same row or moves to the new last one: deleting row 2 of three
  // gives min(2, 1) = 1, and deleting the sole row gives -1, no selection.
  view_.SetCurrentItem(list, std::min(row, static_cast<int32_t>(items.size()) - 1));
  const std::string commaText = CommaTextOf(items);
  notes ? form_.SetNotesText(commaText) : form_.SetServicesText(commaText);
}

// Space opens the list with any shift state, unlike in the notes and services lists.
bool tOrderFormEditing::CategoryKeyDown(const tKeyInput& key) {
  if (key.key != vkSpace || form_.EditableOrderBlank() == nullptr) {
    return false;
  }
  OpenCategoryList();
  return true;
}

void tOrderFormEditing::OpenCategoryList() {
  const tStringList& categories = CategoryList();
  tPickListAsk ask{{"edCategType", 0, 0, plAnchorWidth, 0, {}}, {}, -1};
  for (int i = 0; i < categories.Count(); ++i) {
    ask.lines.push_back(categories[i]);
  }
  // The current category is highlighted; a text not in the list gives -1 and no row is.
  ask.preselected = categories.IndexOf(view_.Text("edCategType"));
  const int chosen = view_.PickList(ask);
  if (chosen >= 0 && chosen < static_cast<int>(ask.lines.size())) {
    view_.SetText("edCategType", ask.lines[chosen]);
    // The choice goes into the field alone. The mark makes CategoryExit carry it into the blank
    // when the field is left, just as if it had been typed.
    view_.SetModified("edCategType", true);
  }
}

} // namespace pt
