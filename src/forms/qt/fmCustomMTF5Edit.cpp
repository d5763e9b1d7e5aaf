// The order form's editing: the exit procedures of its fields with the directory look-ups and
// their pick lists, the protected phone lists, the notes and services check lists and the
// category pick list. The rules are the blank's; the form applies them to its controls.
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "forms/qt/ControlEvents.h"
#include "forms/qt/FieldText.h"
#include "forms/model/LookupPickLines.h"
#include "forms/model/OrderFieldTexts.h"
#include "forms/model/OrderFormKeyboard.h"
#include "forms/qt/ProtectedPhoneList.h"
#include "forms/qt/ShowListForm.h"
#include "forms/qt/fmCustomMTF5.h"
#include "frame/ObjectHold.h"
#include "order/CategoryList.h"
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

std::string Trimmed(const QLineEdit& edit) { return Trim(Utf8(edit.text())); }

// Several entries offered as a pick list, only when the operator navigates: the index of the
// one taken, or -1. One entry is taken without asking; none gives -1. A cancelled list keeps
// the focus in its field (`next`).
template <class TMatch, class TLine>
int ChooseEntry(const std::vector<TMatch>& matches, tExitReason reason, TLine line,
                const tPickListPlacement& placement, QWidget*& next) {
  if (matches.size() == 1) {
    return 0;
  }
  if (matches.size() < 2 || reason != erNavigate) {
    return -1;
  }
  QStringList lines;
  for (const TMatch& match : matches) {
    lines << Text(line(match));
  }
  const int chosen = ShowPickList(placement.anchor, placement.dy, placement.dx, placement.widthRule,
                                  placement.heightRule, lines, -1, placement.bounds);
  if (chosen < 0) {
    next = placement.anchor;
  }
  return chosen;
}

// The end of a look-up field's exit: not modified, and when it keeps the focus its caret
// goes to the end without a selection.
void EndLookUpExit(QLineEdit& field, const QWidget* next) {
  field.setModified(false);
  if (next == &field) {
    field.deselect();
    field.setCursorPosition(static_cast<int>(field.text().size()));
  }
}

bool IsAltDownAlone(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return event.key() == Qt::Key_Down && modifiers == Qt::AltModifier;
}

bool IsPlainSpace(const QKeyEvent& event) {
  return event.key() == Qt::Key_Space && (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier)) == 0;
}

} // namespace

void TfmCustomMTF5::RegisterFieldEditing() {
  SetKeyboard(std::make_unique<tOrderFormKeyboard>(View(), KeyboardForm()));
  RegisterExitProc(edDestPlace, &TfmCustomMTF5::edDestPlaceExit);
  RegisterExitProc(edDestCode, &TfmCustomMTF5::edDestCodeExit);
  RegisterExitProc(edDestPhones, &TfmCustomMTF5::edDestPhonesExit);
  RegisterExitProc(edDestName, &TfmCustomMTF5::edDestNameExit);
  RegisterExitProc(edDestAddress, &TfmCustomMTF5::edDestAddressExit);
  RegisterExitProc(edLocPhones, &TfmCustomMTF5::edLocPhonesExit);
  RegisterExitProc(edLocName, &TfmCustomMTF5::edLocNameExit);
  RegisterExitProc(meOrderDate, &TfmCustomMTF5::meOrderDateExit);
  RegisterExitProc(meOrderTime, &TfmCustomMTF5::meOrderDateExit);
  RegisterExitProc(meZakDur, &TfmCustomMTF5::meZakDurExit);
  RegisterExitProc(edCategType, &TfmCustomMTF5::edCategTypeExit);
  destPhonesEdit_ = new tProtectedPhoneEdit(*edDestPhones);
  locPhonesEdit_ = new tProtectedPhoneEdit(*edLocPhones);
  HandleControlEvents(*meZakDur, {[this] { meZakDur->selectAll(); }, {}, {}});
  HandleControlEvents(*mmNotes, {{}, [this] { mmNotesExit(); }, {}});
  HandleListKeys(*lbxSLNotes, true);
  HandleListKeys(*lbxServices, false);
  HandleCategoryKeys();
}

// ---- Settlement and code ---------------------------------------------------------------------

