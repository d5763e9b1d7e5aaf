// The order form's controls, made from its description, and the additions to the menu.
#include "forms/qt/fmCustomMTF5.h"

#include <QAction>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabBar>

#include "forms/model/FormDesign.h"
#include "forms/qt/FormBuilder.h"

namespace pt {

TfmCustomMTF5::TfmCustomMTF5(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner)
    : TfmCustomMTF5(facade, blankClass, owner, OrderFormDesign()) {}

// Descendants enter here with a design of their own. The base constructor has by now made the
// design's controls, bound the frame's and built BlankMenu, which the body relies on.
TfmCustomMTF5::TfmCustomMTF5(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner,
                             const tFormDesign& design)
    : TfmCustomMTF(facade, blankClass, owner, design) {
  // This class's own private BindControls; the base's, of the same name, has already run.
  BindControls();
  BlankMenu->addSeparator()->setObjectName(QStringLiteral("N30"));
  miPrint = BlankMenu->addAction(QString::fromUtf8("Печать"));
  miPrint->setObjectName(QStringLiteral("miPrint"));
  connect(miPrint, &QAction::triggered, this, [this] { miPrintClick(); });
  // The base connected this signal to pcPages earlier, and Qt calls slots in connection order:
  // going from tab 2 to tab 0 first brings up page 0, then refreshes its states. Selecting the tab
  // that is already current emits nothing, so no refresh comes from here.
  connect(tbsPages, &QTabBar::currentChanged, this, [this](int index) {
    if (index == 0) {
      UpdateControlStates();
    }
  });
}

// Runs for descendants' designs too, so a design passed to the protected constructor has to use
// these same names for its controls.
void TfmCustomMTF5::BindControls() {
  const tQtFormBuilder& built = Built();
  built.Bind(Label11, "Label11");
  built.Bind(edCategType, "edCategType");
  built.Bind(pnlCalledParty, "pnlCalledParty");
  built.Bind(Label3, "Label3");
  built.Bind(Label4, "Label4");
  built.Bind(edDestPlace, "edDestPlace");
  built.Bind(edDestCode, "edDestCode");
  built.Bind(Label5, "Label5");
  built.Bind(edDestPhones, "edDestPhones");
  built.Bind(Label6, "Label6");
  built.Bind(edDestName, "edDestName");
  built.Bind(Label15, "Label15");
  built.Bind(edDestAddress, "edDestAddress");
  built.Bind(pnlCallingParty, "pnlCallingParty");
  built.Bind(lblCallingParty, "lblCallingParty");
  built.Bind(pnlAuthorizeData, "pnlAuthorizeData");
  built.Bind(pnlLocData, "pnlLocData");
  built.Bind(Label1, "Label1");
  built.Bind(edLocPhones, "edLocPhones");
  built.Bind(Label9, "Label9");
  built.Bind(edLocName, "edLocName");
  built.Bind(pnlAddInfo, "pnlAddInfo");
  built.Bind(imgAdditionalInfo, "imgAdditionalInfo");
  built.Bind(pnlServices, "pnlServices");
  built.Bind(Label10, "Label10");
  built.Bind(Label12, "Label12");
  built.Bind(meOrderDate, "meOrderDate");
  built.Bind(Label13, "Label13");
  built.Bind(meOrderTime, "meOrderTime");
  built.Bind(Label14, "Label14");
  built.Bind(meZakDur, "meZakDur");
  built.Bind(gbSLNotes, "gbSLNotes");
  built.Bind(lbxSLNotes, "lbxSLNotes");
  built.Bind(gbServices, "gbServices");
  built.Bind(lbxServices, "lbxServices");
  built.Bind(lblOrderPayment, "lblOrderPayment");
  built.Bind(lblMaxDuration, "lblMaxDuration");
  built.Bind(pnlPayment, "pnlPayment");
  built.Bind(Label16, "Label16");
  built.Bind(lblTalkInfo, "lblTalkInfo");
  built.Bind(lblTalkDate, "lblTalkDate");
  built.Bind(Label2, "Label2");
  built.Bind(edFullSumm, "edFullSumm");
  built.Bind(pnlAddFields, "pnlAddFields");
  built.Bind(gbNotes, "gbNotes");
  built.Bind(mmNotes, "mmNotes");
}

void TfmCustomMTF5::FormCreate() {
  // The base step comes first: it creates the view blank, empties the controls, places them and
  // cuts the window's shape. Field editing is registered only after that, on controls already
  // cleared and placed.
  TfmCustomMTF::FormCreate();
  RegisterFieldEditing();
}

} // namespace pt
