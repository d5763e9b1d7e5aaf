#pragma once
// The operator signs in: who works, at which seat. Only an operator the database seats
// there is let in.

#include <QDialog>

#include <functional>
#include <optional>

#include "core/directory/Operators.h"

class QComboBox;
class QLabel;
class QSpinBox;

namespace pthost {

class Database;

class SignInDialog : public QDialog {
public:
  SignInDialog(Database& db, QWidget* parent = nullptr);

  [[nodiscard]] const std::optional<Operator>& SignedIn() const { return signedIn_; }

private:
  void TrySignIn();

  Database& db_;
  std::vector<Operator> operators_;
  std::optional<Operator> signedIn_;
  QComboBox* operator_ = nullptr;
  QSpinBox* seat_ = nullptr;
  QLabel* error_ = nullptr;
};

} // namespace pthost
