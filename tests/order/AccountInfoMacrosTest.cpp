#include "order/AccountInfoMacros.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace pt {
namespace {

// Shows each macro as <name|format> so that the test sees where it starts and ends.
std::string Expand(std::string_view text) {
  return ExpandInfoMacros(text, [](const tInfoMacro& macro) {
    return "<" + std::string(macro.name) + "|" + std::string(macro.format) + ">";
  });
}

struct MacroCase {
  const char* infoTemplate;
  const char* expected;
};

void PrintTo(const MacroCase& c, std::ostream* out) { *out << c.infoTemplate << " -> " << c.expected; }

class InfoMacroSyntax : public testing::TestWithParam<MacroCase> {};

TEST_P(InfoMacroSyntax, ReplacesEveryMacroAndCopiesTheRest) {
  EXPECT_EQ(Expand(GetParam().infoTemplate), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Templates, InfoMacroSyntax,
    testing::Values(MacroCase{"", ""}, MacroCase{"plain <b>text</b>", "plain <b>text</b>"},
                    MacroCase{"%Account_Status", "<Account_Status|>"},
                    MacroCase{"<b>%Account_Status</b>", "<b><Account_Status|></b>"},
                    MacroCase{"%Account_Status[]x", "<Account_Status|>x"},
                    MacroCase{"%LastServ_Time[DD.MM.YY в HH:NN]<br>", "<LastServ_Time|DD.MM.YY в HH:NN><br>"},
                    // Digits and "_" continue a name, other characters end it.
                    MacroCase{"%a1_b2-c", "<a1_b2|>-c"}, MacroCase{"%Name.x", "<Name|>.x"},
                    // A "%" without a letter after it is a macro with an empty name.
                    MacroCase{"100% x", "100<|> x"}, MacroCase{"%%", "<|><|>"}, MacroCase{"50%", "50<|>"},
                    MacroCase{"%1abc", "<|>1abc"}, MacroCase{"%_x", "<|>_x"}, MacroCase{"%ж", "<|>ж"},
                    // The bracket counts only right after the name; an open one runs to the end.
                    MacroCase{"%A [x]", "<A|> [x]"}, MacroCase{"%A[x", "<A|x>"},
                    MacroCase{"%A[x]]", "<A|x>]"}, MacroCase{"%A[%B]%C", "<A|%B><C|>"},
                    MacroCase{"%[x]y", "<|x>y"}));

TEST(InfoMacroSyntax, AsksTheValuesInTemplateOrder) {
  std::vector<std::string> asked;
  ExpandInfoMacros("%B %A[f] %C", [&](const tInfoMacro& macro) {
    asked.emplace_back(macro.name);
    return std::string();
  });
  EXPECT_EQ(asked, (std::vector<std::string>{"B", "A", "C"}));
}

} // namespace
} // namespace pt
