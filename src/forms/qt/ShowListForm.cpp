/*
 * Runs a frameless modal list and hands the choice back to the caller. One dialog holds two lists,
 * of which PickOne and PickSeveral each show one; they fill it, place the window and block in
 * exec(). Keys and clicks end that loop through accept() or reject(), with the taken row left in
 * `chosen_`. Fill and Place use the same item height, so the window's computed height matches the
 * rows it shows.
 */
#include "forms/qt/ShowListForm.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QListWidget>
#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "forms/model/DialogDesign.h"
#include "forms/model/FormScaling.h"
#include "forms/model/ListDialogKeys.h"
#include "forms/model/PickListPlacement.h"
#include "forms/qt/ScreenMetrics.h"
#include "forms/qt/VirtualKeys.h"

namespace pt {

namespace {

// The list as the design gives it, shrunk on a narrow screen.
tControlDesign ListDesign() { return Scaled(PickListDesign(), NarrowScreenScale()).At("lbItems"); }

// Both lists get the same font, which lets Place measure with the font of lbItems whichever list
// is shown. With the horizontal scroll bar off, a line wider than the window cannot be scrolled
// into view.
QListWidget* NewList(QWidget* parent, const char* name, const QFont& font) {
  auto* list = new QListWidget(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setFont(font);
  list->setFrameShape(QFrame::NoFrame);
  list->setUniformItemSizes(true);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette palette = list->palette();
  palette.setColor(QPalette::Base, Qt::white);
  list->setPalette(palette);
  return list;
}

// Rows keep the order of `lines`, so a row number is also an index into the caller's lines. The
// old items go first, which also drops the current row.
void Fill(QListWidget& list, const QStringList& lines, int itemHeight) {
  list.clear();
  for (const QString& line : lines) {
    auto* item = new QListWidgetItem(line, &list);
    item->setSizeHint(QSize(0, itemHeight));
  }
}

} // namespace

// Gathers the frame in screen coordinates and leaves the arithmetic to PickListRect. Controls go
// through mapToGlobal because their own positions are relative to their parents. The style is
// asked for the scroll bar's width, so a QApplication must exist.
QRect PickListGeometry(const tPickListPlacement& placement, int lineCount, int widestLine, int itemHeight) {
  const auto onScreen = [](const QWidget& control) {
    const QPoint at = control.mapToGlobal(QPoint(0, 0));
    return tScreenRect{at.x(), at.y(), control.width(), control.height()};
  };
  const QRect area = MainScreenArea();
  tPickListFrame frame;
  if (placement.anchor != nullptr) {
    frame.anchor = onScreen(*placement.anchor);
  }
  frame.designWidth = PickListDesign().client.width;
  frame.scrollBarWidth = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  frame.dy = placement.dy;
  frame.dx = placement.dx;
  frame.widthRule = placement.widthRule;
  frame.heightRule = placement.heightRule;
  frame.bounds = placement.bounds != nullptr ? onScreen(*placement.bounds)
                                             : tScreenRect{area.x(), area.y(), area.width(), area.height()};
  const tScreenRect rect = PickListRect(frame, lineCount, widestLine, itemHeight);
  return {rect.left, rect.top, rect.width, rect.height};
}

TShowListForm::TShowListForm(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("ShowListForm"));
  resize(PickListDesign().client.width, PickListDesign().client.height);
  const tFontDesign listFont = ListDesign().font.value_or(PickListDesign().font);
  QFont font(QString::fromStdString(listFont.face));
  font.setPixelSize(listFont.pixels);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  lbItems = NewList(this, "lbItems", font);
  clbItems = NewList(this, "clbItems", font);
  clbItems->hide();
  layout->addWidget(lbItems);
  layout->addWidget(clbItems);
  // Qt delivers an item view's mouse events to its viewport, so the filter sits there and not on
  // the list. The check list has no filter, which leaves its clicks free to tick lines.
  lbItems->viewport()->installEventFilter(this);
}

int TShowListForm::ItemHeight() const { return ListDesign().itemHeight; }

// isVisibleTo looks past the dialog's own state, so the answer is right while the dialog is still
// hidden; isVisible would be false for both lists then.
QListWidget* TShowListForm::VisibleList() const { return clbItems->isVisibleTo(this) ? clbItems : lbItems; }

void TShowListForm::Place(const tPickListPlacement& placement, const QStringList& lines) {
  const QFontMetrics metrics(lbItems->font());
  int widest = 0;
  for (const QString& line : lines) {
    widest = std::max(widest, metrics.horizontalAdvance(line));
  }
  setGeometry(PickListGeometry(placement, static_cast<int>(lines.size()), widest, ItemHeight()));
}

// A `preselected` outside the list, such as 5 for three lines or -1, sets no row here, and
// showEvent then selects row 0.
int TShowListForm::PickOne(const tPickListPlacement& placement, const QStringList& lines, int preselected) {
  clbItems->hide();
  lbItems->show();
  Fill(*lbItems, lines, ItemHeight());
  if (preselected >= 0 && preselected < lbItems->count()) {
    lbItems->setCurrentRow(preselected);
  }
  Place(placement, lines);
  // Cleared before the loop starts, so a choice from an earlier run cannot remain.
  chosen_ = -1;
  return exec() == Accepted ? chosen_ : -1;
}

// `lines` is written only after confirmation, so cancelling leaves the caller's ticks as they
// were. Confirming goes through TakeSelected, which needs a selected row: an empty list therefore
// returns false.
bool TShowListForm::PickSeveral(const tPickListPlacement& placement, std::vector<tCheckLine>& lines) {
  lbItems->hide();
  clbItems->show();
  QStringList texts;
  for (const tCheckLine& line : lines) {
    texts << line.text;
  }
  Fill(*clbItems, texts, ItemHeight());
  for (int i = 0; i < clbItems->count(); ++i) {
    QListWidgetItem* item = clbItems->item(i);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a check box only for an item that has a check state, so unticked lines are set to
    // Unchecked explicitly.
    item->setCheckState(lines[static_cast<size_t>(i)].ticked ? Qt::Checked : Qt::Unchecked);
  }
  Place(placement, texts);
  chosen_ = -1;
  if (exec() != Accepted) {
    return false;
  }
  for (int i = 0; i < clbItems->count(); ++i) {
    lines[static_cast<size_t>(i)].ticked = clbItems->item(i)->checkState() == Qt::Checked;
  }
  return true;
}

// Setting the current row also selects it, so Enter has a line to take from the start. The focus
// goes to the list so that arrows and Space work at once.
void TShowListForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  QListWidget* list = VisibleList();
  if (list->count() > 0 && list->currentRow() < 0) {
    list->setCurrentRow(0);
  }
  list->setFocus();
}

