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

struct ButtonKind {
  const char* name;
  int textId;
  int result;
};

// In the order of TMsgDlgBtn.
constexpr std::array<ButtonKind, 11> kButtons = {{
    {"Yes", dtYes, mrYes},
    {"No", dtNo, mrNo},
    {"OK", dtOK, mrOk},
    {"Cancel", dtCancel, mrCancel},
    {"Abort", dtAbort, mrAbort},
    {"Retry", dtRetry, mrRetry},
    {"Ignore", dtIgnore, mrIgnore},
    {"All", dtAll, mrAll},
    {"NoToAll", dtNoToAll, mrNoToAll},
    {"YesToAll", dtYesToAll, mrYesToAll},
    {"Help", dtHelp, mrNone},
}};

bool Has(TMsgDlgButtons set, TMsgDlgBtn button) { return (set & (1u << button)) != 0; }

// The first of the candidates in the set, or -1.
int FirstOf(TMsgDlgButtons set, std::initializer_list<TMsgDlgBtn> candidates) {
  for (TMsgDlgBtn button : candidates) {
    if (Has(set, button)) {
      return button;
    }
  }
  return -1;
}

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
  switch (type) {
  case TMsgDlgType::mtWarning:
    return DialogText(dtWarningCaption);
  case TMsgDlgType::mtError:
    return DialogText(dtErrorCaption);
  case TMsgDlgType::mtInformation:
    return DialogText(dtInformationCaption);
  case TMsgDlgType::mtConfirmation:
    return DialogText(dtConfirmationCaption);
  case TMsgDlgType::mtCustom:
    break;
  }
  return QApplication::applicationDisplayName();
}

int MulDiv(int value, int numerator, int denominator) {
  return static_cast<int>(std::lround(static_cast<double>(value) * numerator / denominator));
}

} // namespace

TMessageForm::TMessageForm(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                           int16_t timeoutResult, int seconds)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      timer_(std::make_unique<QTimer>()), remaining_(seconds), timeoutResult_(timeoutResult) {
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

  int count = 0;
  for (size_t i = 0; i < kButtons.size(); ++i) {
    count += Has(buttons, static_cast<TMsgDlgBtn>(i)) ? 1 : 0;
  }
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

  const int defaultButton = FirstOf(buttons, {mbOK, mbYes, mbRetry});
  const int cancelButton = FirstOf(buttons, {mbCancel, mbNo, mbOK});
  cancelResult_ = cancelButton >= 0 ? kButtons[static_cast<size_t>(cancelButton)].result : mrNone;
  int x = (clientWidth - groupWidth) / 2;
  const int y = iconTextHeight + vMargin + vSpacing;
  for (size_t i = 0; i < kButtons.size(); ++i) {
    if (!Has(buttons, static_cast<TMsgDlgBtn>(i))) {
      continue;
    }
    const ButtonKind& kind = kButtons[i];
    auto* button = new QPushButton(DialogText(kind.textId), this);
    button->setObjectName(QString::fromLatin1(kind.name));
    button->setGeometry(x, y, buttonWidth, buttonHeight);
    button->setDefault(static_cast<int>(i) == defaultButton);
    button->setAutoDefault(false);
    // Help has no help system to open here and, as everywhere, does not close.
    if (kind.result != mrNone) {
      const int result = kind.result;
      connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
    x += buttonWidth + buttonSpacing;
  }
}

void TMessageForm::Tick() {
  if (remaining_ <= 0) {
    return;
  }
  if (--remaining_ == 0) {
    done(timeoutResult_);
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
