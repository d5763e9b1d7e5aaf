/*
 * Checks number pictures: optional and required digits, grouping, quoted text and separate
 * sections for positive, negative and zero values.
 */
#include "rtl/Format.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

TEST(FormatFloat, Pictures) {
    struct Case {
        const char* format;
        double value;
        const char* expected;
    };
    // Halves round away from zero by their decimal reading, so 2.675 gives 2.68 although its
    // binary value lies slightly below. An empty negative section falls back to the first one with
    // a minus sign, as "0.00;;" shows.
    const Case cases[] = {
        {"0.00", 0.125, "0.13"},
        {"0.00", 2.675, "2.68"},
        {"0.00", 1234.5, "1234.50"},
        {"0.00", -0.001, "-0.00"},
        {"0.00", 0, "0.00"},
        {"0.000", 1.0005, "1.001"},
        {"0.000", 12, "12.000"},
        {"0", 2.5, "3"},
        {"0", -0.4, "-0"},
        {"#", 0, ""},
        {"#.##", 0.5, ".5"},
        {"0.0#", 3.14159, "3.14"},
        {"0.0#", 3.1, "3.1"},
        {"#,##0", 1234567, "1 234 567"},
        {"#,##0.00", 1234567.891, "1 234 567.89"},
        {"00000", 42, "00042"},
        {"\"x=\"0.0#", 3.14159, "x=3.14"},
        {"0.00 'р.'", 5, "5.00 р."},
        {"0.00;(0.00);\"zero\"", -3.14159, "(3.14)"},
        {"0.00;(0.00);\"zero\"", 0, "zero"},
        {"0.00;;", -2, "-2.00"},
        {"", 1234.5, "1234.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value), c.expected) << c.format << " " << c.value;
}

TEST(FormatFloat, AccountBalanceInMoneyUnits) {
    // Amounts count ten-thousandths, so 1234567 is 123.4567 and shows as 123.46.
    EXPECT_EQ(FormatFloat("0.00", 1234567 / 10000.0), "123.46");
    EXPECT_EQ(FormatFloat("0.00", -50000 / 10000.0), "-5.00");
}

} // namespace
} // namespace pt
