/*
 * Paints on a white picture by one of two routes: the HTML renderer when it has an entry point,
 * otherwise plain wrapped text through QPainter.
 */
#include "forms/qt/AddInfoPainter.h"

#include <QPainter>

#include "order/HtmlRenderer.h"
#include "rtl/Codec.h"

namespace pt {

QImage DrawAddInfo(const std::string& html, QSize imageSize, const tHtmlRenderer* renderer, uint32_t window,
                   const QFont& fallbackFont) {
  QImage picture(imageSize.width() + 10, imageSize.height() + 15, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  // Built from two corner points, so right() and bottom() return exactly the values given here, as
  // Draw receives them.
  const QRect area(QPoint(-3, -3), QPoint(imageSize.width() + 10, imageSize.height() + 15));
  if (renderer != nullptr && renderer->Entry() != nullptr) {
    // The surface borrows the picture's pixels, so the renderer writes straight into the image
    // returned below.
    tHtmlSurface surface{sizeof(tHtmlSurface), picture.width(), picture.height(),
                         static_cast<int32_t>(picture.bytesPerLine()), picture.bits()};
    renderer->Draw(html, window, &surface, area.left(), area.top(), area.right(), area.bottom());
  } else {
    QPainter painter(&picture);
    painter.setFont(fallbackFont);
    painter.setPen(Qt::black);
    painter.drawText(
        area, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        QString::fromUtf8(kNoRendererText.data(), static_cast<qsizetype>(kNoRendererText.size())));
  }
  return picture;
}

} // namespace pt
