/*
 * Polls the trace by timer and appends its new entries to a list seen through a filter. Lines go
 * into lines_, filtered_ passes on those that match, and view_ shows the result. taken_ counts the
 * entries already copied, so each poll formats only what is new.
 */
#include "workstation/TraceDock.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QListView>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QVBoxLayout>

#include "core/protocol/Trace.h"

namespace pthost {

namespace {

constexpr int kPollMs = 300;

} // namespace

TraceDock::TraceDock(const Trace& trace, QWidget* parent)
    : QDockWidget(QStringLiteral("Трасса сообщений"), parent), trace_(trace) {
  setObjectName("TraceDock");
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(2, 2, 2, 2);
  filter_ = new QLineEdit(body);
  filter_->setObjectName("edTraceFilter");
  filter_->setPlaceholderText(QStringLiteral("Фильтр: pmArchive, hmShowMessage, 0x1001..."));
  filter_->setClearButtonEnabled(true);
  lines_ = new QStringListModel(this);
  filtered_ = new QSortFilterProxyModel(this);
  filtered_->setSourceModel(lines_);
  filtered_->setFilterCaseSensitivity(Qt::CaseInsensitive);
  view_ = new QListView(body);
  view_->setObjectName("lvTrace");
  view_->setModel(filtered_);
  view_->setUniformItemSizes(true);
  view_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  layout->addWidget(filter_);
  layout->addWidget(view_);
  setWidget(body);
  connect(filter_, &QLineEdit::textChanged, this, [this](const QString& text) { SetFilter(text); });
  connect(&poll_, &QTimer::timeout, this, [this] { Catch(); });
  poll_.start(kPollMs);
}

void TraceDock::Catch() {
  const auto& entries = trace_.Entries();
  // Only the count restarts; lines already shown stay, and the new entries are added below them.
  if (entries.size() < taken_)
    taken_ = 0; // the trace was cleared
  if (entries.size() == taken_)
    return;
  QStringList added;
  added.reserve(static_cast<int>(entries.size() - taken_));
  for (size_t i = taken_; i < entries.size(); ++i)
    added << QString::fromStdString(TraceLine(entries[i]));
  taken_ = entries.size();
  const int at = lines_->rowCount();
  // Rows go in blank and then get their text; the proxy filters each again when its data changes.
  // With taken_ at 10 and 13 entries, three rows are added.
  lines_->insertRows(at, static_cast<int>(added.size()));
  for (int i = 0; i < added.size(); ++i)
    lines_->setData(lines_->index(at + i), added[i]);
  view_->scrollToBottom();
}

void TraceDock::SetFilter(const QString& text) {
  // setText fires textChanged, which calls SetFilter again; the comparison ends that loop, since
  // the texts are then equal.
  if (filter_->text() != text)
    filter_->setText(text);
  filtered_->setFilterFixedString(text);
}

int TraceDock::ShownLines() const { return filtered_->rowCount(); }

} // namespace pthost
