/*
 * Checks that ReadBodyAttributes takes the text colour and margins from a page's first body tag
 * and falls back to defaults for what is absent or unusable.
 */
#include <gtest/gtest.h>

#include "BodyAttributes.h"

namespace pt::htmdraw {
namespace {

TEST(tBodyAttributes, ReadsColourAndMarginsOfTheFirstBodyTag) {
  // The "color" in the style block and in the style attribute must not be mistaken for the Color
  // attribute. Values may stand in either kind of quotes or none, and " 7 " reads as 7.
  const tBodyAttributes body = ReadBodyAttributes(
      R"(<html><head><style>body { color: red }</style></head>)"
      R"(<BODY scroll="no" Color='#000' bgcolor="#FFFFC0" style="a:b;color:red"  TOPMARGIN=3 leftmargin="5" )"
      R"(rightmargin="0" bottommargin=" 7 "><body leftmargin="9">)");
  ASSERT_TRUE(body.textColor);
  EXPECT_EQ(*body.textColor, "#000");
  EXPECT_EQ(body.topMargin, 3);
  EXPECT_EQ(body.leftMargin, 5);
  EXPECT_EQ(body.rightMargin, 0);
  EXPECT_EQ(body.bottomMargin, 7);
}

TEST(tBodyAttributes, DefaultsWithoutABodyTagOrUsableValues) {
  struct tCase {
    const char* html;
    int leftMargin;
    bool hasColour;
  };
  // A sign, a unit or a number too large for an int gives margin 0, while 10000 is kept.
  const tCase cases[] = {
      {"plain text", 0, false},
      {"<bodyx leftmargin=5>", 0, false},
      {"<body>", 0, false},
      {"<body leftmargin=-5>", 0, false},
      {"<body leftmargin=5px>", 0, false},
      {"<body leftmargin=99999999999>", 0, false},
      {"<body text=navy leftmargin=10000>", 10000, true},
  };
  for (const tCase& c : cases) {
    const tBodyAttributes body = ReadBodyAttributes(c.html);
    EXPECT_EQ(body.leftMargin, c.leftMargin) << c.html;
    EXPECT_EQ(body.textColor.has_value(), c.hasColour) << c.html;
  }
}

} // namespace
} // namespace pt::htmdraw
