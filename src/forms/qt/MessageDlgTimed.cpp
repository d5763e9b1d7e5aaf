#include "forms/qt/MessageDlgTimed.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <array>
#include <cmath>

#include "forms/qt/AdaptFonts.h"
#include "forms/qt/DialogTexts.h"
#include "forms/qt/ScreenMetrics.h"

namespace pt {

namespace {

constexpr int kIconSize = 32;

QStyle::StandardPixmap IconOf(TMsgDlgType type) {
  switch (type) {
  case TMsgDlgType::mtWarning:
    return QStyle::SP_MessageBoxWarning;
  case TMsgDlgType::mtError:
    return QStyle::SP_MessageBoxCritical;
  case TMsgDlgType::mtInformation:
    return QStyle::SP_MessageBoxInformation;
  case TMsgDlgType::mtConfirmation:
    return QStyle::SP_MessageBoxQuestion;
  case TMsgDlgType::mtCustom:
    break;
  }
  return QStyle::SP_CustomBase;
}

QString CaptionOf(TMsgDlgType type) {
  const std::optional<int> caption = CaptionTextId(type);
  return caption ? DialogText(*caption) : QApplication::applicationDisplayName();
}

int MulDiv(int value, int numerator, int denominator) {
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

} // namespace

TMessageForm::TMessageForm(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                           int16_t timeoutResult, int seconds)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      timer_(std::make_unique<QTimer>()), countdown_(seconds, timeoutResult) {
  Build(text, type, buttons);
  timer_->setInterval(1000);
  connect(timer_.get(), &QTimer::timeout, this, &TMessageForm::Tick);
  timer_->start();
  AdaptFonts(*this, false);
}

TMessageForm::~TMessageForm() {
  timer_->stop();
  timer_->disconnect();
}

void TMessageForm::Build(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
  const QRect screen = MainScreen().geometry;
  QFont dialogFont(QStringLiteral("MS Sans Serif"));
  dialogFont.setPointSize(static_cast<int>(std::lround(11 * NarrowScreenScale())));
  dialogFont.setBold(true);
  setFont(dialogFont);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);

  // Margins and sizes follow the font's average character, in dialog units.
  const QFontMetrics metrics(dialogFont);
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int cx = metrics.horizontalAdvance(alphabet) / 52;
  const int cy = metrics.height();
  const int hMargin = MulDiv(8, cx, 4);
  const int vMargin = MulDiv(8, cy, 8);
  const int hSpacing = MulDiv(10, cx, 4);
  const int vSpacing = MulDiv(10, cy, 8);
  const int buttonWidth = MulDiv(50, cx, 4);
  const int buttonHeight = MulDiv(14, cy, 8);
  const int buttonSpacing = MulDiv(4, cx, 4);

  const QRect textRect =
      metrics.boundingRect(QRect(0, 0, screen.width() / 2, 0), Qt::TextWordWrap | Qt::TextExpandTabs, text);
  const bool hasIcon = type != TMsgDlgType::mtCustom;
  const int iconTextWidth = textRect.width() + (hasIcon ? kIconSize + hSpacing : 0);
  const int iconTextHeight = hasIcon ? std::max(textRect.height(), kIconSize) : textRect.height();

  const std::vector<tMessageButton> shown = MessageButtons(buttons);
  const int count = static_cast<int>(shown.size());
  const int groupWidth = count > 0 ? count * buttonWidth + (count - 1) * buttonSpacing : 0;
  const int clientWidth = std::max(iconTextWidth, groupWidth) + 2 * hMargin;
  const int clientHeight = iconTextHeight + buttonHeight + vSpacing + 2 * vMargin;
  setFixedSize(clientWidth, clientHeight);
  move(screen.x() + screen.width() / 2 - clientWidth / 2,
       screen.y() + screen.height() / 2 - clientHeight / 2);
  setWindowTitle(CaptionOf(type));

  if (hasIcon) {
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    image->setGeometry(hMargin, vMargin, kIconSize, kIconSize);
    image->setPixmap(style()->standardIcon(IconOf(type)).pixmap(kIconSize, kIconSize));
  }
  auto* message = new QLabel(text, this);
  message->setObjectName(QStringLiteral("Message"));
  message->setWordWrap(true);
  message->setGeometry(iconTextWidth - textRect.width() + hMargin, vMargin, textRect.width(),
                       textRect.height());

  const int defaultButton = DefaultButton(buttons);
  cancelResult_ = CancelResult(buttons);
  int x = (clientWidth - groupWidth) / 2;
  const int y = iconTextHeight + vMargin + vSpacing;
  for (const tMessageButton& kind : shown) {
    auto* button = new QPushButton(DialogText(kind.textId), this);
    button->setObjectName(QString::fromLatin1(kind.name));
    button->setGeometry(x, y, buttonWidth, buttonHeight);
    button->setDefault(kind.button == defaultButton);
    button->setAutoDefault(false);
    if (kind.result != mrNone) {
      const int result = kind.result;
      connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
    x += buttonWidth + buttonSpacing;
  }
}

void TMessageForm::Tick() {
  if (const std::optional<int32_t> result = countdown_.Tick()) {
    done(*result);
  }
}

void TMessageForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A question or message takes the keyboard when it comes up, whatever window had it.
  activateWindow();
  raise();
}

void TMessageForm::reject() {
  // Esc and the window's close box answer the cancel button; without one they do nothing.
  if (cancelResult_ != mrNone) {
    done(cancelResult_);
  }
}

int MessageDlgTimed(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int16_t timeoutResult,
                    int seconds) {
  TMessageForm dialog(text, type, buttons, timeoutResult, seconds);
  return dialog.exec();
}

} // namespace pt
