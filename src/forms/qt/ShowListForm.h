#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

#include "forms/model/DialogAsks.h"

class QListWidget;

namespace pt {

// Where a pick list opens, before it is shown.
struct tPickListPlacement {
  QWidget* anchor = nullptr; // none: (dx, dy) are screen coordinates
  int dy = 0;
  int dx = 0;
  int widthRule = plFitLines;
  int heightRule = 0;
  QWidget* bounds = nullptr; // none: the main monitor
};

// The screen rectangle of a list of `lineCount` lines whose widest line is `widestLine`
// pixels wide, each line `itemHeight` high: placed at the anchor, sized by the rules, and
// cut (never moved inward, except at the top and left edges) to stay inside the bounds.
QRect PickListGeometry(const tPickListPlacement& placement, int lineCount, int widestLine, int itemHeight);

// One line of a check list: its text and whether it is ticked.
struct tCheckLine {
  QString text;
  bool ticked = false;
};

// The borderless list that opens at a field: one line is chosen (single choice) or several
// are ticked (check list). Enter takes the selected line, Esc cancels; a click on a line of
// the single-choice list takes it.
class TShowListForm final : public QDialog {
  Q_OBJECT

public:
  explicit TShowListForm(QWidget* owner = nullptr);

  // Single choice; the chosen index or -1.
  int PickOne(const tPickListPlacement& placement, const QStringList& lines, int preselected);
  // Several; true when confirmed, and then the lines' ticks are those of the list.
  bool PickSeveral(const tPickListPlacement& placement, std::vector<tCheckLine>& lines);

  [[nodiscard]] int ChosenIndex() const { return chosen_; }

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  [[nodiscard]] QListWidget* VisibleList() const;
  [[nodiscard]] int ItemHeight() const;
  void Place(const tPickListPlacement& placement, const QStringList& lines);
  void TakeSelected();

  QListWidget* lbItems = nullptr;
  QListWidget* clbItems = nullptr;
  int chosen_ = -1;
};

int ShowPickList(QWidget* anchor, int dy, int dx, int widthRule, int heightRule, const QStringList& lines,
                 int preselected, QWidget* bounds);
bool ShowCheckList(QWidget* anchor, int dy, int dx, int widthRule, int heightRule,
                   std::vector<tCheckLine>& lines, QWidget* bounds);

} // namespace pt
