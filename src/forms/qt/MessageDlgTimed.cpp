#include "forms/qt/MessageDlgTimed.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <algorithm>
#include <array>

#include "forms/model/DialogDesign.h"
#include "forms/qt/AdaptFonts.h"
#include "forms/qt/DialogTexts.h"
#include "forms/qt/ScreenMetrics.h"

namespace pt {

namespace {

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

QRect RectOf(const tDesignRect& rect) { return QRect(rect.left, rect.top, rect.width, rect.height); }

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
  dialogFont.setPointSize(MessageDialogFontPoints(screen.width()));
  dialogFont.setBold(true);
  setFont(dialogFont);
  QPalette palette = this->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);

  // Margins and sizes follow the font's average character, in dialog units.
  const QFontMetrics metrics(dialogFont);
  const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const QRect textRect =
      metrics.boundingRect(QRect(0, 0, screen.width() / 2, 0), Qt::TextWordWrap | Qt::TextExpandTabs, text);
  const bool hasIcon = type != TMsgDlgType::mtCustom;
  int count = 0;
  for (size_t i = 0; i < kButtons.size(); ++i) {
    count += Has(buttons, static_cast<TMsgDlgBtn>(i)) ? 1 : 0;
  }
  const tMessageDialogLayout layout = MessageDialogLayout({metrics.horizontalAdvance(alphabet) / 52,
                                                           metrics.height(),
                                                           {textRect.width(), textRect.height()},
                                                           hasIcon,
                                                           count,
                                                           {screen.width(), screen.height()}});
  setFixedSize(layout.client.width, layout.client.height);
  move(screen.x() + layout.window.left, screen.y() + layout.window.top);
  setWindowTitle(CaptionOf(type));

  if (hasIcon) {
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    image->setGeometry(RectOf(layout.icon));
    image->setPixmap(style()->standardIcon(IconOf(type)).pixmap(kMessageIconSize, kMessageIconSize));
  }
  auto* message = new QLabel(text, this);
  message->setObjectName(QStringLiteral("Message"));
  message->setWordWrap(true);
  message->setGeometry(RectOf(layout.message));

  const int defaultButton = FirstOf(buttons, {mbOK, mbYes, mbRetry});
  const int cancelButton = FirstOf(buttons, {mbCancel, mbNo, mbOK});
  cancelResult_ = cancelButton >= 0 ? kButtons[static_cast<size_t>(cancelButton)].result : mrNone;
  auto place = layout.buttons.begin();
  for (size_t i = 0; i < kButtons.size(); ++i) {
    if (!Has(buttons, static_cast<TMsgDlgBtn>(i))) {
      continue;
    }
    const ButtonKind& kind = kButtons[i];
    auto* button = new QPushButton(DialogText(kind.textId), this);
    button->setObjectName(QString::fromLatin1(kind.name));
    button->setGeometry(RectOf(*place++));
    button->setDefault(static_cast<int>(i) == defaultButton);
    button->setAutoDefault(false);
    // Help has no help system to open here and, as everywhere, does not close.
    if (kind.result != mrNone) {
      const int result = kind.result;
      connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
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
