#pragma once

#include <cstdint>
#include <string>

#include "forms/model/OrderFormData.h"
#include "forms/model/OrderFormEditing.h"
#include "forms/qt/fmCustomMTF.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace pt {

class tCustomMTF5;
class tProtectedPhoneEdit;

// The form of every long-distance order blank: called party, calling party with the account
// panel, ordered date, time and duration, service notes and services, talk and sum line, and
// the free-text notes. It copies the blank into its controls and back, opens and closes the
// fields as the blank's situation says, and shows the cost and maximum-duration line.
//
// Its controls are made from the form's description (OrderFormDesign), descendants' from
// theirs.
class TfmCustomMTF5 : public TfmCustomMTF {
  Q_OBJECT

public:
  TfmCustomMTF5(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner);

  void FormCreate() override;

  // ---- Virtual operations added --------------------------------------------------------
  virtual void SetServicesText(const std::string& commaText);
  virtual void SetNotesText(const std::string& commaText);
  void UpdateCostInfo() override;

  // ---- Overridden ---------------------------------------------------------------------
  void LoadFromBlank() override;
  void FocusField(int32_t kind) override;
  void ClearFields() override;
  void StoreToBlank() override;
  void UpdateControlStates() override;

  // Draws the account information panel from a plain or template text (UTF-8).
  void PaintAddInfo(const std::string& text) override;
  // Clears the modified flag of every edit of the form.
  void ClearModified();
  // ---- Exit procedures of the phone lists (the other fields' are the model's) -------------
  void edDestPhonesExit(QWidget* sender, tExitReason reason, QWidget*& next);
  void edLocPhonesExit(QWidget* sender, tExitReason reason, QWidget*& next);

protected:
  TfmCustomMTF5(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner, const tFormDesign& design);

  // The shown blank as an order blank; null without one (or for a blank of another kind).
  [[nodiscard]] tCustomMTF5* OrderBlank() const;
  // The shown order blank unless it is the read-only view or closed: its fields follow the
  // state rules.
  [[nodiscard]] tCustomMTF5* EditableOrderBlank() const;

  void PlaceWindow() override;
  void FormShow() override;

  void miPrintClick();

  // Controls; the names are those of the form's layout.
  QLabel* Label11 = nullptr;
  QLineEdit* edCategType = nullptr;
  QWidget* pnlCalledParty = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* edDestPlace = nullptr;
  QLineEdit* edDestCode = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* edDestPhones = nullptr;
  QLabel* Label6 = nullptr;
  QLineEdit* edDestName = nullptr;
  QLabel* Label15 = nullptr;
  QLineEdit* edDestAddress = nullptr;
  QWidget* pnlCallingParty = nullptr;
  QLabel* lblCallingParty = nullptr;
  QWidget* pnlAuthorizeData = nullptr;
  QWidget* pnlLocData = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* edLocPhones = nullptr;
  QLabel* Label9 = nullptr;
  QLineEdit* edLocName = nullptr;
  QFrame* pnlAddInfo = nullptr;
  QLabel* imgAdditionalInfo = nullptr;
  QWidget* pnlServices = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label12 = nullptr;
  QLineEdit* meOrderDate = nullptr;
  QLabel* Label13 = nullptr;
  QLineEdit* meOrderTime = nullptr;
  QLabel* Label14 = nullptr;
  QLineEdit* meZakDur = nullptr;
  QGroupBox* gbSLNotes = nullptr;
  QListWidget* lbxSLNotes = nullptr;
  QGroupBox* gbServices = nullptr;
  QListWidget* lbxServices = nullptr;
  QLabel* lblOrderPayment = nullptr;
  QLabel* lblMaxDuration = nullptr;
  QWidget* pnlPayment = nullptr;
  QLabel* Label16 = nullptr;
  QLabel* lblTalkInfo = nullptr;
  QLabel* lblTalkDate = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* edFullSumm = nullptr;
  QWidget* pnlAddFields = nullptr;
  QGroupBox* gbNotes = nullptr;
  QPlainTextEdit* mmNotes = nullptr;
  QAction* miPrint = nullptr;

  std::string FAddInfoText;
  bool placed_ = false; // the design's place given once

private:
  void BindControls();
  void ApplyFieldStates(tCustomMTF5& blank);
  // Editing (fmCustomMTF5Edit.cpp).
  void RegisterFieldEditing();
  void LeavePhoneList(tProtectedPhoneEdit& phones, bool dest);

  tProtectedPhoneEdit* destPhonesEdit_ = nullptr;
  tProtectedPhoneEdit* locPhonesEdit_ = nullptr;
  class EditingFormOfWidgets;
  std::unique_ptr<tOrderEditingForm> editingForm_;
  std::unique_ptr<tOrderFormEditing> editing_;
  class DataFormOfWidgets;
  std::unique_ptr<tOrderDataForm> dataForm_;
  std::unique_ptr<tOrderFormData> data_;
  tOrderCommands* orderCommands_ = nullptr; // the form's commands, owned by the base form
  [[nodiscard]] tOrderFormData& Data();
};

} // namespace pt
