// The order form's data: the blank copied into the controls and back, the field states, the
// cost line and the account panel.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "forms/qt/AddInfoPainter.h"
#include "forms/qt/FieldText.h"
#include "forms/qt/FormLook.h"
#include "forms/qt/MessageDlgTimed.h"
#include "forms/qt/fmQueryDuplicateAction.h"
#include "frame/ObjectHold.h"
#include "forms/model/OrderFieldTexts.h"
#include "forms/qt/ScreenMetrics.h"
#include "forms/qt/fmCustomMTF5.h"
#include "order/CategoryList.h"
#include "order/CommaList.h"
#include "order/CustomMTF5.h"
#include "order/HtmlRenderer.h"
#include "order/OrderCostLine.h"
#include "order/OrderDisplayState.h"
#include "order/OrderFieldStates.h"
#include "rtl/Codec.h"
#include "rtl/StringList.h"

namespace pt {

namespace {

const QColor kGreyText(128, 128, 128);

constexpr const char* kArchiveAfterDuplicate =
    "После дублирования текущий\r\n бланк будет архивирован! \r\n        Продолжить?";
// The question after money was taken waits long for an answer before it says No.
constexpr int kArchiveQuestionSeconds = 10000;
const QColor kSumTaken(Qt::red);
const QColor kSumRunning(0, 128, 0);

// A phone list closed to changes shows its numbers in grey.
void SetPhonesReadOnly(QLineEdit& edit, bool readOnly) {
  edit.setReadOnly(readOnly);
  SetTextColour(edit, readOnly ? kGreyText : QColor(Qt::black));
  // Disabled with its page (a closed order), the field greys as every other field does.
  QPalette palette = edit.palette();
  palette.setColor(QPalette::Disabled, QPalette::Text,
                   QApplication::palette().color(QPalette::Disabled, QPalette::Text));
  edit.setPalette(palette);
}

bool ShownAndLargerThan2x2(const QWidget& label) {
  return !label.isHidden() && label.width() > 2 && label.height() > 2;
}

} // namespace

tCustomMTF5* TfmCustomMTF5::OrderBlank() const { return dynamic_cast<tCustomMTF5*>(FBlank); }

tCustomMTF5* TfmCustomMTF5::EditableOrderBlank() const {
  tCustomMTF5* blank = OrderBlank();
  return blank != nullptr && blank->IsEditable() ? blank : nullptr;
}

// ---- Into the controls -------------------------------------------------------------------

void TfmCustomMTF5::LoadFromBlank() {
  TfmCustomMTF::LoadFromBlank();
  tCustomMTF5* blank = OrderBlank();
  if (blank == nullptr) {
    ClearFields();
    return;
  }
  lblNOrder->setText(QString::number(blank->GetOrderNo()));
  edCategType->setText(Text(CategoryList().Count() > blank->GetCategory() && blank->GetCategory() >= 0
                                ? CategoryList()[blank->GetCategory()]
                                : std::string()));
  edDestPlace->setText(Text(blank->GetDestPlace()));
  edDestCode->setText(Text(blank->GetDestCode()));
  edDestPhones->setText(Text(Trim(blank->GetDestPhones())));
  edDestName->setText(Text(blank->GetDestName()));
  edDestAddress->setText(Text(blank->GetDestAddress()));
  const std::string zone = blank->GetInputZone() < 0 ? std::string("???") : blank->GetInputZoneName();
  lblCallingParty->setText(Text("--Вызывающая сторона----" + zone + std::string(60, '-')));
  edLocName->setText(Text(blank->GetLocName()));
  edLocPhones->setText(Text(blank->GetLocPhones()));
  meOrderDate->setText(Text(FormatDateTime("DD.MM.YYYY", blank->GetProcTime())));
  meOrderTime->setText(Text(FormatDateTime("HH:NN", blank->GetProcTime())));
  meZakDur->setText(Text(DurationText(blank->GetOrderDuration())));
  LoadLists(*blank);
  mmNotes->setPlainText(MemoLines(blank->GetMessage()));
  PaintAddInfo(blank->GetInfoText());
  const tTalkLine talk = TalkLineOf(*blank);
  lblTalkInfo->setText(Text(talk.info));
  lblTalkDate->setText(Text(talk.date));
  UpdateCostInfo();
  ClearModified();
}

void TfmCustomMTF5::LoadLists(tCustomMTF5& blank) {
  const std::pair<QListWidget*, std::string> lists[] = {{lbxSLNotes, blank.GetServNotes()},
                                                        {lbxServices, blank.GetServices()}};
  for (const auto& [list, commaText] : lists) {
    const int selected = list->currentRow();
    list->clear();
    for (const std::string& item : CommaItems(commaText)) {
      auto* entry = new QListWidgetItem(Text(item), list);
      entry->setSizeHint(QSize(0, 16));
    }
    // The selection survives a reload only where the operator is working.
    if (list->hasFocus() && list->count() > 0) {
      list->setCurrentRow(std::clamp(selected, 0, list->count() - 1));
    } else {
      list->setCurrentRow(-1);
    }
  }
}

void TfmCustomMTF5::ClearFields() {
  for (QLineEdit* edit : {edCategType, edDestPlace, edDestCode, edDestPhones, edDestName, edDestAddress,
                          edLocPhones, edLocName}) {
    edit->clear();
  }
  meOrderDate->setText(Text(FormatDateTime("DD.MM.YYYY", Now())));
  meOrderTime->setText(Text(FormatDateTime("HH:NN", Now())));
  meZakDur->setText(Text(DurationText(-1)));
  PaintAddInfo({});
  lbxSLNotes->clear();
  lbxServices->clear();
  lblTalkInfo->clear();
  lblTalkDate->clear();
  mmNotes->clear();
  edFullSumm->clear();
  ClearModified();
  UpdateControlStates();
}

void TfmCustomMTF5::ClearModified() {
  for (QLineEdit* edit : findChildren<QLineEdit*>()) {
    edit->setModified(false);
  }
  mmNotes->document()->setModified(false);
}

// ---- Back into the blank -----------------------------------------------------------------

void TfmCustomMTF5::StoreToBlank() {
  TfmCustomMTF::StoreToBlank();
  // A closed blank keeps what was saved, whatever the controls still hold.
  tCustomMTF5* blank = EditableOrderBlank();
  if (blank == nullptr) {
    return;
  }
  tOrderFormFields fields;
  const int category = CategoryList().IndexOf(Utf8(edCategType->text()));
  if (category >= 0) {
    fields.category = category;
  }
  fields.destPlace = Utf8(edDestPlace->text());
  fields.destCode = Utf8(edDestCode->text());
  fields.destPhones = Trim(Utf8(edDestPhones->text()));
  fields.destName = Utf8(edDestName->text());
  fields.destAddress = Utf8(edDestAddress->text());
  fields.locPhones = Utf8(edLocPhones->text());
  fields.locName = Utf8(edLocName->text());
  fields.orderDuration = StorableOrderDuration(*blank, ParseDuration(Utf8(meZakDur->displayText())));
  const TDateTime now = Now();
  fields.procTime = ParseOrderDate(Utf8(meOrderDate->displayText())).value_or(DateOf(now)) +
                    ParseOrderTime(Utf8(meOrderTime->displayText())).value_or(TimeOf(now));
  fields.infoText = FAddInfoText;
  fields.servNotes = ListCommaText(*lbxSLNotes);
  fields.services = ListCommaText(*lbxServices);
  fields.message = MemoText(*mmNotes);
  blank->StoreFormFields(fields);
}

void TfmCustomMTF5::SetServicesText(const std::string& commaText) {
  if (tCustomMTF5* blank = EditableOrderBlank()) {
    blank->SetServices(commaText);
    blank->RefreshForm();
  }
}

void TfmCustomMTF5::SetNotesText(const std::string& commaText) {
  if (tCustomMTF5* blank = EditableOrderBlank()) {
    blank->SetServNotes(commaText);
    blank->RefreshForm();
  }
}

// ---- Field states --------------------------------------------------------------------------

void TfmCustomMTF5::UpdateControlStates() {
  TfmCustomMTF::UpdateControlStates();
  tCustomMTF5* blank = OrderBlank();
  if (blank == nullptr) {
    return;
  }
  const bool printable = blank->GetCurOper() >= 0;
  miPrint->setEnabled(printable);
  miPrint->setVisible(printable);
  if (tCustomMTF5* editable = EditableOrderBlank()) {
    ApplyFieldStates(*editable);
  }
}

void TfmCustomMTF5::ApplyFieldStates(tCustomMTF5& blank) {
  const tOrderFieldStates states = OrderFieldStatesOf(blank);
  edCategType->setEnabled(states.categoryEnabled);
  edDestPlace->setEnabled(states.destPlaceEnabled);
  edDestCode->setEnabled(states.destPlaceEnabled);
  SetPhonesReadOnly(*edDestPhones, states.destPhonesReadOnly);
  for (QLineEdit* edit : {edDestName, edDestAddress, edLocName}) {
    edit->setEnabled(true);
  }
  SetPhonesReadOnly(*edLocPhones, states.locPhonesReadOnly);
  meOrderDate->setEnabled(states.orderTimeEnabled);
  meOrderTime->setEnabled(states.orderTimeEnabled);
  meZakDur->setEnabled(states.orderDurationEnabled);
  lbxSLNotes->setEnabled(states.listsEnabled);
  lbxServices->setEnabled(states.listsEnabled);
}

void TfmCustomMTF5::FocusField(int32_t kind) {
  const auto focusable = [this](const QWidget* control) {
    return control->isVisibleTo(this) && control->isEnabled();
  };
  QWidget* target = nullptr;
  if (kind == 1) {
    target = edLocPhones;
  } else if (kind == 2) {
    target = edDestPhones;
  } else if (kind == 3) {
    // The next tab stop takes the focus when the duration cannot.
    target = meZakDur;
    for (QWidget* w = meZakDur->nextInFocusChain(); w != meZakDur && !focusable(target);
         w = w->nextInFocusChain()) {
      if ((w->focusPolicy() & Qt::TabFocus) != 0) {
        target = w;
      }
    }
  }
  if (target != nullptr && focusable(target)) {
    target->setFocus(Qt::OtherFocusReason);
  }
}

// ---- Cost line -----------------------------------------------------------------------------

void TfmCustomMTF5::UpdateCostInfo() {
  tCustomMTF5* blank = OrderBlank();
  if (blank == nullptr) {
    return;
  }
  const tTalkLine talk = TalkLineOf(*blank);
  lblTalkInfo->setText(Text(talk.info));
  lblTalkDate->setText(Text(talk.date));
  const tCostLine line =
      CostLineOf(*blank, ShownAndLargerThan2x2(*lblOrderPayment), ShownAndLargerThan2x2(*lblMaxDuration));
  edFullSumm->setText(Text(line.sum));
  edFullSumm->setReadOnly(true);
  if (line.sumColour == tSumColour::Red) {
    SetTextColour(*edFullSumm, kSumTaken);
  } else if (line.sumColour == tSumColour::Green) {
    SetTextColour(*edFullSumm, kSumRunning);
  }
  lblOrderPayment->setText(Text(line.orderCost));
  const QPalette costLine = lblOrderPayment->palette();
  Paint(*lblMaxDuration, line.maxDurationAlarm ? QColor(Qt::red) : costLine.color(QPalette::Window));
  SetTextColour(*lblMaxDuration,
                line.maxDurationAlarm ? QColor(Qt::white) : costLine.color(QPalette::WindowText));
  lblMaxDuration->setText(Text(line.maxDuration));
}

// ---- Account panel -------------------------------------------------------------------------

void TfmCustomMTF5::PaintAddInfo(const std::string& text) {
  FAddInfoText = Trim(text);
  const QImage picture = DrawAddInfo(AddInfoPage(text), imgAdditionalInfo->size(), HtmlRenderer(),
                                     WindowHandle(), imgAdditionalInfo->font());
  imgAdditionalInfo->setPixmap(QPixmap::fromImage(picture));
}

// ---- Commands and window -------------------------------------------------------------------

void TfmCustomMTF5::DuplicateBlank() {
  tCustomMTF5* blank = OrderBlank();
  if (blank == nullptr || blank->ReadOnly()) {
    return;
  }
  // The host may take the blank away, and put another in its place, while the fields are
  // stored or the operator is asked: held by its identity, it is checked again afterwards.
  const tObjectHold hold(*blank);
  const auto stillShown = [&] { return hold.Holds(blank) && FBlank == blank; };
  StoreToBlank();
  if (!stillShown()) {
    return;
  }
  blank->SetLastError({});
  if (!blank->CanDuplicate()) {
    blank->ShowLastError();
    return;
  }
  const int action = ChooseDuplicateAction(*blank);
  if (action >= 0 && stillShown()) {
    blank->Duplicate(action);
  }
}

int TfmCustomMTF5::ChooseDuplicateAction(tCustomMTF5& blank) {
  constexpr int kArchive = 1;
  if (DuplicateArchivesCurrent(blank)) {
    const int answer = MessageDlgTimed(QString::fromUtf8(kArchiveAfterDuplicate), TMsgDlgType::mtWarning,
                                       Buttons({mbYes, mbNo}), mrNo, kArchiveQuestionSeconds);
    return answer == mrYes ? kArchive : -1;
  }
  return QueryDuplicateAction();
}

void TfmCustomMTF5::miPrintClick() {
  tCustomMTF5* blank = OrderBlank();
  if (blank == nullptr) {
    return;
  }
  // Storing the fields asks the host, who may release the blank meanwhile.
  const tObjectHold hold(*blank);
  if (blank->Handle() != 0) {
    StoreToBlank();
  }
  if (hold.Holds(blank)) {
    blank->Print();
  }
}

void TfmCustomMTF5::PlaceWindow() {
  const tScreenMetrics screen = MainScreen();
  if (screen.geometry.isEmpty()) {
    return;
  }
  // The design's place only the first time; afterwards the form stays where the host or the
  // operator put it, through refusals and duplicates, as long as it lies wholly on the screen.
  if (!placed_) {
    placed_ = true;
    const QRect area = screen.geometry;
    move(area.left() + area.width() * 2 / 5 - width() / 2, area.top() + (area.height() - height()) / 2);
  }
  const QRect frame = frameGeometry();
  move(pos() + MovedInside(frame, MainScreenArea()).topLeft() - frame.topLeft());
}

} // namespace pt
