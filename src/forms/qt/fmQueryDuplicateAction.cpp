#include "forms/qt/fmQueryDuplicateAction.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <QWindow>

#include "forms/qt/AdaptFonts.h"
#include "forms/qt/ScreenMetrics.h"
#include "forms/qt/WidgetScaling.h"
#include "forms/qt/WindowShape.h"

namespace pt {

namespace {

constexpr int kRightShadow = 4;
constexpr int kBottomShadow = 6;

QFont BoldPixels(int pixels) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPixelSize(pixels);
  font.setBold(true);
  return font;
}

QFrame* Panel(QWidget* parent, const char* name) {
  auto* frame = new QFrame(parent);
  frame->setObjectName(QString::fromLatin1(name));
  return frame;
}

void Paint(QWidget& widget, QColor colour) {
  QPalette palette = widget.palette();
  palette.setColor(QPalette::Window, colour);
  widget.setPalette(palette);
  widget.setAutoFillBackground(true);
}

// Items centred, and the selected one stays highlighted while the dialog is in the
// background so that the operator still sees the choice.
class CentredActionDelegate final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto* list = qobject_cast<const QListWidget*>(parent());
    const bool focused = (option.state & QStyle::State_HasFocus) != 0;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const bool background = list == nullptr || !list->window()->isActiveWindow();
    const bool highlighted = focused || (selected && background);
    const QPalette& palette = option.palette;
    painter->fillRect(option.rect, highlighted ? palette.color(QPalette::Active, QPalette::Highlight)
                                               : palette.color(QPalette::Base));
    painter->setPen(highlighted ? palette.color(QPalette::Active, QPalette::HighlightedText)
                                : palette.color(QPalette::Text));
    painter->setFont(option.font);
    const QString text = index.data(Qt::DisplayRole).toString();
    const QFontMetrics metrics(option.font);
    const int x = option.rect.left() + (option.rect.width() - metrics.horizontalAdvance(text)) / 2;
    const int y = option.rect.top() + (option.rect.height() - metrics.height()) / 2;
    painter->drawText(QRect(x, y, metrics.horizontalAdvance(text), metrics.height()), Qt::AlignLeft, text);
  }
};

} // namespace

TfmQueryDuplicateAction::TfmQueryDuplicateAction(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("fmQueryDuplicateAction"));
  setWindowTitle(QString::fromUtf8("Дублирование"));
  BuildLayout();
  resize(393, 172);
  const double scale = NarrowScreenScale();
  if (scale < 1.0) {
    ScaleWidgetTree(*this, scale);
  }
  ShapeWithShadow(*this, pnlRShadow->minimumWidth(), pnlBShadow->minimumHeight());
  AdaptFonts(*this, true);
  lbDuplicateAction->setFocus();
}

void TfmQueryDuplicateAction::BuildLayout() {
  setFont(BoldPixels(16));
  Paint(*this, QColor(255, 255, 224));
  auto* outer = new QGridLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  MainPanel = Panel(this, "MainPanel");
  MainPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  MainPanel->setLineWidth(2);
  outer->addWidget(MainPanel, 0, 0);
  pnlRShadow = Panel(this, "pnlRShadow");
  pnlRShadow->setFixedWidth(kRightShadow);
  Paint(*pnlRShadow, Qt::black);
  outer->addWidget(pnlRShadow, 0, 1, 2, 1);
  pnlBShadow = Panel(this, "pnlBShadow");
  pnlBShadow->setFixedHeight(kBottomShadow);
  Paint(*pnlBShadow, Qt::black);
  outer->addWidget(pnlBShadow, 1, 0);

  auto* main = new QVBoxLayout(MainPanel);
  main->setContentsMargins(2, 2, 2, 2);
  main->setSpacing(0);
  pTop = Panel(MainPanel, "pTop");
  pTop->setFrameStyle(QFrame::Panel | QFrame::Raised);
  pTop->setFixedHeight(35);
  Paint(*pTop, QColor(255, 255, 176));
  auto* top = new QVBoxLayout(pTop);
  top->setContentsMargins(1, 1, 1, 1);
  lMsg = new QLabel(QString::fromUtf8("После дублирования, текущий бланк ..."), pTop);
  lMsg->setObjectName(QStringLiteral("lMsg"));
  lMsg->setAlignment(Qt::AlignCenter);
  lMsg->setFont(BoldPixels(13));
  lMsg->installEventFilter(this);
  top->addWidget(lMsg);
  main->addWidget(pTop);
  auto* pSep2 = Panel(MainPanel, "pSep2");
  pSep2->setFixedHeight(18);
  main->addWidget(pSep2);

  lbDuplicateAction = new QListWidget(MainPanel);
  lbDuplicateAction->setObjectName(QStringLiteral("lbDuplicateAction"));
  lbDuplicateAction->setFrameShape(QFrame::NoFrame);
  lbDuplicateAction->setFont(BoldPixels(16));
  lbDuplicateAction->setItemDelegate(new CentredActionDelegate(lbDuplicateAction));
  lbDuplicateAction->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lbDuplicateAction->addItems(
      {QString::fromUtf8("Отложить"), QString::fromUtf8("Архивировать"), QString::fromUtf8("Аннулировать")});
  lbDuplicateAction->installEventFilter(this);
  lbDuplicateAction->viewport()->installEventFilter(this);
  connect(lbDuplicateAction, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (item->isSelected()) {
      accept();
    }
  });
  main->addWidget(lbDuplicateAction, 1);
  auto* pSep1 = Panel(MainPanel, "pSep1");
  pSep1->setFixedHeight(18);
  main->addWidget(pSep1);
  lMsg->setBuddy(lbDuplicateAction);
}

void TfmQueryDuplicateAction::ShareListHeight() {
  // The three items share the list's height.
  const int itemHeight = std::max(1, lbDuplicateAction->viewport()->height() / lbDuplicateAction->count());
  for (int i = 0; i < lbDuplicateAction->count(); ++i) {
    lbDuplicateAction->item(i)->setSizeHint(QSize(0, itemHeight));
  }
}

int TfmQueryDuplicateAction::Ask() {
  lbDuplicateAction->setCurrentRow(0);
  if (parentWidget() != nullptr) {
    const QRect owner = parentWidget()->window()->frameGeometry();
    move(owner.center() - rect().center());
  }
  return exec() == Accepted ? lbDuplicateAction->currentRow() : -1;
}

void TfmQueryDuplicateAction::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_Space:
    accept();
    return;
  case Qt::Key_Escape:
    reject();
    return;
  default:
    QDialog::keyPressEvent(event);
  }
}

bool TfmQueryDuplicateAction::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbDuplicateAction->viewport() && event->type() == QEvent::Resize) {
    ShareListHeight();
  }
  if (watched == lbDuplicateAction && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    accept(); // the list would otherwise take Space as a selection key
    return true;
  }
  if (watched == lMsg && event->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    if (QWindow* window = windowHandle()) {
      window->startSystemMove();
    }
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

int QueryDuplicateAction() {
  TfmQueryDuplicateAction dialog(QApplication::activeWindow());
  return dialog.Ask();
}

} // namespace pt
