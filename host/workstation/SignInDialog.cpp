/*
 * Lets an operator pick a name and a seat, and closes as accepted only when CheckSignIn returns an
 * operator. The combo is filled in the order of operators_, so its index is also the index into
 * that list. A refusal leaves the dialog open with an error and signedIn_ empty.
 */
#include "workstation/SignInDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace pthost {

SignInDialog::SignInDialog(Database& db, QWidget* parent)
    : QDialog(parent), db_(db), operators_(LoadOperators(db)) {
  setObjectName("SignInDialog");
  setWindowTitle(QStringLiteral("Вход оператора"));
  auto* form = new QFormLayout(this);
  operator_ = new QComboBox(this);
  operator_->setObjectName("cbxOperator");
  for (const Operator& person : operators_)
    operator_->addItem(QStringLiteral("%1  %2").arg(person.id).arg(QString::fromStdString(person.name)));
  seat_ = new QSpinBox(this);
  seat_->setObjectName("edSeat");
  seat_->setRange(0, 999);
  // The seat follows the operator chosen: most sign in where they always work.
  auto ownSeat = [this](int index) {
    if (index >= 0 && static_cast<size_t>(index) < operators_.size())
      seat_->setValue(operators_[static_cast<size_t>(index)].seat);
  };
  connect(operator_, &QComboBox::currentIndexChanged, this, ownSeat);
  // The combo was filled before the signal was connected, so the first operator's seat has to be
  // set by hand. With no operators the index is -1 and the seat stays as it is.
  ownSeat(operator_->currentIndex());
  error_ = new QLabel(this);
  error_->setObjectName("lblSignInError");
  error_->setStyleSheet("color: #b00000");
  form->addRow(QStringLiteral("Оператор"), operator_);
  form->addRow(QStringLiteral("Рабочее место"), seat_);
  form->addRow(error_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("Войти"));
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { TrySignIn(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  form->addRow(buttons);
  operator_->setFocus();
}

void SignInDialog::TrySignIn() {
  const int index = operator_->currentIndex();
  // With an empty operator list there is nothing to check, and the button does nothing.
  if (index < 0 || static_cast<size_t>(index) >= operators_.size())
    return;
  signedIn_ = CheckSignIn(db_, operators_[static_cast<size_t>(index)].id, seat_->value());
  if (!signedIn_) {
    error_->setText(QStringLiteral("Оператор не работает на этом месте"));
    return;
  }
  accept();
}

} // namespace pthost
