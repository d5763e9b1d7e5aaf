/*
 * Checks how AddInfoPage turns account text into the HTML shown on the panel.
 */
#include "forms/model/AccountPanelPage.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

constexpr const char* kPageStart =
    "<body scroll=\"no\" color=\"black\" bgcolor=\"#FFFFC0\" style=\"scrollbar-3dlight-color:#FFFFC0;"
    "scrollbar-arrow-color:#FFFFC0;scrollbar-base-color:#FFFFC0;scrollbar-darkshadow-color:#FFFFC0;"
    "scrollbar-face-color:#FFFFC0;scrollbar-highlight-color:#FFFFC0;scrollbar-shadow-color:#FFFFC0;\"  "
    "topmargin=\"3\" leftmargin=\"5\" rightmargin=\"0\" bottommargin=\"0\"><font face=\"serif,tahoma\"><b>";

TEST(AddInfoPage, PlainLinesBecomeTheFixedPageAndATemplateStaysAsItIs) {
  // Plain lines lose their outer blanks and end in a br tag; text of blanks alone leaves an empty
  // page. Text that already holds HTML comes back byte for byte, even its leading blank and
  // closing line break.
  EXPECT_EQ(AddInfoPage("  Счет: 1234 \r\n  Баланс: 10.00  \r\n"),
            std::string(kPageStart) + "Счет: 1234<br>Баланс: 10.00<br></b></font></body>");
  EXPECT_EQ(AddInfoPage("   "), std::string(kPageStart) + "</b></font></body>");
  const std::string page = " <html><body>Счет</body></html>\r\n";
  EXPECT_EQ(AddInfoPage(page), page);
}

} // namespace
} // namespace pt
