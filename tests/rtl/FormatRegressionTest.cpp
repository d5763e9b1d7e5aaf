// Patterns found by fuzzing the Format family.
#include <gtest/gtest.h>

#include <cstdint>

#include "rtl/ConvertError.h"
#include "rtl/Format.h"

namespace pt {
namespace {

// A "*" width or precision below the 32-bit range wrapped into a width of about two
// billion blanks or zeros, and the padding exhausted memory.
TEST(FormatRegression, StarValueBelowTheIntRangeIsRefused) {
  const int64_t wrapsToTwoBillion = INT64_C(-2328809194);
  EXPECT_THROW(Format("%*x", {wrapsToTwoBillion, 255}), ConvertError);
  EXPECT_THROW(Format("%.*d", {wrapsToTwoBillion, 255}), ConvertError);
  EXPECT_THROW(Format("%*d", {-2000000, 1}), ConvertError);
  // A small negative width still pads nothing, as before.
  EXPECT_EQ(Format("%*d", {-3, 7}), "7");
}

} // namespace
} // namespace pt
