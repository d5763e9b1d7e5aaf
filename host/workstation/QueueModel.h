#pragma once
// The queues as a table: one row per order, the queue it is in, its number, time, called
// place and number, status, sum, and who serves it.

#include <QAbstractTableModel>

#include <vector>

#include "core/desk/Queues.h"

namespace pthost {

class QueueModel : public QAbstractTableModel {
public:
  enum Column { Queue, Number, Time, Called, Status, Sum, Owner, ColumnCount };

  void SetRows(std::vector<QueueRow> rows);
  [[nodiscard]] const QueueRow* RowAt(int row) const;
  // The row of an order, -1 when it is not listed.
  [[nodiscard]] int RowOfOrder(int64_t orderId) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  std::vector<QueueRow> rows_;
};

// Money for the operator: two decimals.
QString MoneyText(Money value);

} // namespace pthost
