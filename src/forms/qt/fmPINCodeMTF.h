#pragma once

#include "forms/qt/fmCustomMTF5.h"

class QPushButton;

namespace pt {

class tPINCodeMTF;

// The form of PIN-code order blanks: the calling party names the paying account by a PIN
// entered above its numbers, and an information button shows the account. No category.
class TfmPINCodeMTF : public TfmCustomMTF5 {
  Q_OBJECT

public:
  TfmPINCodeMTF(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner);

  void FormCreate() override;
  void LoadFromBlank() override;
  void ClearFields() override;
  void StoreToBlank() override;
  void UpdateControlStates() override;

  // Leaving the PIN field: a new PIN drops the old account's services and notes, and an
  // empty code of the called party takes the focus next (`next`, left as it is otherwise).
  void edPINExit(QWidget* sender, tExitReason reason, QWidget*& next);
  void btnInfoClick();

protected:
  TfmPINCodeMTF(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner, const tFormDesign& design);

  [[nodiscard]] tPINCodeMTF* PINBlank() const;
  void FormShow() override;

  QLabel* Label8 = nullptr;
  QLineEdit* edPIN = nullptr;
  QPushButton* btnInfo = nullptr;
};

} // namespace pt
