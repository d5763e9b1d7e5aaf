/*
 * Carries out the form logic's requests on real Qt widgets. Controls are addressed by object name:
 * a method resolves the name through Control(), then casts to the widget kinds it supports, and an
 * unknown name or unsuitable kind gives a neutral answer or no action. In the other direction,
 * KeyInputOf and KeyboardLayoutOfWidgets turn Qt events and the widget tree into plain records for
 * the keyboard logic. The view keeps the palettes from before its first recolouring, the running
 * timers and the popup menu between calls.
 */
#include "forms/qt/QtFormView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>

#include "forms/qt/AltGrKeys.h"
#include "forms/qt/FieldText.h"
#include "forms/qt/FormLook.h"
#include "forms/qt/MessageDlgTimed.h"
#include "forms/qt/ScreenMetrics.h"
#include "forms/qt/ShowListForm.h"
#include "forms/qt/VirtualKeys.h"
#include "forms/model/FormDesign.h"
#include "forms/qt/fmQueryDuplicateAction.h"

namespace pt {

namespace {

tScreenRect RectOf(const QRect& rect) { return {rect.left(), rect.top(), rect.width(), rect.height()}; }

// Inside the class the name Text finds the member function, which hides the free one; hence this
// wrapper, and the pt:: prefix in the methods below.
QString Name(std::string_view name) { return Text(name); }

} // namespace

tQtFormView::tQtFormView(QWidget& form, tFormInput* input) : form_(form), input_(input) {}

tQtFormView::~tQtFormView() = default;

// With a null menu, PopupMenu shows nothing.
void tQtFormView::SetMenu(QMenu* menu) { menu_ = menu; }

QWidget* tQtFormView::Control(std::string_view name) const {
  // An empty name must not reach findChild(), where it could match some arbitrary child.
  if (name.empty()) {
    return nullptr;
  }
  const QString wanted = Name(name);
  // findChild() searches descendants only, so the form's own name is checked separately. The
  // search goes through nested containers, so object names should be unique within the form.
  if (form_.objectName() == wanted) {
    return &form_;
  }
  return form_.findChild<QWidget*>(wanted);
}

std::string tQtFormView::NameOf(const QWidget* widget) const {
  // A widget of another top-level window, such as an open dialog, gets an empty name even if that
  // window is a child of the form.
  return widget != nullptr && (widget == &form_ || widget->window() == &form_) ? Utf8(widget->objectName())
                                                                               : std::string();
}

// ---- Texts -------------------------------------------------------------------------------------

std::string tQtFormView::Text(std::string_view control) const {
  QWidget* widget = Control(control);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // This is the text as displayed: with a password echo mode it is the mask characters, not the
    // content.
    return Utf8(edit->displayText());
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    return MemoText(*memo);
  }
  if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
    return Utf8(rich->toPlainText());
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    return Utf8(label->text());
  }
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    return Utf8(button->text());
  }
  if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    return Utf8(group->title());
  }
  return {};
}

void tQtFormView::SetText(std::string_view control, std::string_view text) {
  QWidget* widget = Control(control);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setText(pt::Text(text));
    // Text set by the program does not count as an edit, so IsModified reports only what is
    // changed afterwards. The plain-text memo below follows the same rule.
    edit->setModified(false);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    memo->setPlainText(MemoLines(text));
    memo->document()->setModified(false);
  } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
    rich->setPlainText(pt::Text(text));
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(pt::Text(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(pt::Text(text));
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(pt::Text(text));
  }
}

bool tQtFormView::IsModified(std::string_view control) const {
  QWidget* widget = Control(control);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    return edit->isModified();
  }
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    return memo->document()->isModified();
  }
  // Other kinds, the rich text edit included, have no modified state in this view.
  return false;
}

void tQtFormView::SetModified(std::string_view control, bool modified) {
  QWidget* widget = Control(control);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setModified(modified);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    memo->document()->setModified(modified);
  }
}

// ---- States ------------------------------------------------------------------------------------

void tQtFormView::SetEnabled(std::string_view control, bool enabled) {
  if (QWidget* widget = Control(control)) {
    widget->setEnabled(enabled);
  }
}

