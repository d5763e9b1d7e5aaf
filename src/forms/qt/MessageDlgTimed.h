#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <memory>

#include "forms/model/DialogAsks.h"
#include "forms/model/MessageRules.h"

class QTimer;

namespace pt {

// The message dialog: an icon, the text and a row of buttons, sized from the font and
// centred on the main monitor. A one-second timer counts the given seconds down and
// closes the dialog with the time-out result when they run out; 0 or fewer seconds never
// close it. Esc answers the cancel button, Enter the default button.
class TMessageForm final : public QDialog {
  Q_OBJECT

public:
  TMessageForm(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int16_t timeoutResult,
               int seconds);
  ~TMessageForm() override;

  [[nodiscard]] int RemainingSeconds() const { return countdown_.Remaining(); }

public slots:
  // One second has passed.
  void Tick();

protected:
  void reject() override;
  void showEvent(QShowEvent* event) override;

private:
  void Build(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons);

  std::unique_ptr<QTimer> timer_;
  tCountdown countdown_;
  int cancelResult_ = mrNone;
};

// Builds the dialog, shows it modally and returns its result (the time-out result when it
// closed by itself).
int MessageDlgTimed(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int16_t timeoutResult,
                    int seconds);

} // namespace pt