// Qt keeps the current row and the selection apart, so a current row that is not selected counts
// as no choice and cancels the dialog.
void TShowListForm::TakeSelected() {
  const QListWidgetItem* current = VisibleList()->currentItem();
  chosen_ = current != nullptr && current->isSelected() ? VisibleList()->row(current) : -1;
  if (chosen_ >= 0) {
    accept();
  } else {
    reject();
  }
}

// The focused list sees a key first; what it ignores, such as Enter and Esc, comes up to the
// dialog and is translated to the key number that ListDialogKeyAction expects.
void TShowListForm::keyPressEvent(QKeyEvent* event) {
  const tListDialog dialog = VisibleList() == clbItems ? tListDialog::CheckList : tListDialog::PickList;
  switch (ListDialogKeyAction(dialog, VirtualKeyOf(event->key(), event->modifiers()))) {
  case tListKeyAction::Confirm:
    TakeSelected();
    return;
  case tListKeyAction::Cancel:
    reject();
    return;
  case tListKeyAction::ToggleTick: // the check list ticks with its own Space
  case tListKeyAction::None:
    QDialog::keyPressEvent(event);
  }
}

bool TShowListForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lbItems->viewport() && event->type() == QEvent::MouseButtonPress) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() == Qt::LeftButton) {
      const int row = lbItems->indexAt(mouse->position().toPoint()).row();
      if (row >= 0) {
        chosen_ = row;
        lbItems->setCurrentRow(row);
        accept();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

int ShowPickList(QWidget* anchor, int dy, int dx, int widthRule, int heightRule, const QStringList& lines,
                 int preselected, QWidget* bounds) {
  // The window that holds the anchor owns the dialog, and the dialog lives only for this call,
  // which returns once the user has chosen or cancelled.
  TShowListForm form(anchor != nullptr ? anchor->window() : nullptr);
  return form.PickOne({anchor, dy, dx, widthRule, heightRule, bounds}, lines, preselected);
}

bool ShowCheckList(QWidget* anchor, int dy, int dx, int widthRule, int heightRule,
                   std::vector<tCheckLine>& lines, QWidget* bounds) {
  TShowListForm form(anchor != nullptr ? anchor->window() : nullptr);
  return form.PickSeveral({anchor, dy, dx, widthRule, heightRule, bounds}, lines);
}

} // namespace pt
