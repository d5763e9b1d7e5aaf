#include "forms/qt/fmPINCodeMTF.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "forms/qt/AdaptFonts.h"
#include "forms/model/FormDesign.h"
#include "forms/qt/FormBuilder.h"
#include "frame/ObjectHold.h"
#include "order/OrderFieldStates.h"
#include "order/PINCodeMTF.h"
#include "rtl/Codec.h"

namespace pt {

TfmPINCodeMTF::TfmPINCodeMTF(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner)
    : TfmPINCodeMTF(facade, blankClass, owner, PINCodeFormDesign()) {}

TfmPINCodeMTF::TfmPINCodeMTF(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner,
                             const tFormDesign& design)
    : TfmCustomMTF5(facade, blankClass, owner, design) {
  Built().Bind(Label8, "Label8");
  Built().Bind(edPIN, "edPIN");
  Built().Bind(btnInfo, "btnInfo");
  connect(btnInfo, &QPushButton::clicked, this, [this] { btnInfoClick(); });
}

void TfmPINCodeMTF::FormCreate() {
  TfmCustomMTF5::FormCreate();
  RegisterExitProc(edPIN, &TfmPINCodeMTF::edPINExit);
  AdaptFonts(*this, true);
}

tPINCodeMTF* TfmPINCodeMTF::PINBlank() const { return dynamic_cast<tPINCodeMTF*>(FBlank); }

void TfmPINCodeMTF::LoadFromBlank() {
  TfmCustomMTF5::LoadFromBlank();
  tPINCodeMTF* blank = PINBlank();
  if (blank == nullptr) {
    return;
  }
  // A saved blank shown for reading has no host handle: nothing to authorise.
  btnInfo->setVisible(blank->Handle() != 0);
  edPIN->setText(QString::fromStdString(blank->GetPIN()));
  ClearModified();
}

void TfmPINCodeMTF::ClearFields() {
  edPIN->clear();
  TfmCustomMTF5::ClearFields();
}

void TfmPINCodeMTF::StoreToBlank() {
  TfmCustomMTF5::StoreToBlank();
  if (tPINCodeMTF* blank = PINBlank(); blank != nullptr && blank->IsEditable()) {
    blank->StorePIN(edPIN->text().toStdString());
  }
}

void TfmPINCodeMTF::UpdateControlStates() {
  TfmCustomMTF5::UpdateControlStates();
  if (tPINCodeMTF* blank = PINBlank()) {
    edPIN->setEnabled(CanEditPIN(*blank));
  }
}

void TfmPINCodeMTF::edPINExit(QWidget* /*sender*/, tExitReason /*reason*/, QWidget*& next) {
  if (!edPIN->isModified()) {
    return;
  }
  edPIN->setModified(false);
  if (tPINCodeMTF* blank = PINBlank(); blank != nullptr && blank->IsEditable()) {
    blank->SetPIN(Trim(edPIN->text().toStdString()));
    // A new account drops the choices of the old one, valid or not.
    blank->SetServices({});
    blank->SetServNotes({});
  }
  // With a new account the operator goes on to the called party's code when it is missing.
  if (edDestCode->text().trimmed().isEmpty() && edDestCode->isEnabled()) {
    next = edDestCode;
  }
}

void TfmPINCodeMTF::btnInfoClick() {
  tPINCodeMTF* blank = PINBlank();
  if (blank == nullptr) {
    return;
  }
  // Storing the fields and authorising ask the host, who may release the blank meanwhile:
  // it is freed once this is done with it.
  const tObjectHold hold(*blank);
  blank->StoreFormData();
  if (!hold.Holds(blank)) {
    return;
  }
  if (blank->GetAuthState() != 0 || blank->UpdateAuthorization(false)) {
    blank->SetInfoText(blank->BuildInfoText());
  } else {
    blank->SetInfoText(blank->LastError());
    blank->ShowMessage(blank->GetInfoText());
  }
}

void TfmPINCodeMTF::FormShow() {
  TfmCustomMTF5::FormShow();
  tPINCodeMTF* blank = PINBlank();
  if (blank != nullptr && tsMainFields->isEnabled() && edPIN->isEnabled() &&
      (blank->GetPIN().empty() || blank->ShowCount() < 2)) {
    edPIN->setFocus(Qt::OtherFocusReason);
  }
}

} // namespace pt
