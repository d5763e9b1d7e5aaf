#pragma once

// The account information panel's page: what the order forms hand the HTML renderer, and the
// line drawn when there is none.

#include <string>
#include <string_view>

namespace pt {

// A template text (it holds "</body>") unchanged; any other text, trimmed, as the fixed
// page: each line trimmed and followed by "<br>", in bold serif on the panel's yellow.
std::string AddInfoPage(std::string_view text);

// How the fixed page begins.
inline constexpr std::string_view kAddInfoPageStart =
    "<body scroll=\"no\" color=\"black\" bgcolor=\"#FFFFC0\" "
    "style=\"scrollbar-3dlight-color:#FFFFC0;scrollbar-arrow-color:#FFFFC0;scrollbar-base-color:#FFFFC0;"
    "scrollbar-darkshadow-color:#FFFFC0;scrollbar-face-color:#FFFFC0;scrollbar-highlight-color:#FFFFC0;"
    "scrollbar-shadow-color:#FFFFC0;\"  topmargin=\"3\" leftmargin=\"5\" rightmargin=\"0\" "
    "bottommargin=\"0\">"
    "<font face=\"serif,tahoma\"><b>";

// What is drawn when there is no renderer.
inline constexpr std::string_view kNoRendererText = "Error:htmDraw.dll do not found!!!";

} // namespace pt
