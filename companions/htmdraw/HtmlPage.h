#pragma once

// One HTML page laid out with Qt's rich text (QTextDocument) the way a browser shows it:
// the page background fills the whole drawing rectangle (white unless the page sets one),
// text is black at 16 pixels unless the page says otherwise, and the body's margin
// attributes keep the text off the rectangle's edges.

#include <QColor>
#include <QRect>
#include <QString>
#include <QTextDocument>

class QPainter;

namespace pt::htmdraw {

class tHtmlPage {
public:
  explicit tHtmlPage(const QString& html);

  // Lays the page out to the rectangle's width and draws it there, clipped to it.
  void Draw(QPainter& painter, const QRect& rectangle);

private:
  QTextDocument document_;
  QColor background_;
  QColor text_;
};

} // namespace pt::htmdraw
