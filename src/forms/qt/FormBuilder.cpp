#include "forms/qt/FormBuilder.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>

#include "forms/model/EditMask.h"
#include "forms/model/FormScaling.h"
#include "forms/qt/FormLook.h"

namespace pt {

namespace {

QString Utf(const std::string& text) { return QString::fromStdString(text); }

QColor ColourOf(const tRgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

QString CssColour(const tRgb& rgb) {
  return QStringLiteral("rgb(%1,%2,%3)").arg(rgb.red).arg(rgb.green).arg(rgb.blue);
}

// The symbol font's glyphs are shown by their Unicode equivalents: the arrows and ballot
// boxes come from DejaVu Sans, the pages sign from Symbola.
void SetFace(QFont& font, const std::string& face) {
  if (face == "Wingdings") {
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola")});
  } else {
    font.setFamily(Utf(face));
  }
}

void ApplyFont(QWidget& widget, const tFontDesign& design) {
  QFont font = widget.font(); // keeps what the code set besides (the upper-case capitalisation)
  SetFace(font, design.face);
  font.setPixelSize(design.pixels);
  font.setBold(design.bold);
  widget.setFont(font);
}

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

// The design's mask in Qt's notation; the field does not select its whole text on entry.
QString QtInputMask(const std::string& designMask) {
  static const QString kMeta = QStringLiteral("AaNnXx90Dd#HhBb><![]{}\\");
  const tEditMask mask = ParseEditMask(designMask);
  QString qt;
  for (const tMaskSlot& slot : mask.places) {
    switch (slot.place) {
    case tMaskPlace::DigitRequired:
      qt += QLatin1Char('9');
      break;
    case tMaskPlace::DigitOptional:
      qt += QLatin1Char('0');
      break;
    case tMaskPlace::Literal: {
      const QString literal = Utf(slot.literal);
      if (literal.size() == 1 && kMeta.contains(literal)) {
        qt += QLatin1Char('\\');
      }
      qt += literal;
      break;
    }
    }
  }
  return qt + QLatin1Char(';') + Utf(mask.blank);
}

QFrame* NewFrame(QWidget& parent, const tControlDesign& design) {
  auto* frame = new QFrame(&parent);
  switch (design.bevel) {
  case tBevel::None:
  case tBevel::Etched:
    frame->setFrameStyle(QFrame::NoFrame);
    break;
  case tBevel::Raised:
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(design.bevelWidth);
    break;
  case tBevel::Lowered:
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    frame->setLineWidth(design.bevelWidth);
    break;
  case tBevel::RaisedInLoweredOut:
    // A groove: the lowered outer line and the raised inner one.
    frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    frame->setLineWidth(1);
    break;
  }
  return frame;
}

QLabel* NewLabel(QWidget& parent, const tControlDesign& design) {
  auto* label = new QLabel(Utf(design.caption), &parent);
  Qt::Alignment alignment = design.verticallyCentred ? Qt::AlignVCenter : Qt::AlignTop;
  switch (design.textAlign) {
  case tTextAlign::Left:
    alignment |= Qt::AlignLeft;
    break;
  case tTextAlign::Centre:
    alignment |= Qt::AlignHCenter;
    break;
  case tTextAlign::Right:
    alignment |= Qt::AlignRight;
    break;
  }
  label->setAlignment(alignment);
  return label;
}

QLineEdit* NewEdit(QWidget& parent, const tControlDesign& design) {
  auto* edit = new QLineEdit(&parent);
  edit->setFrame(!design.borderless);
  edit->setReadOnly(design.readOnly);
  // A mask fixes the length by itself.
  if (!design.mask.empty()) {
    edit->setInputMask(QtInputMask(design.mask));
  } else if (design.maxLength > 0) {
    edit->setMaxLength(design.maxLength);
  }
  if (design.upperCase) {
    ShowInUpperCase(*edit);
  }
  return edit;
}

QListWidget* NewList(QWidget& parent, const tControlDesign& design) {
  auto* list = new QListWidget(&parent);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  if (design.borderless) {
    list->setFrameStyle(QFrame::NoFrame);
  }
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  for (const std::string& item : design.items) {
    list->addItem(Utf(item));
  }
  return list;
}

QPlainTextEdit* NewMemo(QWidget& parent, const tControlDesign& design) {
  auto* memo = new QPlainTextEdit(&parent);
  memo->setReadOnly(design.readOnly);
  if (design.borderless) {
    memo->setFrameStyle(QFrame::NoFrame);
  }
  return memo;
}

QTextEdit* NewRichMemo(QWidget& parent, const tControlDesign& design) {
  auto* memo = new QTextEdit(&parent);
  memo->setReadOnly(design.readOnly);
  if (design.borderless) {
    memo->setFrameStyle(QFrame::NoFrame);
  }
  const auto policy = [](bool shown) { return shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded; };
  memo->setHorizontalScrollBarPolicy(policy(design.horizontalScrollBar));
  memo->setVerticalScrollBarPolicy(policy(design.verticalScrollBar));
  return memo;
}

// A group box as the design draws one: an etched frame with its caption set into the top
// line, half the caption's height down.
QGroupBox* NewGroupBox(QWidget& parent, const tControlDesign& design) {
  auto* box = new QGroupBox(Utf(design.caption), &parent);
  box->setStyleSheet(
      QStringLiteral("QGroupBox { border: 1px solid rgb(160,160,160); margin-top: 7px; }"
                     "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px; }"));
  return box;
}

// Selected tab in its colour, the others in theirs, on the strip's background.
QTabBar* NewTabStrip(QWidget& parent, const tControlDesign& design) {
  auto* tabs = new QTabBar(&parent);
  tabs->setShape(QTabBar::RoundedSouth);
  for (const std::string& item : design.items) {
    tabs->addTab(Utf(item));
  }
  const tRgb strip = design.colour.value_or(tRgb{255, 255, 255});
  const tRgb selected = design.selectedColour.value_or(strip);
  const tRgb other = design.itemColour.value_or(strip);
  tabs->setStyleSheet(
      QStringLiteral("QTabBar { background: %1; }"
                     "QTabBar::tab { background: %2; border: 1px solid gray; padding: 1px 6px; "
                     "margin-left: 1px; }"
                     "QTabBar::tab:selected { background: %3; border-top-color: %3; }")
          .arg(CssColour(strip), CssColour(other), CssColour(selected))
          .arg(design.startMargin));
  return tabs;
}

// A container paints its background only, so that the edits in it keep the style's colours.
// Edits take the colour while they are usable; a disabled one shows the style's grey, as the
// operator knows it for a field closed to changes.
void PaintControl(QWidget& widget, tControlKind kind, const QColor& colour) {
  QPalette palette = widget.palette();
  if (IsEditKind(kind)) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
      palette.setColor(group, QPalette::Base, colour);
    }
  } else {
    palette.setColor(QPalette::Window, colour);
    widget.setAutoFillBackground(true);
  }
  widget.setPalette(palette);
}

bool TakesFocus(tControlKind kind) {
  switch (kind) {
  case tControlKind::Edit:
  case tControlKind::MaskedEdit:
  case tControlKind::Memo:
  case tControlKind::RichMemo:
  case tControlKind::CheckList:
  case tControlKind::ListBox:
  case tControlKind::TabStrip:
  case tControlKind::Button:
    return true;
  default:
    return false;
  }
}

// What every kind of control takes from its description alike.
void ApplySettings(QWidget& widget, const tControlDesign& control) {
  widget.setObjectName(Utf(control.name));
  if (control.colour) {
    PaintControl(widget, control.kind, ColourOf(*control.colour));
  }
  if (control.textColour) {
    SetTextColour(widget, ColourOf(*control.textColour));
  }
  if (TakesFocus(control.kind) && !control.tabStop) {
    widget.setFocusPolicy(Qt::ClickFocus);
  }
  widget.setEnabled(control.enabled);
  if (!control.visible) {
    widget.hide();
  }
}

} // namespace

