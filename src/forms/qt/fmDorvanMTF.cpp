#include "forms/qt/fmDorvanMTF.h"

#include <QPushButton>

#include "forms/model/FormDesign.h"
#include "forms/qt/AdaptFonts.h"

namespace pt {

TfmDorvanMTF::TfmDorvanMTF(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner)
    : TfmPINCodeMTF(facade, blankClass, owner, DorvanFormDesign()) {}

void TfmDorvanMTF::LoadFromBlank() {
  TfmPINCodeMTF::LoadFromBlank();
  btnInfo->hide();
  AdaptFonts(*this, true);
}

} // namespace pt
