// The order form's layout: panels stacked as the design aligns them, the controls of each
// panel at their design positions.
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
#include <QVBoxLayout>

#include "forms/qt/FormLook.h"

namespace pt {

namespace {

// Design width of the panels' content on the main page.
constexpr int kPanelWidth = 441;
// Where the fields start, right of their captions.
constexpr int kFieldLeft = 83;
constexpr int kFieldHeight = 20;

const QColor kReadOnlyText(128, 128, 128);
const QColor kCostLineBackground(255, 255, 176);

// The field shows its text in upper case however it got there (typed, pasted, taken from a
// look-up, loaded from the blank); what the operator types or pastes is also stored so.
// Texts the form loads stay as the blank holds them, so that showing and storing a blank
// changes nothing.
void ShowInUpperCase(QLineEdit& edit) {
  QFont font = edit.font();
  font.setCapitalization(QFont::AllUppercase);
  edit.setFont(font);
  QObject::connect(&edit, &QLineEdit::textEdited, &edit, [&edit](const QString& typed) {
    const QString upper = typed.toUpper();
    if (upper == typed) {
      return;
    }
    const int cursor = edit.cursorPosition();
    edit.setText(upper);
    edit.setCursorPosition(cursor);
    edit.setModified(true);
  });
}

// A masked field: bold, no border, white; the mask's literals stay in the text, a missing
// digit is a blank, and entering it does not select the whole text.
QLineEdit* NewMaskedField(QWidget* parent, const char* name, const char* mask) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setFrame(false);
  edit->setFont(PixelFont("MS Sans Serif", 16, true));
  edit->setInputMask(QString::fromUtf8(mask));
  return edit;
}

// The grey bold lines that head the called party, the services and the payment.
QLabel* NewRuler(QWidget* parent, const char* name, const char* text) {
  auto* label = Named(new QLabel(QString::fromUtf8(text), parent), name);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  SetTextColour(*label, kReadOnlyText);
  return label;
}

// A group box as the design draws one: an etched frame with its caption set into the top
// line.
void FrameGroupBox(QGroupBox& box) {
  box.setStyleSheet(
      QStringLiteral("QGroupBox { border: 1px solid rgb(160,160,160); margin-top: 7px; }"
                     "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
}

QListWidget* NewList(QGroupBox* box, const char* name) {
  FrameGroupBox(*box);
  auto* list = Named(new QListWidget(box), name);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setFrameStyle(QFrame::NoFrame);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(2, 9, 2, 2);
  layout->addWidget(list);
  return list;
}

QWidget* NewPanel(QWidget* parent, const char* name) { return Named(new QWidget(parent), name); }

// Longer than any panel is wide: the label cuts it at its right edge.
constexpr const char* kDashes =
    "-----------------------------------------------------------------------------"
    "-----------------------------------------------------------------------------";

} // namespace

TfmCustomMTF5::TfmCustomMTF5(BlankForm& facade, const tBlankClass& blankClass, QWidget* owner)
    : TfmCustomMTF(facade, blankClass, owner) {
  resize(465, 521);
  pnlHeader->setFixedHeight(41);
  BuildHeaderField();
  auto* main = new QVBoxLayout(tsMainFields);
  main->setContentsMargins(0, 0, 0, 0);
  main->setSpacing(0);
  BuildCalledParty();
  BuildCallingParty();
  BuildServices();
  BuildPayment();
  main->addWidget(pnlCalledParty);
  main->addWidget(pnlCallingParty, 1);
  main->addWidget(pnlServices);
  main->addWidget(pnlPayment);
  BuildAddFields();
  BuildTabOrder();
  BlankMenu->addSeparator()->setObjectName(QStringLiteral("N30"));
  miPrint = Named(BlankMenu->addAction(QString::fromUtf8("Печать")), "miPrint");
  connect(miPrint, &QAction::triggered, this, [this] { miPrintClick(); });
  connect(tbsPages, &QTabBar::currentChanged, this, [this](int index) {
    if (index == 0) {
      UpdateControlStates();
    }
  });
}

void TfmCustomMTF5::Place(QWidget& control, int left, int top, int width, int height) {
  placement_.Place(control, QRect(left, top, width, height));
}

QLineEdit* TfmCustomMTF5::NewField(QWidget* parent, const char* name, LetterCase letters) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setFrame(false);
  edit->setFont(PixelFont("MS Sans Serif", 16, true));
  if (letters == LetterCase::Upper) {
    ShowInUpperCase(*edit);
  }
  return edit;
}

void TfmCustomMTF5::BuildHeaderField() {
  pnlHdrFreeSpace->setFixedWidth(179);
  pnlHdrFreeSpace->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The category shows the list's own names.
  edCategType = NewField(pnlHdrFreeSpace, "edCategType", LetterCase::AsGiven);
  edCategType->setReadOnly(true);
  edCategType->setFocusPolicy(Qt::ClickFocus);
  Label11 =
      AddCaptionedField("Label11", "&Катег.", *edCategType, QRect(4, 12, 42, 16), QRect(48, 9, 124, 20));
}

QLabel* TfmCustomMTF5::AddCaptionedField(const char* labelName, const char* caption, QLineEdit& field,
                                         const QRect& labelRect, const QRect& fieldRect) {
  auto* label = Named(new QLabel(QString::fromUtf8(caption), field.parentWidget()), labelName);
  label->setBuddy(&field);
  placement_.Place(*label, labelRect);
  placement_.Place(field, fieldRect);
  return label;
}

QLabel* TfmCustomMTF5::AddPartyRow(const char* labelName, const char* caption, QLineEdit& field, int top,
                                   int fieldWidth) {
  return AddCaptionedField(labelName, caption, field, QRect(4, top + 3, 78, 16),
                           QRect(kFieldLeft, top, fieldWidth, kFieldHeight));
}

void TfmCustomMTF5::BuildCalledParty() {
  pnlCalledParty = NewPanel(tsMainFields, "pnlCalledParty");
  pnlCalledParty->setFixedHeight(115);
  Label3 = NewRuler(pnlCalledParty, "Label3",
                    "--Вызываемая сторона---------------------------------------------------------------");
  Place(*Label3, 0, 0, kPanelWidth, 16);
  edDestPlace = NewField(pnlCalledParty, "edDestPlace");
  edDestCode = NewField(pnlCalledParty, "edDestCode");
  edDestPhones = NewField(pnlCalledParty, "edDestPhones");
  edDestName = NewField(pnlCalledParty, "edDestName");
  edDestAddress = NewField(pnlCalledParty, "edDestAddress");
  Label4 = AddPartyRow("Label4", "&1.Нас.пункт", *edDestPlace, 18, 250);
  Place(*edDestCode, 338, 18, 98, kFieldHeight);
  Label5 = AddPartyRow("Label5", "&2.Телефон", *edDestPhones, 42);
  Label6 = AddPartyRow("Label6", "Фамилия", *edDestName, 66, 300);
  Label15 = AddPartyRow("Label15", "&Адрес", *edDestAddress, 90);
}

void TfmCustomMTF5::BuildCallingParty() {
  pnlCallingParty = NewPanel(tsMainFields, "pnlCallingParty");
  lblCallingParty = NewRuler(pnlCallingParty, "lblCallingParty", "");
  pnlAuthorizeData = NewPanel(pnlCallingParty, "pnlAuthorizeData");
  pnlLocData = NewPanel(pnlCallingParty, "pnlLocData");
  edLocPhones = NewField(pnlLocData, "edLocPhones");
  edLocName = NewField(pnlLocData, "edLocName");
  Label1 = AddPartyRow("Label1", "&4.Соед.по №", *edLocPhones, 2);
  Label9 = AddPartyRow("Label9", "Фамилия", *edLocName, 26);
  pnlAddInfo = Named(new QFrame(pnlCallingParty), "pnlAddInfo");
  pnlAddInfo->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  imgAdditionalInfo = Named(new QLabel(pnlAddInfo), "imgAdditionalInfo");
  imgAdditionalInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  StackCallingParty(35, 60);
}

void TfmCustomMTF5::StackCallingParty(int authorizeHeight, int addInfoHeight) {
  constexpr int kCaptionHeight = 16;
  constexpr int kLocDataHeight = 52;
  Place(*lblCallingParty, 0, 0, kPanelWidth, kCaptionHeight);
  Place(*pnlAuthorizeData, 0, kCaptionHeight, kPanelWidth, authorizeHeight);
  Place(*pnlLocData, 0, kCaptionHeight + authorizeHeight, kPanelWidth, kLocDataHeight);
  Place(*pnlAddInfo, 0, kCaptionHeight + authorizeHeight + kLocDataHeight, kPanelWidth, addInfoHeight);
  // The account panel is not to be cut by the services below it.
  pnlCallingParty->setMinimumHeight(kCaptionHeight + authorizeHeight + kLocDataHeight + addInfoHeight);
  // The image fills the panel inside its bevel.
  Place(*imgAdditionalInfo, 1, 1, kPanelWidth - 2, addInfoHeight - 2);
}

void TfmCustomMTF5::BuildServices() {
  pnlServices = NewPanel(tsMainFields, "pnlServices");
  pnlServices->setFixedHeight(105);
  Label10 = NewRuler(pnlServices, "Label10", kDashes);
  Place(*Label10, 0, 0, kPanelWidth, 14);
  meOrderDate = NewMaskedField(pnlServices, "meOrderDate", "00.00.0000; ");
  meOrderTime = NewMaskedField(pnlServices, "meOrderTime", "09:99; ");
  meZakDur = NewMaskedField(pnlServices, "meZakDur", "000м.00с.; ");
  Label12 =
      AddCaptionedField("Label12", "&7.Дата", *meOrderDate, QRect(4, 17, 44, 16), QRect(50, 14, 96, 20));
  Label13 =
      AddCaptionedField("Label13", "&8.Время", *meOrderTime, QRect(156, 17, 52, 16), QRect(210, 14, 52, 20));
  Label14 =
      AddCaptionedField("Label14", "&9.Длит.", *meZakDur, QRect(274, 17, 50, 16), QRect(326, 14, 110, 20));
  // Two lines of 16 px in each group box, under its caption.
  gbSLNotes = Named(new QGroupBox(QString::fromUtf8("&Отметки"), pnlServices), "gbSLNotes");
  lbxSLNotes = NewList(gbSLNotes, "lbxSLNotes");
  Place(*gbSLNotes, 0, 36, 220, 52);
  gbServices = Named(new QGroupBox(QString::fromUtf8("&Услуги"), pnlServices), "gbServices");
  lbxServices = NewList(gbServices, "lbxServices");
  Place(*gbServices, 221, 36, 220, 52);
  lblOrderPayment =
      Named(new QLabel(QString::fromUtf8("      Стоимость заказа :"), pnlServices), "lblOrderPayment");
  lblMaxDuration = Named(new QLabel(pnlServices), "lblMaxDuration");
  for (QLabel* label : {lblOrderPayment, lblMaxDuration}) {
    // The form's own 11 px: the longest duration text still fits the 125 px of its label.
    label->setFont(PixelFont("MS Sans Serif", 11, true));
    Paint(*label, kCostLineBackground);
  }
  Place(*lblOrderPayment, 0, 88, 316, 17);
  Place(*lblMaxDuration, 316, 88, 125, 17);
}

void TfmCustomMTF5::BuildPayment() {
  pnlPayment = NewPanel(tsMainFields, "pnlPayment");
  pnlPayment->setFixedHeight(46);
  pnlPayment->setEnabled(false);
  Label16 = NewRuler(pnlPayment, "Label16", kDashes);
  Place(*Label16, 0, 0, kPanelWidth, 14);
  lblTalkInfo = Named(new QLabel(QString::fromUtf8("  Разговор "), pnlPayment), "lblTalkInfo");
  lblTalkDate = Named(new QLabel(pnlPayment), "lblTalkDate");
  lblTalkDate->setAlignment(Qt::AlignCenter);
  for (QLabel* label : {lblTalkInfo, lblTalkDate}) {
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // The panel is disabled so that nothing on it takes the focus, not to grey the talk.
    SetTextColour(*label, Qt::black);
  }
  Place(*lblTalkInfo, 0, 19, 150, 18);
  Place(*lblTalkDate, 150, 19, 130, 18);
  edFullSumm = Named(new QLineEdit(pnlPayment), "edFullSumm");
  edFullSumm->setFrame(false);
  edFullSumm->setFont(PixelFont("MS Sans Serif", 16, true));
  Label2 =
      AddCaptionedField("Label2", "&0.Сумма", *edFullSumm, QRect(284, 20, 54, 16), QRect(340, 16, 96, 22));
}

void TfmCustomMTF5::BuildAddFields() {
  auto* page = new QVBoxLayout(tsAddFields);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  pnlAddFields = NewPanel(tsAddFields, "pnlAddFields");
  pnlAddFields->setFixedHeight(89);
  gbNotes = Named(new QGroupBox(QString::fromUtf8("&Заметки"), tsAddFields), "gbNotes");
  FrameGroupBox(*gbNotes);
  mmNotes = Named(new QPlainTextEdit(gbNotes), "mmNotes");
  mmNotes->setFont(PixelFont("MS Sans Serif", 16, false));
  auto* box = new QVBoxLayout(gbNotes);
  box->setContentsMargins(2, 9, 2, 2);
  box->addWidget(mmNotes);
  page->addWidget(pnlAddFields);
  page->addWidget(gbNotes, 1);
}

void TfmCustomMTF5::BuildTabOrder() {
  const QWidget* chain[] = {edDestPlace, edDestCode, edDestPhones, edDestName,  edDestAddress,
                            edLocPhones, edLocName,  edFullSumm,   meOrderDate, meOrderTime,
                            meZakDur,    lbxSLNotes, lbxServices,  mmNotes};
  for (size_t i = 1; i < std::size(chain); ++i) {
    setTabOrder(const_cast<QWidget*>(chain[i - 1]), const_cast<QWidget*>(chain[i]));
  }
  // The tab strip, made with the base form before the fields, comes after them: a show gives
  // the focus to the order's first field, never to the strip.
  setTabOrder(mmNotes, tbsPages);
}

void TfmCustomMTF5::AddEditUnderline(QWidget& edit) {
  const QRect field = placement_.DesignRect(edit);
  auto* line =
      Named(new QFrame(edit.parentWidget()), (edit.objectName() + "Underline").toLatin1().constData());
  Paint(*line, kReadOnlyText);
  placement_.Place(*line, QRect(field.left(), field.bottom() + 2, field.width(), 1));
}

void TfmCustomMTF5::AddUnderlines() {
  // The name takes the phones' width first, so that the two lines end together.
  QRect name = placement_.DesignRect(*edDestName);
  name.setWidth(placement_.DesignRect(*edDestPhones).width());
  placement_.Place(*edDestName, name);
  for (QWidget* edit : std::initializer_list<QWidget*>{edCategType, edDestPlace, edDestCode, edDestPhones,
                                                       edDestName, edDestAddress, edLocName, edLocPhones,
                                                       meOrderDate, meOrderTime, meZakDur, edFullSumm}) {
    AddEditUnderline(*edit);
  }
}

void TfmCustomMTF5::FormCreate() {
  TfmCustomMTF::FormCreate();
  // The base form scaled the window and the fonts for a narrow screen; the hand-placed
  // controls follow by the same factor.
  const int screenWidth = ScreenWidth();
  if (screenWidth > 0 && screenWidth < kDesignScreenWidth) {
    placement_.Scale(static_cast<double>(screenWidth) / kDesignScreenWidth);
    pnlCallingParty->setMinimumHeight(pnlAddInfo->geometry().bottom() + 1);
  }
  AddUnderlines();
  RegisterFieldEditing();
}

} // namespace pt