void TfmCustomMTF5::edDestPlaceExit(QWidget* /*sender*/, tExitReason reason, QWidget*& next) {
  tCustomMTF5* blank = EditableOrderBlank();
  if (blank != nullptr && (edDestPlace->isModified() || Trimmed(*edDestCode).empty())) {
    edDestPlace->setModified(false);
    std::string place = Trimmed(*edDestPlace);
    if (blank->DropBCallForNewDestination(true) && place.empty()) {
      place = blank->GetDestPlace();
      edDestPlace->setText(Text(place));
      blank->RefreshForm();
    }
    if (place.empty()) {
      ClearDestination(*blank);
    } else if (place != blank->GetDestPlace() || Trimmed(*edDestCode).empty()) {
      TakeSettlementByName(*blank, place, reason, next);
      StoreDestination(*blank, true);
    }
  }
  EndLookUpExit(*edDestPlace, next);
}

void TfmCustomMTF5::TakeSettlementByName(tCustomMTF5& blank, const std::string& place, tExitReason reason,
                                         QWidget*& next) {
  const std::vector<tSettlementMatch> matches = blank.FindSettlementsByName(place);
  if (matches.empty()) {
    edDestCode->clear();
    blank.ShowMessage(kPlaceNotFound);
    return;
  }
  // Under the place, as wide as place and code together.
  const int width = edDestCode->geometry().right() - edDestPlace->geometry().left() + 1;
  const int chosen =
      ChooseEntry(matches, reason, SettlementPickLine, {edDestPlace, edDestPlace->height(), 0, width}, next);
  if (chosen < 0) {
    return;
  }
  edDestPlace->setText(Text(matches[chosen].takenPlace));
  edDestCode->setText(Text(matches[chosen].takenCode));
}

void TfmCustomMTF5::edDestCodeExit(QWidget* /*sender*/, tExitReason /*reason*/, QWidget*& /*next*/) {
  tCustomMTF5* blank = EditableOrderBlank();
  if (blank == nullptr || (!edDestCode->isModified() && !Trimmed(*edDestPlace).empty())) {
    edDestCode->setModified(false);
    return;
  }
  edDestCode->setModified(false);
  std::string code = Trimmed(*edDestCode);
  if (blank->DropBCallForNewDestination(false) && code.empty()) {
    code = blank->GetDestCode();
    edDestCode->setText(Text(code));
    blank->RefreshForm();
  }
  if (code.empty()) {
    ClearDestination(*blank);
    return;
  }
  if (code == blank->GetDestCode() && !Trimmed(*edDestPlace).empty()) {
    return;
  }
  if (const std::optional<std::string> name = blank->FindSettlementByCode(code)) {
    edDestPlace->setText(Text(*name));
    edDestCode->setText(Text(code));
  } else {
    blank->ShowMessage(Format(kCodeNotFound, {code}));
  }
  StoreDestination(*blank, false);
}

void TfmCustomMTF5::ClearDestination(tCustomMTF5& blank) {
  edDestPlace->clear();
  edDestCode->clear();
  edDestPlace->setModified(false);
  edDestCode->setModified(false);
  blank.SetDestPlace({});
  blank.SetDestCode({});
  blank.ClearServicePhones();
  blank.RefreshForm();
}

void TfmCustomMTF5::StoreDestination(tCustomMTF5& blank, bool trimmed) {
  edDestPlace->setModified(false);
  edDestCode->setModified(false);
  blank.SetDestPlace(trimmed ? Trimmed(*edDestPlace) : Utf8(edDestPlace->text()));
  blank.SetDestCode(trimmed ? Trimmed(*edDestCode) : Utf8(edDestCode->text()));
  blank.RefreshForm();
  blank.RedirectBCall();
}

// ---- Subscriber ------------------------------------------------------------------------------

void TfmCustomMTF5::edDestNameExit(QWidget* /*sender*/, tExitReason reason, QWidget*& next) {
  tCustomMTF5* blank = EditableOrderBlank();
  if (blank != nullptr && edDestName->isModified()) {
    blank->SetDestName(Utf8(edDestName->text()));
    edDestName->setModified(false);
    const std::string name = Trimmed(*edDestName);
    // A name that is the caller's own is no one to look up.
    if (Trimmed(*edDestCode).empty() && !name.empty() && name != blank->GetLocName()) {
      TakeSubscriberByName(*blank, name, reason, next);
      for (QLineEdit* edit : {edDestPhones, edDestName, edDestAddress}) {
        edit->setModified(false);
      }
      blank->SetDestPhones(Trimmed(*edDestPhones));
      blank->SetDestName(Trimmed(*edDestName));
      blank->SetDestAddress(Trimmed(*edDestAddress));
      blank->RefreshForm();
    }
  }
  EndLookUpExit(*edDestName, next);
}

