#include "desk/QtFormCommands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace pthost {

namespace {

constexpr int kDialogPollMs = 10;

QAction* FindItem(const QString& name) {
  if (QApplication::instance() == nullptr)
    return nullptr;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (auto* item = window->findChild<QAction*>(name); item != nullptr)
      return item;
  return nullptr;
}

// Presses Enter in every modal dialog that opens while the command runs, so that the
// question is answered with its default button as an operator in a hurry would.
class DialogAnswerer {
public:
  DialogAnswerer() {
    QObject::connect(&timer_, &QTimer::timeout, [] {
      if (QWidget* dialog = QApplication::activeModalWidget()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QWidget* target = dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog;
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
      }
    });
    timer_.start(kDialogPollMs);
  }

private:
  QTimer timer_;
};

} // namespace

bool QtFormCommands::Run(const std::string& item) {
  QAction* action = FindItem(QString::fromStdString(item));
  if (action == nullptr || !action->isEnabled())
    return false;
  DialogAnswerer answerer;
  action->trigger();
  return true;
}

} // namespace pthost
