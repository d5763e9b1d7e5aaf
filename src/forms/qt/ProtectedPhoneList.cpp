#include "forms/qt/ProtectedPhoneList.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace pt {

namespace PhoneListRules {

namespace {

constexpr int kMaxKeptAfterSelection = 100;

void CaretToEnd(tPhoneListField& field) {
  field.selStart = static_cast<int>(field.text.size());
  field.selLength = 0;
}

} // namespace

bool IsPhoneCharacter(QChar c) {
  const char16_t u = c.unicode();
  // Blank , - . digits, Latin letters, "_" and the Cyrillic letters А..я of code page 1251.
  return u == u' ' || u == u',' || u == u'-' || u == u'.' || u == u'_' || (u >= u'0' && u <= u'9') ||
         (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 0x0410 && u <= 0x044F);
}

void Enter(tPhoneListField& field) {
  field.text = field.text.trimmed();
  field.protectedLength = static_cast<int>(field.text.size());
  if (!field.text.isEmpty()) {
    if (field.text.endsWith(u',')) {
      --field.protectedLength;
    } else {
      field.text += u',';
    }
  }
  CaretToEnd(field);
}

void KeyDown(tPhoneListField& field, int qtKey) {
  const QString before = field.text.trimmed();
  if (qtKey == Qt::Key_Backspace && field.protectedLength < field.selStart - 1) {
    field.text.remove(field.selStart - 1, 1);
    --field.selStart;
    field.selLength = 0;
  }
  field.modified = field.text.trimmed() != before;
}

void Character(tPhoneListField& field, QChar c) {
  const bool atProtectedEnd = field.selStart == field.protectedLength && (c == u' ' || c == u',');
  const bool afterProtected = field.selStart > field.protectedLength && IsPhoneCharacter(c);
  if (!atProtectedEnd && !afterProtected) {
    return;
  }
  const QString after = field.text.mid(field.selStart + field.selLength).left(kMaxKeptAfterSelection);
  field.text = field.text.left(field.selStart) + c + after;
  ++field.selStart;
  field.selLength = 0;
  field.modified = true;
}

bool Leave(tPhoneListField& field) {
  QString text = field.text.trimmed();
  if (text.endsWith(u',')) {
    text.chop(1);
  }
  const bool changed = text != field.text;
  field.text = text;
  field.protectedLength = static_cast<int>(text.size());
  CaretToEnd(field);
  return changed;
}

} // namespace PhoneListRules

tProtectedPhoneEdit::tProtectedPhoneEdit(QLineEdit& edit) : QObject(&edit), edit_(edit) {
  edit_.installEventFilter(this);
}

tPhoneListField tProtectedPhoneEdit::Field() const {
  tPhoneListField field;
  field.text = edit_.text();
  field.selStart = edit_.hasSelectedText() ? edit_.selectionStart() : edit_.cursorPosition();
  field.selLength = static_cast<int>(edit_.selectedText().size());
  field.protectedLength = protectedLength_;
  field.modified = edit_.isModified();
  return field;
}

void tProtectedPhoneEdit::Apply(const tPhoneListField& field) {
  if (edit_.text() != field.text) {
    edit_.setText(field.text);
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
          tPhoneListField field = Field();
          PhoneListRules::Enter(field);
          Apply(field);
        },
        Qt::QueuedConnection);
    return false;
  }
  if (event->type() != QEvent::KeyPress || !edit_.isReadOnly()) {
    return false;
  }
  const auto* key = static_cast<QKeyEvent*>(event);
  tPhoneListField field = Field();
  PhoneListRules::KeyDown(field, key->key());
  if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
    PhoneListRules::Character(field, key->text().at(0));
  }
  Apply(field);
  return true;
}

} // namespace pt
