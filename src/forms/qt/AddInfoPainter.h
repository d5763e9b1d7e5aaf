#pragma once

// The account information panel of the order forms: a text becomes an HTML page and is
// drawn into an image by the HTML renderer, or a fallback line when there is none.

#include <QFont>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <string>
#include <string_view>

namespace pt {

class tHtmlRenderer;

// A template text (it holds "</body>") unchanged; any other text, trimmed, as the fixed
// page: each line trimmed and followed by "<br>", in bold serif on the panel's yellow.
std::string AddInfoPage(std::string_view text);

// What is drawn when there is no renderer.
inline constexpr std::string_view kNoRendererText = "Error:htmDraw.dll do not found!!!";

// The picture of an image control of `imageSize`: 10 px wider and 15 px higher than the
// control, drawn into the rectangle (-3, -3) to (width + 10, height + 15). The renderer
// (null: none) receives the picture as a tHtmlSurface and the form's window.
QImage DrawAddInfo(const std::string& html, QSize imageSize, const tHtmlRenderer* renderer, uint32_t window,
                   const QFont& fallbackFont);

} // namespace pt
