#pragma once
// The call panel of the order in front of the operator: side A (the caller) and side B
// (the called party through the card service), each dialled from the blank's own dial
// list, answered and hung up; the connection's break; the talk's running time.

#include <QGroupBox>

#include <functional>
#include <map>

#include "core/desk/CallDesk.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace pthost {

class CallPanel : public QGroupBox {
public:
  // `acted` runs after every action (the order follows it); `refused` shows a refusal.
  CallPanel(CallDesk& calls, std::function<void()> acted, std::function<void(const QString&)> refused,
            QWidget* parent = nullptr);

  // Carries out an action as its button does.
  void Act(CallAction action);
  // Everything again: buttons, sides, dial lists.
  void Refresh();
  // The talk's time and the sides' states only (every second of a talk).
  void RefreshTalk();

private:
  QPushButton* AddButton(CallAction action, const char* name, const char* caption);
  QWidget* SideRow(char side);

  CallDesk& calls_;
  std::function<void()> acted_;
  std::function<void(const QString&)> refused_;
  std::map<CallAction, QPushButton*> buttons_;
  QComboBox* dialA_ = nullptr;
  QComboBox* dialB_ = nullptr;
  QLabel* sideA_ = nullptr;
  QLabel* sideB_ = nullptr;
  QLabel* talk_ = nullptr;
};

} // namespace pthost
