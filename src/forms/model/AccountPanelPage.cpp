/*
 * Builds the panel's HTML as one string; the opening comes from the header and the closing from
 * here, so their tags must keep matching.
 */
#include "forms/model/AccountPanelPage.h"

#include "rtl/Codec.h"
#include "rtl/TextLines.h"

namespace pt {

namespace {

constexpr std::string_view kPageEnd = "</b></font></body>";

} // namespace

std::string AddInfoPage(std::string_view text) {
  const std::string trimmed = Trim(text);
  if (!trimmed.empty() && text.find("</body>") != std::string_view::npos) {
    return std::string(text);
  }
  std::string html(kAddInfoPageStart);
  // Blank text gives just the opening and the closing.
  if (!trimmed.empty()) {
    for (std::string_view line : SplitLines(trimmed)) {
      html += Trim(line) + "<br>";
    }
  }
  html += kPageEnd;
  return html;
}

} // namespace pt
