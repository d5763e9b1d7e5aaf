/*
 * Builds and runs the modal message dialog. The constructor measures the text, places icon,
 * message and buttons once, then starts a one-second timer whose ticks feed the countdown. A
 * button click, the countdown's result and a dismissal all end in done(), and exec() hands that
 * code back to the caller of MessageDlgTimed. Which buttons appear, where they go and what they
 * answer comes from the model's rules; the code here measures, places and connects.
 */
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
  // mtCustom ends up here. Build makes no icon label for that type, so the value is not drawn.
  return QStyle::SP_CustomBase;
}

QString CaptionOf(TMsgDlgType type) {
  const std::optional<int> caption = CaptionTextId(type);
  // A type without a caption text of its own shows the application's display name.
  return caption ? DialogText(*caption) : QApplication::applicationDisplayName();
}

QRect RectOf(const tDesignRect& rect) { return QRect(rect.left, rect.top, rect.width, rect.height); }

} // namespace

TMessageForm::TMessageForm(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                           int16_t timeoutResult, int seconds)
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint),
      timer_(std::make_unique<QTimer>()), countdown_(seconds, timeoutResult) {
  Build(text, type, buttons);
  timer_->setInterval(1000);
  connect(timer_.get(), &QTimer::timeout, this, &TMessageForm::Tick);
  // Ticks are delivered only while an event loop runs, which in MessageDlgTimed is the one inside
  // exec().
  timer_->start();
  AdaptFonts(*this, false);
}

TMessageForm::~TMessageForm() {
  // countdown_ is declared after timer_ and so is destroyed before it; the timer is silenced
  // first, so that no tick can reach a form being torn down.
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
  // The text wraps at half the screen's width, for example at 960 pixels on a 1920 pixel screen.
  // The height of 0 is no limit: the returned rectangle grows downwards with the lines.
  const QRect textRect =
      metrics.boundingRect(QRect(0, 0, screen.width() / 2, 0), Qt::TextWordWrap | Qt::TextExpandTabs, text);
  const bool hasIcon = type != TMsgDlgType::mtCustom;
  const std::vector<tMessageButton> shown = MessageButtons(buttons);
  const int count = static_cast<int>(shown.size());
  // The alphabet has 52 letters, so the division gives the average letter width in whole pixels: a
  // width of 430 gives 8.
  const tMessageDialogLayout layout = MessageDialogLayout({metrics.horizontalAdvance(alphabet) / 52,
                                                           metrics.height(),
                                                           {textRect.width(), textRect.height()},
                                                           hasIcon,
                                                           count,
                                                           {screen.width(), screen.height()}});
  setFixedSize(layout.client.width, layout.client.height);
  // The layout is given only the screen's size, so its position is relative to the screen. The
  // origin is added here: a left of 500 on a screen starting at 1920 becomes 2420.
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

  const int defaultButton = DefaultButton(buttons);
  cancelResult_ = CancelResult(buttons);
  // The rectangles are consumed in step with the buttons in shown, so the layout has to supply one
  // for each of them, in the same order.
  auto place = layout.buttons.begin();
  for (const tMessageButton& kind : shown) {
    auto* button = new QPushButton(DialogText(kind.textId), this);
    button->setObjectName(QString::fromLatin1(kind.name));
    button->setGeometry(RectOf(*place++));
    button->setDefault(kind.button == defaultButton);
    // With auto-default on, a focused button would take over as the default; off, Enter stays with
    // the button chosen by DefaultButton.
    button->setAutoDefault(false);
    // A button whose result is mrNone gets no handler, so clicking it leaves the dialog open.
    if (kind.result != mrNone) {
      const int result = kind.result;
      connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
    }
  }
}

void TMessageForm::Tick() {
  // An empty result means the countdown goes on and the dialog stays open.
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
    // Calls done() directly, because QDialog::reject() would return 0 instead of the cancel
    // button's result.
    done(cancelResult_);
  }
}

int MessageDlgTimed(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int16_t timeoutResult,
                    int seconds) {
  TMessageForm dialog(text, type, buttons, timeoutResult, seconds);
  return dialog.exec();
}

} // namespace pt
