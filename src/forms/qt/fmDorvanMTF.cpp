#include "forms/qt/fmDorvanMTF.h"

#include <QFrame>
#include <QPushButton>
#include <algorithm>

#include "forms/qt/AdaptFonts.h"

namespace pt {

namespace {

constexpr int kAddInfoHeight = 24;
// The page control never shows its own tabs here (the tab strip below the pages switches
// them), so it has no tab row whose height the window would have to give back.
constexpr int kPageTabHeight = 0;

} // namespace

TfmDorvanMTF::TfmDorvanMTF(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner)
    : TfmPINCodeMTF(facade, blankClass, owner) {
  resize(457, 485);
  StackCallingParty(28, kAddInfoHeight);
  btnInfo->hide();
}

void TfmDorvanMTF::FormCreate() {
  // The panel's room is given back before anything else is laid out.
  resize(width(), height() - (DesignRect(*pnlAddInfo).height() + kPageTabHeight + 1));
  // Our panels' borders take a few pixels more than the design's: the window keeps the room
  // every panel's design height needs.
  resize(width(), std::max(height(), minimumSizeHint().height()));
  TfmPINCodeMTF::FormCreate();
}

void TfmDorvanMTF::LoadFromBlank() {
  TfmPINCodeMTF::LoadFromBlank();
  btnInfo->hide();
  AdaptFonts(*this, true);
}

} // namespace pt
