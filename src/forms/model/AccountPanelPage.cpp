#include "forms/model/AccountPanelPage.h"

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

} // namespace pt
