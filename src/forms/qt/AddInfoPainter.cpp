#include "forms/qt/AddInfoPainter.h"

#include <QPainter>

#include "order/HtmlRenderer.h"
#include "rtl/Codec.h"
#include "rtl/TextLines.h"

namespace pt {

namespace {

constexpr std::string_view kPageStart =
    "<body scroll=\"no\" color=\"black\" bgcolor=\"#FFFFC0\" "
    "style=\"scrollbar-3dlight-color:#FFFFC0;scrollbar-arrow-color:#FFFFC0;scrollbar-base-color:#FFFFC0;"
    "scrollbar-darkshadow-color:#FFFFC0;scrollbar-face-color:#FFFFC0;scrollbar-highlight-color:#FFFFC0;"
    "scrollbar-shadow-color:#FFFFC0;\"  topmargin=\"3\" leftmargin=\"5\" rightmargin=\"0\" "
    "bottommargin=\"0\">"
    "<font face=\"serif,tahoma\"><b>";
constexpr std::string_view kPageEnd = "</b></font></body>";

} // namespace

std::string AddInfoPage(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (!trimmed.empty() && text.find("</body>") != std::string_view::npos) {
    return std::string(text);
  }
  std::string html(kPageStart);
  if (!trimmed.empty()) {
    for (std::string_view line : SplitLines(trimmed)) {
      html += Trim(line) + "<br>";
    }
  }
  html += kPageEnd;
  return html;
}

QImage DrawAddInfo(const std::string& html, QSize imageSize, const tHtmlRenderer* renderer, uint32_t window,
                   const QFont& fallbackFont) {
  QImage picture(imageSize.width() + 10, imageSize.height() + 15, QImage::Format_ARGB32_Premultiplied);
  picture.fill(Qt::white);
  const QRect area(QPoint(-3, -3), QPoint(imageSize.width() + 10, imageSize.height() + 15));
  if (renderer != nullptr && renderer->Entry() != nullptr) {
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
