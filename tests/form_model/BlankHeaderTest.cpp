/*
 * Checks the texts a form shows about a blank: the header labels with the caption, and the history
 * broken into lines.
 */
#include "forms/model/BlankHeader.h"

#include <gtest/gtest.h>

#include "FakeFormView.h"
#include "blank/BlankHistory.h"
#include "frame/ObjectManager.h"
#include "rtl/DateTime.h"
#include "support/TestBlank.h"

namespace pt {
namespace {

TEST(BlankHeader, TheHeaderShowsNumberCreationAndTypeWhichIsAlsoTheCaption) {
  // The object manager is global, so the test puts in a fresh one and keeps the old. The inner
  // block makes the blank go before its manager does: the last exchange hands back the test's
  // manager, which is destroyed at once.
  std::unique_ptr<tObjectManager> previous = ExchangeObjectManager(std::make_unique<tObjectManager>());
  {
    test::TestBlank blank(0, 0, -1, -1);
    tFakeFormView view;
    EXPECT_EQ(ShowBlankHeader(view, blank), "Внеш.ДРВ");
    EXPECT_EQ(view.Text("lblPaymType"), "Внеш.ДРВ");
    EXPECT_EQ(view.Text("lblNOrder"), std::to_string(blank.GetOrderNo()));
    EXPECT_EQ(view.Text("lblDate"), FormatDateTime("DD.MM.YYYY HH:NN", blank.GetOrderTime()));
  }
  ExchangeObjectManager(std::move(previous));
}

TEST(BlankHeader, TheHistoryPrintsADateLineBeforeEachDaysEntries) {
  tBlankHistory history;
  history.Add("Создан", EncodeDateTime(2024, 1, 30, 23, 59, 1));
  history.Add("Отложен", EncodeDateTime(2024, 1, 31, 9, 5, 7));
  history.Add("Исполнен", EncodeDateTime(2024, 1, 31, 9, 30, 0));
  const std::vector<tHistoryLine> lines = HistoryLines(history);
  // Three entries on two days give 2 date lines and 3 entry lines. A new calendar day starts a new
  // date line even though 23:59 and 09:05 are only hours apart.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_TRUE(lines[0].dateLine);
  EXPECT_EQ(lines[0].text, FormatDateTime("DD MMMM YYYY", EncodeDate(2024, 1, 30)));
  EXPECT_EQ(lines[1], (tHistoryLine{"    23:59:01 Создан", false}));
  EXPECT_TRUE(lines[2].dateLine);
  EXPECT_EQ(lines[3], (tHistoryLine{"    09:05:07 Отложен", false}));
  EXPECT_EQ(lines[4], (tHistoryLine{"    09:30:00 Исполнен", false}));
  EXPECT_TRUE(HistoryLines(tBlankHistory()).empty());
}

} // namespace
} // namespace pt
