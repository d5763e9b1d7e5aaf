// The order form's data, forwarded to the form model's rules (the blank into the controls and
// back, the field states, the cost line, the window's place); the account panel is drawn here.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLineEdit>

#include "forms/qt/AddInfoPainter.h"
#include "forms/qt/ScreenMetrics.h"
#include "forms/model/WindowPlacement.h"
#include "forms/qt/fmCustomMTF5.h"
#include "order/CustomMTF5.h"
#include "order/HtmlRenderer.h"
#include "rtl/Codec.h"

namespace pt {

tCustomMTF5* TfmCustomMTF5::OrderBlank() const { return dynamic_cast<tCustomMTF5*>(FBlank); }

tCustomMTF5* TfmCustomMTF5::EditableOrderBlank() const {
  tCustomMTF5* blank = OrderBlank();
  return blank != nullptr && blank->IsEditable() ? blank : nullptr;
}

// ---- Into the controls and back: the model's rules ----------------------------------------

class TfmCustomMTF5::DataFormOfWidgets final : public tOrderDataForm {
public:
  explicit DataFormOfWidgets(TfmCustomMTF5& form) : form_(form) {}

  void PaintAddInfo(const std::string& text) override { form_.PaintAddInfo(text); }
  [[nodiscard]] std::string AddInfoText() const override { return form_.FAddInfoText; }
  void ClearModified() override { form_.ClearModified(); }
  void UpdateControlStates() override { form_.UpdateControlStates(); }

private:
  TfmCustomMTF5& form_;
};

tOrderFormData& TfmCustomMTF5::Data() {
  if (data_ == nullptr) {
    dataForm_ = std::make_unique<DataFormOfWidgets>(*this);
    data_ = std::make_unique<tOrderFormData>(View(), *dataForm_);
  }
  return *data_;
}

void TfmCustomMTF5::LoadFromBlank() {
  TfmCustomMTF::LoadFromBlank();
  tCustomMTF5* blank = OrderBlank();
  if (blank == nullptr) {
    ClearFields();
    return;
  }
  Data().Load(*blank);
}

void TfmCustomMTF5::ClearFields() { Data().Clear(); }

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
  if (tCustomMTF5* blank = EditableOrderBlank()) {
    Data().Store(*blank);
  }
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
  tOrderFormData::ShowMenuStates(MenuModel(), *blank);
  ShowMenuStates();
  if (tCustomMTF5* editable = EditableOrderBlank()) {
    ApplyFieldStates(*editable);
  }
}

void TfmCustomMTF5::ApplyFieldStates(tCustomMTF5& blank) {
  Data().ApplyFieldStates(blank);
  // Disabled with its page (a closed order), a phone list greys as every other field does,
  // whatever colour its numbers have.
  for (QLineEdit* phones : {edDestPhones, edLocPhones}) {
    QPalette palette = phones->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    phones->setPalette(palette);
  }
}

void TfmCustomMTF5::FocusField(int32_t kind) { Data().FocusField(kind, KeyboardLayoutOfWidgets(*this)); }

// ---- Cost line -----------------------------------------------------------------------------

void TfmCustomMTF5::UpdateCostInfo() {
  if (tCustomMTF5* blank = OrderBlank()) {
    Data().UpdateCostInfo(*blank);
  }
}

// ---- Account panel -------------------------------------------------------------------------

void TfmCustomMTF5::PaintAddInfo(const std::string& text) {
  FAddInfoText = Trim(text);
  const QImage picture = DrawAddInfo(AddInfoPage(text), imgAdditionalInfo->size(), HtmlRenderer(),
                                     WindowHandle(), imgAdditionalInfo->font());
  imgAdditionalInfo->setPixmap(QPixmap::fromImage(picture));
}

// ---- Commands and window -------------------------------------------------------------------

void TfmCustomMTF5::miPrintClick() { orderCommands_->Print(); }

void TfmCustomMTF5::PlaceWindow() {
  const auto rect = [](const QRect& r) { return tScreenRect{r.x(), r.y(), r.width(), r.height()}; };
  const QRect area = MainScreenArea();
  const std::optional<tScreenPoint> at = OrderFormPosition(rect(MainScreen().geometry), rect(area),
                                                           rect(geometry()), rect(frameGeometry()), !placed_);
  if (at) {
    placed_ = true;
    move(at->x, at->y);
  }
}

} // namespace pt