void tQtFormView::SetVisible(std::string_view control, bool visible) {
  if (QWidget* widget = Control(control)) {
    widget->setVisible(visible);
  }
}

void tQtFormView::SetReadOnly(std::string_view control, bool readOnly) {
  QWidget* widget = Control(control);
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    edit->setReadOnly(readOnly);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    memo->setReadOnly(readOnly);
  } else if (auto* rich = qobject_cast<QTextEdit*>(widget)) {
    rich->setReadOnly(readOnly);
  }
}

bool tQtFormView::IsEnabled(std::string_view control) const {
  const QWidget* widget = Control(control);
  return widget != nullptr && widget->isEnabled();
}

bool tQtFormView::IsUsable(std::string_view control) const {
  const QWidget* widget = Control(control);
  // Visibility is judged relative to the window: a control on a hidden container is unusable, but
  // one in a form that is itself not shown yet can still be usable.
  return widget != nullptr && widget->isEnabled() && widget->isVisibleTo(widget->window());
}

bool tQtFormView::IsVisible(std::string_view control) const {
  const QWidget* widget = Control(control);
  // Looks at the control's own hidden state, unlike IsUsable: a control inside a hidden container
  // still counts as visible unless it was hidden itself.
  return widget != nullptr && !widget->isHidden();
}

// Remembers a control's palette the first time its name is asked for and returns that same copy
// from then on. It therefore has to be called before the first colour change, or the changed
// palette would be kept as the built one.
const QPalette& tQtFormView::BuiltPalette(std::string_view name, const QWidget& widget) {
  auto found = builtPalettes_.find(name);
  if (found == builtPalettes_.end()) {
    found = builtPalettes_.emplace(std::string(name), widget.palette()).first;
  }
  return found->second;
}

void tQtFormView::SetTextColour(std::string_view control, const tRgb* colour) {
  QWidget* widget = Control(control);
  if (widget == nullptr) {
    return;
  }
  if (colour != nullptr) {
    // Called only to store the palette before it is painted over; the result is not needed here.
    BuiltPalette(control, *widget);
    pt::SetTextColour(*widget, QColor(colour->red, colour->green, colour->blue));
    return;
  }
  const QPalette& built = BuiltPalette(control, *widget);
  // Starts from the current palette and puts back only the two text roles, so a background set
  // through SetColour survives.
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text}) {
    palette.setColor(role, built.color(role));
  }
  widget->setPalette(palette);
}

void tQtFormView::SetColour(std::string_view control, const tRgb* colour) {
  QWidget* widget = Control(control);
  if (widget == nullptr) {
    return;
  }
  if (colour != nullptr) {
    // As in SetTextColour, the built palette has to be stored before painting. Both methods share
    // one entry per control, so whichever runs first stores it.
    BuiltPalette(control, *widget);
    Paint(*widget, QColor(colour->red, colour->green, colour->blue));
    return;
  }
  const QPalette& built = BuiltPalette(control, *widget);
  // Only the two background roles return to their built colours; a text colour set through
  // SetTextColour stays.
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : {QPalette::Window, QPalette::Base}) {
    palette.setColor(role, built.color(role));
  }
  widget->setPalette(palette);
}

void tQtFormView::SetCaret(std::string_view control, int32_t position) {
  if (auto* edit = qobject_cast<QLineEdit*>(Control(control))) {
    edit->deselect();
    edit->setCursorPosition(position);
  }
}

void tQtFormView::SelectAll(std::string_view control) {
  if (auto* edit = qobject_cast<QLineEdit*>(Control(control))) {
    edit->selectAll();
  }
}

// ---- Focus -------------------------------------------------------------------------------------

void tQtFormView::SetFocus(std::string_view control) {
  if (QWidget* widget = Control(control)) {
    // The Tab reason makes a line edit select its whole text on entry. It also counts as a real
    // entry for tProtectedPhoneEdit, which ignores focus that returns with the window or after a
    // popup.
    widget->setFocus(Qt::TabFocusReason);
  }
}

std::string tQtFormView::FocusedControl() const {
  const QWidget* focused = QApplication::focusWidget();
  // Focus on the form itself counts as no control, and focus in another window comes back empty
  // from NameOf.
  return focused != nullptr && focused != &form_ ? NameOf(focused) : std::string();
}

