/*
 * Shows both sides of a call and turns button clicks into actions on the CallDesk, from which it
 * reads everything it displays. AddButton files each button under its CallAction, so Act serves
 * clicks and outside callers alike, and Refresh enables the buttons by asking the desk about each
 * action. Act runs the action and then acted_, and leaves refreshing the panel to its callers.
 */
#include "workstation/CallPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <stdexcept>

namespace pthost {

namespace {

// An absent side shows a dash even when selected, though ShowSide still highlights it.
QString SideText(const SideView& side, bool selected) {
  if (!side.present)
    return QStringLiteral("—");
  const QString text = QString::fromStdString(side.number + "  " + side.state);
  return selected ? QStringLiteral("▶ %1  (выбран)").arg(text) : text;
}

void ShowSide(QLabel& label, const SideView& side, bool selected) {
  label.setText(SideText(side, selected));
  label.setStyleSheet(selected ? QStringLiteral("background: #c8e0ff; font-weight: bold") : QString());
}

// 65 seconds gives 65 / 60 = 1 and 65 % 60 = 5, padded to "1:05". Minutes are not carried into
// hours: 3700 seconds reads "61:40".
QString TalkText(bool talking, int32_t seconds) {
  return QStringLiteral("%1 %2:%3")
      .arg(talking ? QStringLiteral("Разговор") : QStringLiteral("Нет разговора"))
      .arg(seconds / 60)
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void FillCombo(QComboBox& combo, const std::vector<std::string>& texts) {
  combo.clear();
  for (const std::string& text : texts)
    combo.addItem(QString::fromStdString(text));
}

} // namespace

CallPanel::CallPanel(CallDesk& calls, std::function<void()> acted,
                     std::function<void(const QString&)> refused, QWidget* parent)
    : QGroupBox(QStringLiteral("Вызовы"), parent), calls_(calls), acted_(std::move(acted)),
      refused_(std::move(refused)) {
  setObjectName("CallPanel");
  auto* grid = new QGridLayout(this);
  dialA_ = new QComboBox(this);
  dialA_->setObjectName("cbxDialA");
  dialA_->setEditable(true); // the caller's number of an incoming call may be typed
  dialB_ = new QComboBox(this);
  dialB_->setObjectName("cbxDialB");
  sideA_ = new QLabel(this);
  sideA_->setObjectName("lblSideA");
  sideB_ = new QLabel(this);
  sideB_->setObjectName("lblSideB");
  talk_ = new QLabel(this);
  talk_->setObjectName("lblTalk");

  grid->addWidget(new QLabel(QStringLiteral("A"), this), 0, 0);
  grid->addWidget(dialA_, 0, 1, 1, 2);
  grid->addWidget(sideA_, 0, 3, 1, 2);
  grid->addWidget(AddButton(CallAction::IncomingA, "btnIncomingA", "Входящий"), 1, 0, 1, 2);
  grid->addWidget(AddButton(CallAction::DialA, "btnDialA", "Набрать"), 1, 2);
  grid->addWidget(AddButton(CallAction::AnswerA, "btnAnswerA", "Ответ"), 1, 3);
  grid->addWidget(AddButton(CallAction::HangUpA, "btnHangUpA", "Отбой"), 1, 4);
  grid->addWidget(new QLabel(QStringLiteral("B"), this), 2, 0);
  grid->addWidget(dialB_, 2, 1, 1, 2);
  grid->addWidget(sideB_, 2, 3, 1, 2);
  grid->addWidget(AddButton(CallAction::DialB, "btnDialB", "Набрать"), 3, 2);
  grid->addWidget(AddButton(CallAction::AnswerB, "btnAnswerB", "Ответ"), 3, 3);
  grid->addWidget(AddButton(CallAction::HangUpB, "btnHangUpB", "Отбой"), 3, 4);
  grid->addWidget(talk_, 4, 0, 1, 3);
  grid->addWidget(AddButton(CallAction::Break, "btnBreak", "Разрыв"), 4, 4);
  grid->setColumnStretch(1, 1);
  // Must come last, because it walks buttons_ and dereferences the combos and labels made above.
  Refresh();
}

QPushButton* CallPanel::AddButton(CallAction action, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), this);
  button->setObjectName(name);
  connect(button, &QPushButton::clicked, this, [this, action] { Act(action); });
  buttons_[action] = button;
  return button;
}

void CallPanel::Act(CallAction action) {
  // Act is public and a button's state is only as fresh as the last Refresh, so the desk is asked
  // again.
  if (!calls_.Can(action))
    return;
  try {
    // Actions other than DialA take their index from side B's list. With no entry chosen the index
    // is -1 and 0 is passed on instead.
    const int index = action == CallAction::DialA ? dialA_->currentIndex() : dialB_->currentIndex();
    calls_.Do(action, dialA_->currentText().trimmed().toStdString(), index < 0 ? 0 : index);
  } catch (const std::exception& error) {
    refused_(QString::fromStdString(error.what()));
  }
  // Reached after a refusal too, since the catch above does not return.
  acted_();
}

void CallPanel::Refresh() {
  for (const auto& [action, button] : buttons_)
    button->setEnabled(calls_.Can(action));
  // Refilling clears each combo, so the choice returns to the first entry and a number typed for
  // side A is lost. RefreshTalk leaves the combos alone, so it can run during a talk without
  // disturbing them.
  FillCombo(*dialA_, calls_.DialList('A'));
  FillCombo(*dialB_, calls_.DialList('B'));
  RefreshTalk();
}

void CallPanel::RefreshTalk() {
  ShowSide(*sideA_, calls_.Side('A'), calls_.Selected() == 'A');
  ShowSide(*sideB_, calls_.Side('B'), calls_.Selected() == 'B');
  talk_->setText(TalkText(calls_.Talking(), calls_.TalkSeconds()));
}

} // namespace pthost
