#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QListWidget;

namespace pt {

// Asked when a blank without charged money is duplicated: what becomes of the current
// blank. Items 0 "Отложить", 1 "Архивировать", 2 "Аннулировать". Enter, Space or a
// double click on the selected item confirm; Esc and the close box cancel. The dialog is
// dragged by its message.
class TfmQueryDuplicateAction final : public QDialog {
  Q_OBJECT

public:
  explicit TfmQueryDuplicateAction(QWidget* owner);

  // The selected index on confirmation, -1 when cancelled.
  int Ask();

protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The controls come from the dialog's description; this wires them up.
  void ConnectControls();
  void ShareListHeight();

  QFrame* MainPanel = nullptr;
  QFrame* pTop = nullptr;
  QLabel* lMsg = nullptr;
  QListWidget* lbDuplicateAction = nullptr;
  QFrame* pnlRShadow = nullptr;
  QFrame* pnlBShadow = nullptr;
};

// 0 postpone, 1 archive, 2 annul, -1 cancelled; owned by the active window.
int QueryDuplicateAction();

} // namespace pt