// ---- Lists -------------------------------------------------------------------------------------

void tQtFormView::SetItems(std::string_view list, const std::vector<std::string>& items) {
  auto* widget = qobject_cast<QListWidget*>(Control(list));
  if (widget == nullptr) {
    return;
  }
  // The old items go together with their check marks, so ticks have to be set again after a
  // refill.
  widget->clear();
  for (const std::string& item : items) {
    // Constructing the item with the list as its parent appends it and hands over ownership.
    auto* entry = new QListWidgetItem(pt::Text(item), widget);
    // Asks for rows 16 pixels high whatever the font.
    entry->setSizeHint(QSize(0, 16));
  }
}

std::vector<std::string> tQtFormView::Items(std::string_view list) const {
  std::vector<std::string> items;
  QWidget* widget = Control(list);
  if (auto* lines = qobject_cast<QListWidget*>(widget)) {
    for (int i = 0; i < lines->count(); ++i) {
      items.push_back(Utf8(lines->item(i)->text()));
    }
  } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
    for (int i = 0; i < tabs->count(); ++i) {
      items.push_back(Utf8(tabs->tabText(i)));
    }
  }
  return items;
}

int32_t tQtFormView::CurrentItem(std::string_view list) const {
  auto* widget = qobject_cast<QListWidget*>(Control(list));
  // The answer is -1 both for a missing list and for a list without a current row.
  return widget != nullptr ? widget->currentRow() : -1;
}

void tQtFormView::SetCurrentItem(std::string_view list, int32_t index) {
  if (auto* widget = qobject_cast<QListWidget*>(Control(list))) {
    // An index of -1 leaves the list without a current row.
    widget->setCurrentRow(index);
  }
}

bool tQtFormView::IsItemChecked(std::string_view list, int32_t index) const {
  auto* widget = qobject_cast<QListWidget*>(Control(list));
  // item() returns null for an index outside the list, which then reads as unchecked.
  const QListWidgetItem* item = widget != nullptr ? widget->item(index) : nullptr;
  return item != nullptr && item->checkState() == Qt::Checked;
}

void tQtFormView::SetItemChecked(std::string_view list, int32_t index, bool checked) {
  auto* widget = qobject_cast<QListWidget*>(Control(list));
  if (QListWidgetItem* item = widget != nullptr ? widget->item(index) : nullptr) {
    // An item shows a check box only once a state has been set, so passing false also makes an
    // empty box appear.
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  }
}

// ---- Pages and window --------------------------------------------------------------------------

void tQtFormView::ShowPage(int32_t index) {
  if (auto* tabs = qobject_cast<QTabBar*>(Control("tbsPages"))) {
    tabs->setCurrentIndex(index);
  }
}

int32_t tQtFormView::ShownPage() const {
  auto* tabs = qobject_cast<QTabBar*>(Control("tbsPages"));
  // No page bar, or one without tabs, answers -1.
  return tabs != nullptr ? tabs->currentIndex() : -1;
}

void tQtFormView::ShowWindow() { form_.show(); }

void tQtFormView::HideWindow() { form_.hide(); }

bool tQtFormView::IsWindowShown() const { return form_.isVisible(); }

// Includes the window frame. move() positions the frame as well, so the left and top given here
// can go back to MoveWindow without the window drifting.
tScreenRect tQtFormView::WindowRect() const { return RectOf(form_.frameGeometry()); }

void tQtFormView::MoveWindow(tScreenPoint topLeft) { form_.move(topLeft.x, topLeft.y); }

tScreenRect tQtFormView::ScreenRect() const { return RectOf(MainScreen().geometry); }

// The area comes from MainScreenArea(), separately from the full screen geometry that ScreenRect
// reports.
tScreenRect tQtFormView::WorkArea() const { return RectOf(MainScreenArea()); }

tScreenPoint tQtFormView::ScreenPointOf(std::string_view control, tCorner corner) const {
  const QWidget* widget = Control(control);
  if (widget == nullptr) {
    return {};
  }
  // bottomLeft() is the last pixel row inside the control, not the one below it: for a control 20
  // pixels high it is 19 below the top. Any corner other than BottomLeft means the top left.
  const QPoint at =
      widget->mapToGlobal(corner == tCorner::BottomLeft ? widget->rect().bottomLeft() : QPoint());
  return {at.x(), at.y()};
}

