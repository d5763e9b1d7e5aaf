#pragma once

#include "forms/qt/fmPINCodeMTF.h"

namespace pt {

// The form registered for the external-card blank: the PIN-code form, shorter, with a
// one-line account panel and never an information button (DorvanFormDesign).
class TfmDorvanMTF : public TfmPINCodeMTF {
  Q_OBJECT

public:
  TfmDorvanMTF(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner);

  void LoadFromBlank() override;
};

} // namespace pt
