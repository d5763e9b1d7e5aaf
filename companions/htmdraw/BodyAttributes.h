#pragma once

// The presentational attributes of a page's <body> start tag that Qt's rich text does not
// read itself: the text colour ("text", or "color" as the panel templates write it) and
// the four page margins in pixels ("topmargin", "leftmargin", "rightmargin",
// "bottommargin"). Names ignore letter case; values may be quoted or bare.

#include <QString>
#include <optional>

namespace pt::htmdraw {

struct tBodyAttributes {
  std::optional<QString> textColor;
  int topMargin = 0;
  int leftMargin = 0;
  int rightMargin = 0;
  int bottomMargin = 0;
};

// The attributes of the first <body> tag; defaults when there is none. A margin that is
// no whole number of pixels between 0 and 10000 counts as 0.
tBodyAttributes ReadBodyAttributes(const QString& html);

} // namespace pt::htmdraw