tScreenRect tQtFormView::ControlRect(std::string_view control) const {
  const QWidget* widget = Control(control);
  // The rectangle is relative to the control's parent widget, which for a nested control is not
  // the form.
  return widget != nullptr ? RectOf(widget->geometry()) : tScreenRect{};
}

void tQtFormView::DrawPicture(std::string_view /*picture*/, std::string_view /*page*/) {}

// ---- Keys --------------------------------------------------------------------------------------

void tQtFormView::DeliverKey(const tKeyInput& key) {
  Qt::KeyboardModifiers modifiers = ModifiersOf(key.shift);
  // Qt gives a digit the same key code on the main block and on the keypad; this flag is what
  // tells them apart.
  modifiers.setFlag(Qt::KeypadModifier, IsKeypadKey(key.key));
  // The event carries no text, so it acts as a key, such as a cursor movement, and types no
  // character.
  QKeyEvent replacement(QEvent::KeyPress, QtKeyOf(key.key), modifiers);
  // Without a focused widget the form itself receives the key.
  QObject* receiver = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &form_;
  // sendEvent() delivers before it returns, so the event may live on the stack.
  QApplication::sendEvent(receiver, &replacement);
}

tKeyInput KeyInputOf(const QKeyEvent& event) {
  const QString text = event.text();
  // Keys such as Enter carry a control character as their text. That is not printable, so their
  // character is reported as 0 and only the key code counts.
  const bool printable = !text.isEmpty() && text.at(0).isPrint();
  int32_t shift = ShiftStateOf(event.modifiers());
  // A right Alt that the layout makes AltGr is still the operator's Alt where it types
  // nothing else.
  if (printable && AltGrTypesNothingOfItsOwn(event)) {
    shift |= ssAlt;
  }
  return {VirtualKeyOf(event.key(), event.modifiers()), shift,
          printable ? static_cast<char32_t>(text.toUcs4().value(0)) : char32_t(0)};
}

// ---- Modal asks --------------------------------------------------------------------------------

int32_t tQtFormView::Message(const tMessageAsk& ask) {
  // Blocks in a nested event loop until the dialog closes, by a button or by its time-out.
  return MessageDlgTimed(pt::Text(ask.text), ask.type, ask.buttons, ask.timeoutResult, ask.seconds);
}

int32_t tQtFormView::PickList(const tPickListAsk& ask) {
  QStringList lines;
  for (const std::string& line : ask.lines) {
    lines << pt::Text(line);
  }
  const tListPlacement& at = ask.placement;
  // The vertical offset goes before the horizontal one in this call. Anchor and bounds are looked
  // up by name and are passed as null when no such control exists.
  return ShowPickList(Control(at.anchor), at.dy, at.dx, at.widthRule, at.heightRule, lines, ask.preselected,
                      Control(at.bounds));
}

bool tQtFormView::CheckList(tCheckListAsk& ask) {
  // The dialog works on a copy, so the caller's ticks stay as they were when it answers false.
  std::vector<tCheckLine> lines;
  for (const tCheckItem& item : ask.items) {
    lines.push_back({pt::Text(item.text), item.ticked});
  }
  const tListPlacement& at = ask.placement;
  if (!ShowCheckList(Control(at.anchor), at.dy, at.dx, at.widthRule, at.heightRule, lines,
                     Control(at.bounds))) {
    return false;
  }
  // Ticks are matched by position, so the lines must keep the order of the items; the double bound
  // stops at the shorter list.
  for (size_t i = 0; i < lines.size() && i < ask.items.size(); ++i) {
    ask.items[i].ticked = lines[i].ticked;
  }
  return true;
}

int32_t tQtFormView::DuplicateAction() { return QueryDuplicateAction(); }

