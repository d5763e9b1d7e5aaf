#include "forms/model/BlankHeader.h"

#include "blank/BlankHistory.h"
#include "blank/RMTBlank.h"
#include "rtl/DateTime.h"

namespace pt {

std::string ShowBlankHeader(tFormView& view, tRMTBlank& blank) {
  view.SetText("lblNOrder", std::to_string(blank.GetOrderNo()));
  view.SetText("lblDate", FormatDateTime("DD.MM.YYYY HH:NN", blank.GetOrderTime()));
  const std::string typeName = blank.GetTypeName();
  view.SetText("lblPaymType", typeName);
  return typeName;
}

std::vector<tHistoryLine> HistoryLines(const tBlankHistory& history) {
  std::vector<tHistoryLine> lines;
  TDateTime printedDate = 0;
  tBlankHistory::Entry entry;
  for (int i = 0; history.GetEntry(i, entry); ++i) {
    const TDateTime date = DateOf(entry.time);
    if (i == 0 || date != printedDate) {
      printedDate = date;
      lines.push_back({FormatDateTime("DD MMMM YYYY", entry.time), true});
    }
    lines.push_back({FormatDateTime("    HH:NN:SS ", entry.time) + entry.text, false});
  }
  return lines;
}

} // namespace pt
