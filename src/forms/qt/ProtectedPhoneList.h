#pragma once

#include <QObject>
#include <QString>

class QLineEdit;

namespace pt {

// A phone-list field as its editing rules see it: the text, the caret and selection, how
// many leading characters are protected, and the field's modified flag.
struct tPhoneListField {
  QString text;
  int selStart = 0; // the caret when nothing is selected
  int selLength = 0;
  int protectedLength = 0;
  bool modified = false;
};

// The model's rules of a protected phone list (PhoneListRules.h) on the edit's own text.
namespace PhoneListRules {

// Entering the field: trimmed text; the protected part is all of it, and a "," is appended
// unless it ends with one (then the comma itself is not protected); caret to the end.
void Enter(tPhoneListField& field);
// A key pressed while read-only: Backspace deletes the character before the caret when
// that character lies after the protected part; every other key does nothing. The
// modified flag tells whether the key changed the trimmed text.
void KeyDown(tPhoneListField& field, int qtKey);
// A character typed while read-only: a blank or "," right at the end of the protected part,
// or a phone character after it, replaces the selection (keeping at most 100 characters
// after it) and sets the modified flag; anything else is dropped.
void Character(tPhoneListField& field, QChar c);
// Leaving the field: one trailing "," goes; the whole text becomes protected. Returns
// whether the text changed.
bool Leave(tPhoneListField& field);

bool IsPhoneCharacter(QChar c);

} // namespace PhoneListRules

// Applies the rules to a line edit: on focus in the Enter rule, and while the edit is
// read-only its key presses through KeyDown and Character. The exit procedure of the form
// applies Leave and stores the list in the blank.
class tProtectedPhoneEdit final : public QObject {
public:
  explicit tProtectedPhoneEdit(QLineEdit& edit);

  [[nodiscard]] tPhoneListField Field() const;
  void Apply(const tPhoneListField& field);
  [[nodiscard]] int ProtectedLength() const { return protectedLength_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QLineEdit& edit_;
  int protectedLength_ = 0;
};

} // namespace pt