int32_t tQtFormView::PopupMenu(const std::vector<tMenuItem>& items, tScreenPoint at) {
  if (menu_ == nullptr) {
    return -1;
  }
  // Items are matched to actions by object name. An action without a matching item keeps its
  // previous state, and the actions inside submenus are not visited.
  for (QAction* action : menu_->actions()) {
    for (const tMenuItem& item : items) {
      if (Utf8(action->objectName()) == item.name && !item.IsSeparator()) {
        action->setEnabled(item.enabled);
        action->setVisible(item.visible);
      }
    }
  }
  // Not modal: the chosen item triggers its action.
  menu_->popup(QPoint(at.x, at.y));
  // popup() returns at once, before anything is chosen, so there is no index to report and the
  // answer is -1 here as well.
  return -1;
}

// ---- Timer -------------------------------------------------------------------------------------

void tQtFormView::StartTimer(int32_t id, int32_t milliseconds) {
  // The timer repeats until it is stopped, since a QTimer is not single-shot by default.
  auto timer = std::make_unique<QTimer>();
  // The form is the connection's context, so the connection ends when the form is destroyed.
  QObject::connect(timer.get(), &QTimer::timeout, &form_, [this, id] {
    if (input_ != nullptr) {
      input_->Timer(id);
    }
  });
  timer->start(milliseconds);
  // Starting an id that is already running replaces and destroys its old timer, so an id never
  // ticks twice per interval.
  timers_[id] = std::move(timer);
}

// Erasing the entry destroys the timer and thereby stops it; an id that is not running is ignored.
void tQtFormView::StopTimer(int32_t id) { timers_.erase(id); }

// ---- The keyboard's view of the widgets --------------------------------------------------------

namespace {

// Walks the widget tree depth first and records each widget before its children, so a parent's
// entry precedes those that name it.
void Describe(const QWidget& parent, const std::string& parentName, tKeyboardLayout& layout) {
  for (const QObject* object : parent.children()) {
    const auto* widget = qobject_cast<const QWidget*>(object);
    // Child windows, such as dialogs owned by the form, are left out together with everything
    // inside them.
    if (widget == nullptr || widget->isWindow()) {
      continue;
    }
    // A widget that matches none of the casts below, such as a line edit, is still recorded, with
    // the record's default kind.
    tKeyControl control;
    control.name = Utf8(widget->objectName());
    control.parent = parentName;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
      control.kind = tKeyControlKind::Label;
      control.caption = Utf8(label->text());
      // The buddy is the control that the label's shortcut leads to; a label without one leaves
      // this empty.
      control.focusControl = label->buddy() != nullptr ? Utf8(label->buddy()->objectName()) : std::string();
    } else if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
      control.kind = tKeyControlKind::Button;
      control.caption = Utf8(button->text());
    } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
      control.kind = tKeyControlKind::Group;
      control.caption = Utf8(group->title());
    } else if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) {
      control.kind = tKeyControlKind::Memo;
      // A memo that does not pass Tab on to the focus order wants it as input.
      control.wantsTab = !memo->tabChangesFocus();
    } else if (const auto* rich = qobject_cast<const QTextEdit*>(widget)) {
      control.kind = tKeyControlKind::Memo;
      control.wantsTab = !rich->tabChangesFocus();
    }
    if (control.kind == tKeyControlKind::Memo) {
      const QVariant wantReturns = widget->property("wantReturns");
      // A memo without the property takes Return as input; only an explicit false gives the key
      // up.
      control.wantsReturn = !wantReturns.isValid() || wantReturns.toBool();
    }
    layout.controls.push_back(control);
    // An unnamed container's children are still searched, as the form's.
    Describe(*widget, control.name.empty() ? parentName : control.name, layout);
  }
}

} // namespace

tKeyboardLayout KeyboardLayoutOfWidgets(const QWidget& form) {
  tKeyboardLayout layout;
  Describe(form, {}, layout);
  // The focus chain is a ring, so the walk ends when it comes back to the form.
  for (const QWidget* w = form.nextInFocusChain(); w != nullptr && w != &form; w = w->nextInFocusChain()) {
    // A widget with a focus proxy only forwards the focus, so it is no stop of its own. Hidden and
    // disabled controls are kept in the order; nothing here filters them out.
    if (w->window() == &form && (w->focusPolicy() & Qt::TabFocus) != 0 && w->focusProxy() == nullptr &&
        !w->objectName().isEmpty()) {
      layout.tabOrder.push_back(Utf8(w->objectName()));
    }
  }
  return layout;
}

} // namespace pt