void TfmCustomMTF5::TakeSubscriberByName(tCustomMTF5& blank, const std::string& name, tExitReason reason,
                                         QWidget*& next) {
  const std::vector<tSubscriberMatch> matches = blank.FindSubscribersByName(name);
  if (matches.empty()) {
    blank.ShowMessage(kSubscriberNotFound);
    return;
  }
  const int chosen = ChooseEntry(matches, reason, SubscriberPickLine,
                                 {edDestName, edDestName->height(), 0, plFitLines}, next);
  if (chosen < 0) {
    return;
  }
  const tSubscriberMatch& taken = matches[chosen];
  edDestPhones->setText(Text(Trim(taken.phone)));
  edDestName->setText(Text(Trim(taken.name)));
  edDestAddress->setText(Text(Trim(taken.address)));
}

// ---- Phone lists ------------------------------------------------------------------------------

void TfmCustomMTF5::edDestPhonesExit(QWidget* /*sender*/, tExitReason /*reason*/, QWidget*& /*next*/) {
  LeavePhoneList(*destPhonesEdit_, true);
}

void TfmCustomMTF5::edLocPhonesExit(QWidget* /*sender*/, tExitReason /*reason*/, QWidget*& /*next*/) {
  LeavePhoneList(*locPhonesEdit_, false);
}

void TfmCustomMTF5::LeavePhoneList(tProtectedPhoneEdit& phones, bool dest) {
  tPhoneListField field = phones.Field();
  PhoneListRules::Leave(field);
  phones.Apply(field);
  tCustomMTF5* blank = EditableOrderBlank();
  if (blank != nullptr && field.modified) {
    const std::string text = Utf8(field.text);
    if (text != (dest ? blank->GetDestPhones() : blank->GetLocPhones())) {
      if (dest) {
        blank->SetDestPhones(text);
      } else {
        blank->SetLocPhones(text);
      }
      blank->RefreshForm();
    }
  }
  (dest ? edDestPhones : edLocPhones)->setModified(false);
}

// ---- Plain fields -----------------------------------------------------------------------------

void TfmCustomMTF5::edDestAddressExit(QWidget* /*sender*/, tExitReason /*reason*/, QWidget*& /*next*/) {
  tCustomMTF5* blank = EditableOrderBlank();
  if (blank != nullptr && edDestAddress->isModified()) {
    blank->SetDestAddress(Utf8(edDestAddress->text()));
  }
  edDestAddress->setModified(false);
}

void TfmCustomMTF5::edLocNameExit(QWidget* /*sender*/, tExitReason /*reason*/, QWidget*& /*next*/) {
  tCustomMTF5* blank = EditableOrderBlank();
  if (blank != nullptr && edLocName->isModified()) {
    blank->SetLocName(Utf8(edLocName->text()));
  }
  edLocName->setModified(false);
}

void TfmCustomMTF5::edCategTypeExit(QWidget* /*sender*/, tExitReason /*reason*/, QWidget*& /*next*/) {
  tCustomMTF5* blank = EditableOrderBlank();
  if (blank != nullptr && edCategType->isModified()) {
    blank->SetCategory(CategoryList().IndexOf(Utf8(edCategType->text())));
  }
  edCategType->setModified(false);
}

void TfmCustomMTF5::mmNotesExit() {
  tCustomMTF5* blank = EditableOrderBlank();
  if (blank != nullptr && mmNotes->document()->isModified()) {
    blank->SetMessage(MemoText(*mmNotes));
  }
  mmNotes->document()->setModified(false);
}

void TfmCustomMTF5::meOrderDateExit(QWidget* sender, tExitReason /*reason*/, QWidget*& /*next*/) {
  QLineEdit* left = sender == meOrderTime ? meOrderTime : meOrderDate;
  tCustomMTF5* blank = EditableOrderBlank();
  if (blank == nullptr || !left->isModified()) {
    left->setModified(false);
    return;
  }
  left->setModified(false);
  const TDateTime now = Now();
  const TDateTime ordered =
      StorableProcTime(*blank, ParseOrderDate(Utf8(meOrderDate->displayText())).value_or(DateOf(now)) +
                                   ParseOrderTime(Utf8(meOrderTime->displayText())).value_or(TimeOf(now)));
  if (ordered != blank->GetProcTime()) {
    blank->SetProcTime(ordered);
    blank->RefreshForm();
  }
}

