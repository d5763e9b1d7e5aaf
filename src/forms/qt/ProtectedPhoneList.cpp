/*
 * Puts the phone list rules between a line edit and its events. Each step takes a snapshot with
 * Field(), lets PhoneLists change it and writes it back with Apply(). The protected length is kept
 * here between snapshots, since the edit has no place for it.
 */
#include "forms/qt/ProtectedPhoneList.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "forms/qt/VirtualKeys.h"

namespace pt {

namespace {

std::u32string Characters(const QString& text) {
  const QList<uint> characters = text.toUcs4();
  return {characters.begin(), characters.end()};
}

QString TextOf(const std::u32string& characters) {
  return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}

} // namespace

std::string PhoneListText(const tPhoneListState& field) { return TextOf(field.text).toStdString(); }

// The edit becomes the parent and deletes this filter along with itself.
tProtectedPhoneEdit::tProtectedPhoneEdit(QLineEdit& edit) : QObject(&edit), edit_(edit) {
  edit_.installEventFilter(this);
}

tPhoneListState tProtectedPhoneEdit::Field() const {
  tPhoneListState field;
  field.text = Characters(edit_.text());
  // The cursor may stand at either end of a selection, so the selection's own start is used when
  // there is one.
  field.selStart = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
  field.selLength = static_cast<int>(edit_.selectedText().size());
  field.protectedLength = protectedLength_;
  field.modified = edit_.isModified();
  return field;
}

void tProtectedPhoneEdit::Apply(const tPhoneListState& field) {
  // setText() moves the cursor and clears the modified flag and undo history, so it is skipped for
  // equal text, and caret and flag are written after it. Setting the caret leaves no selection, so
  // selLength is not carried back.
  if (const QString text = TextOf(field.text); edit_.text() != text) {
    edit_.setText(text);
  }
  edit_.setCursorPosition(field.selStart);
  edit_.setModified(field.modified);
  protectedLength_ = field.protectedLength;
}

bool tProtectedPhoneEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &edit_) {
    return QObject::eventFilter(watched, event);
  }
  if (event->type() == QEvent::FocusIn) {
    // The window coming back (from a pick list or a message) is no entering: what was typed
    // after the comma stays the operator's to take back.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
      return false;
    }
    // After the edit's own handling, which selects the whole text on a Tab.
    QMetaObject::invokeMethod(
        this,
        [this] {
          tPhoneListState field = Field();
          PhoneLists::Enter(field);
          Apply(field);
        },
        Qt::QueuedConnection);
    return false;
  }
  // An editable edit handles its own keys; the rules take over only while it is read-only.
  if (event->type() != QEvent::KeyPress || !edit_.isReadOnly()) {
    return false;
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  tPhoneListState field = Field();
  PhoneLists::KeyDown(field, VirtualKeyOf(key->key()));
  if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
    PhoneLists::Character(field, key->text().at(0).unicode());
  }
  // Both rules worked on the same snapshot, so the edit changes once per key press.
  Apply(field);
  return true;
}

} // namespace pt
