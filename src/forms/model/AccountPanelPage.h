#pragma once

// The account information panel of the order forms: the page its HTML renderer draws, and
// the line shown instead when there is no renderer. Both back-ends draw the same.

#include <string>
#include <string_view>

namespace pt {

// A template text (it holds "</body>") unchanged; any other text, trimmed, as the fixed
// page: each line trimmed and followed by "<br>", in bold serif on the panel's yellow.
std::string AddInfoPage(std::string_view text);

// What is drawn when there is no renderer.
inline constexpr std::string_view kNoRendererText = "Error:htmDraw.dll do not found!!!";

} // namespace pt
