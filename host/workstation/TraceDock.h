#pragma once
// The decoded message trace in a dock: every message between host and module as one
// line, new lines taken from the trace as they come, filtered by any text in them.

#include <QDockWidget>
#include <QTimer>

class QLineEdit;
class QListView;
class QSortFilterProxyModel;
class QStringListModel;

namespace pthost {

class Trace;

class TraceDock : public QDockWidget {
public:
  TraceDock(const Trace& trace, QWidget* parent = nullptr);

  // Takes the trace's new entries now.
  void Catch();
  void SetFilter(const QString& text);
  [[nodiscard]] int ShownLines() const;

private:
  const Trace& trace_;
  size_t taken_ = 0;
  QStringListModel* lines_ = nullptr;
  QSortFilterProxyModel* filtered_ = nullptr;
  QLineEdit* filter_ = nullptr;
  QListView* view_ = nullptr;
  QTimer poll_;
};

} // namespace pthost
