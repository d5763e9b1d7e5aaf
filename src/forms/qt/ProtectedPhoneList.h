#pragma once

#include <QObject>
#include <string>

#include "forms/model/PhoneListRules.h"

class QLineEdit;

namespace pt {

// Applies the model's protected phone list rules (PhoneListRules.h) to a line edit: on focus
// in the Enter rule, and while the edit is read-only its key presses through KeyDown and
// Character. The exit procedure of the form applies Leave and stores the list in the blank.
class tProtectedPhoneEdit final : public QObject {
public:
  explicit tProtectedPhoneEdit(QLineEdit& edit);

  // The edit's text, caret and selection and modified flag, with the protected length.
  [[nodiscard]] tPhoneListState Field() const;
  void Apply(const tPhoneListState& field);
  [[nodiscard]] int ProtectedLength() const { return protectedLength_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QLineEdit& edit_;
  int protectedLength_ = 0;
};

// The list's text as the blank keeps it (UTF-8).
std::string PhoneListText(const tPhoneListState& field);

} // namespace pt
