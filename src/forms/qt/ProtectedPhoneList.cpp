#include "forms/qt/ProtectedPhoneList.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <type_traits>

#include "forms/model/PhoneListRules.h"
#include "forms/qt/VirtualKeys.h"

namespace pt {

namespace {

tPhoneListState StateOf(const tPhoneListField& field) {
  const QList<uint> characters = field.text.toUcs4();
  return {std::u32string(characters.begin(), characters.end()), field.selStart, field.selLength,
          field.protectedLength, field.modified};
}

void TakeState(tPhoneListField& field, const tPhoneListState& state) {
  field.text = QString::fromUcs4(state.text.data(), static_cast<qsizetype>(state.text.size()));
  field.selStart = state.selStart;
  field.selLength = state.selLength;
  field.protectedLength = state.protectedLength;
  field.modified = state.modified;
}

// Runs one of the model's rules on the field as the edit holds it.
template <class TRule> auto Ruled(tPhoneListField& field, TRule rule) {
  tPhoneListState state = StateOf(field);
  if constexpr (std::is_void_v<decltype(rule(state))>) {
    rule(state);
    TakeState(field, state);
  } else {
    const auto result = rule(state);
    TakeState(field, state);
    return result;
  }
}

} // namespace

namespace PhoneListRules {

bool IsPhoneCharacter(QChar c) { return PhoneLists::IsPhoneCharacter(c.unicode()); }

void Enter(tPhoneListField& field) {
  Ruled(field, [](tPhoneListState& state) { PhoneLists::Enter(state); });
}

void KeyDown(tPhoneListField& field, int qtKey) {
  Ruled(field, [qtKey](tPhoneListState& state) { PhoneLists::KeyDown(state, VirtualKeyOf(qtKey)); });
}

void Character(tPhoneListField& field, QChar c) {
  Ruled(field, [c](tPhoneListState& state) { PhoneLists::Character(state, c.unicode()); });
}

bool Leave(tPhoneListField& field) {
  return Ruled(field, [](tPhoneListState& state) { return PhoneLists::Leave(state); });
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