void TfmCustomMTF5::meZakDurExit(QWidget* /*sender*/, tExitReason /*reason*/, QWidget*& /*next*/) {
  tCustomMTF5* blank = EditableOrderBlank();
  if (blank == nullptr || !meZakDur->isModified()) {
    meZakDur->setModified(false);
    return;
  }
  meZakDur->setModified(false);
  const int32_t seconds = ParseDuration(Utf8(meZakDur->displayText()));
  if (seconds >= 0) {
    blank->SetOrderDuration(seconds);
  }
  blank->RefreshForm();
}

void TfmCustomMTF5::FormShow() {
  TfmCustomMTF::FormShow();
  // The called numbers are protected from the first focus on.
  if (focusWidget() == edDestPhones) {
    tPhoneListField field = destPhonesEdit_->Field();
    PhoneListRules::Enter(field);
    destPhonesEdit_->Apply(field);
  }
}

// ---- Notes, services and category --------------------------------------------------------------

void TfmCustomMTF5::HandleListKeys(QListWidget& list, bool notes) {
  HandleControlEvents(list, {[&list] {
                               if (list.count() > 0) {
                                 list.setCurrentRow(0);
                               }
                             },
                             [&list] { list.setCurrentRow(-1); },
                             [this, &list, notes](QKeyEvent& event) {
                               if (EditableOrderBlank() == nullptr) {
                                 return false;
                               }
                               if (IsPlainSpace(event) || IsAltDownAlone(event)) {
                                 AddCheckedNames(list, notes);
                                 return true;
                               }
                               if (event.key() == Qt::Key_Backspace && list.currentRow() >= 0) {
                                 DeleteSelectedName(list, notes);
                                 return true;
                               }
                               return false;
                             }});
}

void TfmCustomMTF5::AddCheckedNames(QListWidget& list, bool notes) {
  tCustomMTF5* blank = EditableOrderBlank();
  // The host may release the blank, and show another, while the operator ticks the names or
  // the fields are stored: held by its identity, it is checked again afterwards.
  const tObjectHold hold(*blank);
  const auto stillShown = [&] { return hold.Holds(blank) && FBlank == blank; };
  tStringList available;
  if (notes) {
    blank->GetAvailableNotes(available);
  } else {
    blank->GetAvailableServices(available);
  }
  std::vector<tCheckLine> lines;
  for (int i = 0; i < available.Count(); ++i) {
    lines.push_back({Text(available[i]), false});
  }
  if (!stillShown() || !ShowCheckList(&list, 0, 0, plAnchorWidth, plUpward, lines, nullptr) ||
      !stillShown()) {
    return;
  }
  blank->StoreFormData();
  if (!stillShown()) {
    return;
  }
  for (const tCheckLine& line : lines) {
    if (line.ticked) {
      list.addItem(line.text);
    }
  }
  const std::string commaText = ListCommaText(list);
  notes ? SetNotesText(commaText) : SetServicesText(commaText);
}

void TfmCustomMTF5::DeleteSelectedName(QListWidget& list, bool notes) {
  tCustomMTF5* blank = EditableOrderBlank();
  // Storing the fields asks the host, who may release the blank meanwhile.
  const tObjectHold hold(*blank);
  blank->StoreFormData();
  if (!hold.Holds(blank) || FBlank != blank) {
    return;
  }
  const int row = list.currentRow();
  delete list.takeItem(row);
  list.setCurrentRow(std::min(row, list.count() - 1));
  const std::string commaText = ListCommaText(list);
  notes ? SetNotesText(commaText) : SetServicesText(commaText);
}

void TfmCustomMTF5::HandleCategoryKeys() {
  HandleControlEvents(*edCategType, {{}, {}, [this](QKeyEvent& event) {
                                       if (event.key() != Qt::Key_Space || EditableOrderBlank() == nullptr) {
                                         return false;
                                       }
                                       OpenCategoryList();
                                       return true;
                                     }});
}

void TfmCustomMTF5::OpenCategoryList() {
  const tStringList& categories = CategoryList();
  QStringList lines;
  for (int i = 0; i < categories.Count(); ++i) {
    lines << Text(categories[i]);
  }
  const int current = categories.IndexOf(Utf8(edCategType->text()));
  const int chosen = ShowPickList(edCategType, 0, 0, plAnchorWidth, 0, lines, current, nullptr);
  if (chosen >= 0) {
    edCategType->setText(lines[chosen]);
    edCategType->setModified(true);
  }
}

} // namespace pt
