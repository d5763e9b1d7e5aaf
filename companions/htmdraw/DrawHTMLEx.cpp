// htmDraw.so: the account panel's HTML renderer. The plug-in's form hands it a page in
// Windows-1251 and a plain image record (tHtmlSurface) in place of a device context; the
// page is drawn with Qt's rich text into the rectangle, clipped to the image. Answers 1
// when it drew, 0 when it refused (no text, no usable image, an empty rectangle, or no
// Qt GUI application in the process, which fonts need); it draws nothing then.

#include <QGuiApplication>
#include <QPainter>
#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "HtmlPage.h"
#include "SurfaceImage.h"
#include "order/HtmlRenderer.h"
#include "rtl/Codec.h"

namespace {

// Far beyond any panel; keeps the width and height arithmetic inside int.
constexpr int64_t kCoordinateLimit = 1 << 24;

int Clamped(int32_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, -kCoordinateLimit, kCoordinateLimit));
}

} // namespace

extern "C" PT_EXPORT int32_t PT_CALL DrawHTMLEx(const char* html, uint32_t /*window*/, void* deviceContext,
                                                int32_t left, int32_t top, int32_t right, int32_t bottom) {
  try {
    if (html == nullptr || qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
      return 0;
    }
    std::optional<QImage> image = pt::htmdraw::SurfaceImage(deviceContext);
    // Right and bottom lie outside the rectangle, as in a Windows RECT.
    const QRect rectangle(QPoint(Clamped(left), Clamped(top)),
                          QPoint(Clamped(right) - 1, Clamped(bottom) - 1));
    if (!image || rectangle.isEmpty()) {
      return 0;
    }
    const std::string utf8 = pt::FromAnsi(html);
    pt::htmdraw::tHtmlPage page(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
    QPainter painter(&*image);
    page.Draw(painter, rectangle);
    return 1;
  } catch (...) {
    return 0;
  }
}

// The export must match what the plug-in looks up.
static_assert(std::is_same_v<decltype(&DrawHTMLEx), pt::tDrawHTMLEx>);
