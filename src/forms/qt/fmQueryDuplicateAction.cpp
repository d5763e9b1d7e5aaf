#include "forms/qt/fmQueryDuplicateAction.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWindow>

#include "forms/model/DialogDesign.h"
#include "forms/model/ListDialogKeys.h"
#include "forms/qt/AdaptFonts.h"
#include "forms/qt/FormBuilder.h"
#include "forms/qt/ScreenMetrics.h"
#include "forms/qt/VirtualKeys.h"
#include "forms/qt/WindowShape.h"

namespace pt {

namespace {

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

tListKeyAction KeyAction(const QKeyEvent& event) {
  return ListDialogKeyAction(tListDialog::DuplicateAction, VirtualKeyOf(event.key(), event.modifiers()));
}

} // namespace

TfmQueryDuplicateAction::TfmQueryDuplicateAction(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("fmQueryDuplicateAction"));
  setWindowTitle(QString::fromUtf8("Дублирование"));
  tQtFormBuilder built(*this, DuplicateActionDesign());
  // Shrunk for a narrow screen before the shape is cut, so that the shadow stays aligned.
  built.Place(NarrowScreenScale());
  built.Bind(MainPanel, "MainPanel");
  built.Bind(pTop, "pTop");
  built.Bind(lMsg, "lMsg");
  built.Bind(lbDuplicateAction, "lbDuplicateAction");
  built.Bind(pnlRShadow, "pnlRShadow");
  built.Bind(pnlBShadow, "pnlBShadow");
  ConnectControls();
  ShapeWithShadow(*this, pnlRShadow->width(), pnlBShadow->height());
  AdaptFonts(*this, true);
  lbDuplicateAction->setFocus();
}

void TfmQueryDuplicateAction::ConnectControls() {
  lMsg->installEventFilter(this);
  lbDuplicateAction->setItemDelegate(new CentredActionDelegate(lbDuplicateAction));
  lbDuplicateAction->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lbDuplicateAction->installEventFilter(this);
  lbDuplicateAction->viewport()->installEventFilter(this);
  connect(lbDuplicateAction, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    if (item->isSelected()) {
      accept();
    }
  });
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
  switch (KeyAction(*event)) {
  case tListKeyAction::Confirm:
    accept();
    return;
  case tListKeyAction::Cancel:
    reject();
    return;
  case tListKeyAction::ToggleTick:
  case tListKeyAction::None:
    QDialog::keyPressEvent(event);
  }
}

bool TfmQueryDuplicateAction::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbDuplicateAction->viewport() && event->type() == QEvent::Resize) {
    ShareListHeight();
  }
  // The list would otherwise take Space as a selection key.
  if (watched == lbDuplicateAction && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
      KeyAction(*static_cast<QKeyEvent*>(event)) == tListKeyAction::Confirm) {
    accept();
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
