#pragma once

// What the frame of every blank form shows of its blank besides the fields: the header's texts
// and the history page's lines.

#include <string>
#include <vector>

#include "blank/RMTBlank.h"
#include "forms/model/FormDesign.h"
#include "forms/model/FormView.h"

namespace pt {

class tBlankHistory;
class tRMTBlank;

// The order number, the creation time and the blank's type into the header; the type name is
// also the window's caption, which the answer gives.
std::string ShowBlankHeader(tFormView& view, tRMTBlank& blank);

// Where the blank stands (its call, its session, closed), as the header's source label shows it:
// the Unicode equivalent of the symbol font's glyph, and its colour.
struct tSourceGlyph {
  std::string glyph; // UTF-8; empty shows nothing
  tRgb colour;
  friend bool operator==(const tSourceGlyph&, const tSourceGlyph&) = default;
};
tSourceGlyph SourceGlyphOf(tSourceState state);
// The shown blank's glyph into the source label.
void ShowSourceGlyph(tFormView& view, tRMTBlank& blank);

// One line of the history page: a date line (bold navy) before the entries of each day, then
// "    HH:NN:SS " and the entry's text.
struct tHistoryLine {
  std::string text; // UTF-8
  bool dateLine = false;
  friend bool operator==(const tHistoryLine&, const tHistoryLine&) = default;
};
std::vector<tHistoryLine> HistoryLines(const tBlankHistory& history);

} // namespace pt