tQtFormBuilder::tQtFormBuilder(QWidget& form, const tFormDesign& design) : form_(form), design_(design) {
  if (design_.colour) {
    // The window's background only: its lists and edits keep their own white.
    QPalette palette = form_.palette();
    palette.setColor(QPalette::Window, ColourOf(*design_.colour));
    form_.setPalette(palette);
    form_.setAutoFillBackground(true);
  }
  for (const tControlDesign& control : design_.controls) {
    QWidget* parent = control.parent.empty() ? &form_ : Control(control.parent);
    if (parent == nullptr) {
      throw std::logic_error("no parent " + control.parent + " for " + control.name);
    }
    QWidget* widget = Create(control, *parent);
    if (auto* pages = qobject_cast<QStackedWidget*>(parent)) {
      pages->addWidget(widget);
    }
    ApplySettings(*widget, control);
    controls_.emplace(control.name, widget);
  }
  for (const tControlDesign& control : design_.controls) {
    if (!control.focusControl.empty()) {
      Get<QLabel>(control.name)->setBuddy(Control(control.focusControl));
    }
  }
  SetTabOrder();
  Place(1.0);
}

QWidget* tQtFormBuilder::Create(const tControlDesign& control, QWidget& parent) {
  switch (control.kind) {
  case tControlKind::Panel:
  case tControlKind::Underline:
    return NewFrame(parent, control);
  case tControlKind::Label:
    return NewLabel(parent, control);
  case tControlKind::Edit:
  case tControlKind::MaskedEdit:
    return NewEdit(parent, control);
  case tControlKind::Memo:
    return NewMemo(parent, control);
  case tControlKind::RichMemo:
    return NewRichMemo(parent, control);
  case tControlKind::CheckList:
  case tControlKind::ListBox:
    return NewList(parent, control);
  case tControlKind::GroupBox:
    return NewGroupBox(parent, control);
  case tControlKind::TabStrip:
    return NewTabStrip(parent, control);
  case tControlKind::PageControl:
    return new QStackedWidget(&parent);
  case tControlKind::Page:
    return new QWidget(&parent);
  case tControlKind::Picture: {
    auto* picture = new QLabel(&parent);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return picture;
  }
  case tControlKind::Button:
    return new QPushButton(Utf(control.caption), &parent);
  }
  throw std::logic_error("no Qt control for " + control.name);
}

void tQtFormBuilder::SetTabOrder() {
  for (size_t i = 1; i < design_.tabOrder.size(); ++i) {
    QWidget::setTabOrder(Control(design_.tabOrder[i - 1]), Control(design_.tabOrder[i]));
  }
}

QWidget* tQtFormBuilder::Control(std::string_view name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

void tQtFormBuilder::Place(double factor) {
  factor_ = factor;
  const tFormDesign placed = Scaled(design_, factor);
  ApplyFont(form_, placed.font);
  form_.resize(placed.client.width, placed.client.height);
  for (const tControlDesign& control : placed.controls) {
    QWidget& widget = *Control(control.name);
    // Every size is the design's: nothing grows or shrinks with its content.
    widget.setFixedSize(control.rect.width, control.rect.height);
    widget.move(control.rect.left, control.rect.top);
    if (control.font) {
      ApplyFont(widget, *control.font);
    } else if (qobject_cast<QAbstractItemView*>(&widget) != nullptr) {
      // The style gives item views a font of their own instead of their parent's.
      ApplyFont(widget, EffectiveFont(placed, control.name));
    }
  }
}

} // namespace pt
