/*
 * Presents a list of queue rows as a read-only table, one order per row. SetRows replaces the
 * whole list, and data and headerData turn its fields into operator text by column. Row numbers
 * and RowAt pointers hold only until the next SetRows; RowOfOrder finds an order again by its id.
 */
#include "workstation/QueueModel.h"

#include <QBrush>
#include <QColor>

namespace pthost {

QString MoneyText(Money value) { return QString::fromStdString(FormatMoney(value)); }

void QueueModel::SetRows(std::vector<QueueRow> rows) {
  beginResetModel();
  rows_ = std::move(rows);
  endResetModel();
}

// Null for a row out of range, including the -1 of an invalid index, which data relies on.
const QueueRow* QueueModel::RowAt(int row) const {
  return row >= 0 && static_cast<size_t>(row) < rows_.size() ? &rows_[static_cast<size_t>(row)] : nullptr;
}

int QueueModel::RowOfOrder(int64_t orderId) const {
  for (size_t i = 0; i < rows_.size(); ++i)
    if (rows_[i].orderId == orderId)
      return static_cast<int>(i);
  return -1;
}

int QueueModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a cell, and cells of a table have no children.
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int QueueModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant QueueModel::data(const QModelIndex& index, int role) const {
  const QueueRow* row = RowAt(index.row());
  if (row == nullptr)
    return {};
  // Closed orders are greyed; other rows fall through to an empty value, which leaves the view's
  // default colour.
  if (role == Qt::ForegroundRole && row->queue == "closed")
    return QBrush(QColor(0x60, 0x60, 0x60));
  if (role == Qt::TextAlignmentRole && (index.column() == Sum || index.column() == Number))
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  if (role != Qt::DisplayRole)
    return {};
  switch (index.column()) {
  case Queue:
    return QString::fromStdString(QueueTitle(row->queue));
  case Number:
    return QString::number(row->orderNo);
  case Time:
    return QString::fromStdString(FormatTimeOfDay(row->created)).left(5);
  case Called:
    return QString::fromStdString(row->called);
  case Status:
    return QString::fromStdString(StatusTitle(row->status));
  case Sum:
    return MoneyText(row->sum);
  case Owner:
    return row->ownerSeat == 0
               ? QString()
               : QStringLiteral("место %1, оператор %2").arg(row->ownerSeat).arg(row->ownerOperator);
  default:
    return {};
  }
}

QVariant QueueModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return {};
  // Titles stand in the order of the Column enum, so a new column needs its title at the same
  // position.
  static const char* const kTitles[] = {"Очередь", "№",     "Время",      "Вызываемый",
                                        "Статус",  "Сумма", "Обслуживает"};
  return section >= 0 && section < ColumnCount ? QString::fromUtf8(kTitles[section]) : QVariant();
}

} // namespace pthost
