#pragma once

// The account information panel of the order forms: the model's page (AccountPanelPage.h) drawn
// into an image by the HTML renderer, or the fallback line when there is none.

#include <QFont>
#include <QImage>
#include <QSize>
#include <cstdint>
#include <string>
#include <string_view>

#include "forms/model/AccountPanelPage.h"

namespace pt {

class tHtmlRenderer;

// The picture of an image control of `imageSize`: 10 px wider and 15 px higher than the
// control, drawn into the rectangle (-3, -3) to (width + 10, height + 15). The renderer
// (null: none) receives the picture as a tHtmlSurface and the form's window.
QImage DrawAddInfo(const std::string& html, QSize imageSize, const tHtmlRenderer* renderer, uint32_t window,
                   const QFont& fallbackFont);

} // namespace pt
