/*
 * Parses a page into a QTextDocument once, in the constructor, and paints it on each Draw. The
 * constructor takes the background out of the root frame and the text colour out of the body tag;
 * Draw applies both itself, around Qt's own layout.
 */
#include "HtmlPage.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextFrame>

#include "BodyAttributes.h"

namespace pt::htmdraw {
namespace {

// A browser's "medium" text.
constexpr int kDefaultPixelSize = 16;

} // namespace

tHtmlPage::tHtmlPage(const QString& html) : background_(Qt::white), text_(Qt::black) {
  QFont font = document_.defaultFont();
  font.setPixelSize(kDefaultPixelSize);
  document_.setDefaultFont(font);
  document_.setHtml(html);

  const tBodyAttributes body = ReadBodyAttributes(html);
  // Read after setHtml, which rebuilds the root frame and puts the page's background there.
  QTextFrameFormat page = document_.rootFrame()->frameFormat();
  if (page.background().style() != Qt::NoBrush) {
    background_ = page.background().color();
    // Painted over the whole rectangle below, not only behind the laid-out text.
    page.clearBackground();
  }
  // Clears Qt's default document margin. It sets all four sides, so it must come before the
  // individual margins.
  page.setMargin(0);
  page.setTopMargin(body.topMargin);
  page.setLeftMargin(body.leftMargin);
  page.setRightMargin(body.rightMargin);
  page.setBottomMargin(body.bottomMargin);
  document_.rootFrame()->setFrameFormat(page);
  if (body.textColor) {
    // A colour name Qt cannot parse leaves the text black.
    const QColor color = QColor::fromString(*body.textColor);
    if (color.isValid()) {
      text_ = color;
    }
  }
}

void tHtmlPage::Draw(QPainter& painter, const QRect& rectangle) {
  document_.setTextWidth(rectangle.width());
  painter.save();
  // Intersecting keeps a clip the caller has already set.
  painter.setClipRect(rectangle, Qt::IntersectClip);
  painter.fillRect(rectangle, background_);
  painter.translate(rectangle.topLeft());
  QAbstractTextDocumentLayout::PaintContext context;
  // The palette colour reaches only text that has no colour of its own.
  context.palette.setColor(QPalette::Text, text_);
  context.clip = QRectF(0, 0, rectangle.width(), rectangle.height());
  document_.documentLayout()->draw(&painter, context);
  painter.restore();
}

} // namespace pt::htmdraw
