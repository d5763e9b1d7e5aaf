/*
 * Translates a blank's state into what the frame shows. The two Show functions read the blank and
 * push the results to the view by control name, whereas SourceGlyphOf and HistoryLines only
 * compute values and leave the display to their caller.
 */
#include "forms/model/BlankHeader.h"

#include "blank/BlankHistory.h"
#include "blank/RMTBlank.h"
#include "rtl/DateTime.h"

namespace pt {

tSourceGlyph SourceGlyphOf(tSourceState state) {
  switch (state) {
  case tSourceState::Connected:
    return {"\u2B01", kBlack}; // north west white arrow
  case tSourceState::SessionCall:
    return {"\u21E7", kBlack}; // upwards white arrow
  case tSourceState::CallAttached:
    return {"\u2B00", kBlack}; // north east white arrow
  case tSourceState::InSession:
    return {"\u2B03", kBlack}; // south west white arrow
  case tSourceState::Annulled:
    return {"\u2612", {255, 0, 0}}; // ballot box with X
  case tSourceState::Archived:
    return {"\U0001F5D0", {0, 0, 255}}; // pages
  case tSourceState::None:
    break;
  }
  // None ends here, as would a value outside the enumeration.
  return {"", kBlack};
}

void ShowSourceGlyph(tFormView& view, tRMTBlank& blank) {
  const tSourceGlyph shown = SourceGlyphOf(blank.GetSourceState());
  view.SetTextColour("lblSource", &shown.colour);
  view.SetText("lblSource", shown.glyph);
}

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
    // The index test gives the first entry a date line even if its date equals the initial 0.
    // Entries at 23:59, then 00:01 and 00:05 the next day, give date, entry, date, entry, entry.
    // Only neighbours are compared, so a day that recurs later is headed again.
    if (i == 0 || date != printedDate) {
      printedDate = date;
      lines.push_back({FormatDateTime("DD MMMM YYYY", entry.time), true});
    }
    lines.push_back({FormatDateTime("    HH:NN:SS ", entry.time) + entry.text, false});
  }
  return lines;
}

} // namespace pt
