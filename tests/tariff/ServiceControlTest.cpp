#include "tariff/ServiceControl.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

TEST(ServiceControl, ParsesPriorityAndFlags) {
  struct Case {
    const char* control;
    int number;
    int flags;
  };
  const Case cases[] = {
      {"", 0, 0},       {"!12@", 12, 0}, // a priority carries no flags
      {"@~", 0, 5},     {"^", 0, 2},
      {"@^~", 0, 7},    {"@@", 0, 1},           // a repeated flag counts once
      {"  ~@  ", 0, 5},                         // the text is trimmed first
      {"@x~", 0, 1},                            // flags stop at the first other character
      {"x@", 0, 0},     {"!", 0, 0},            // no digits: unreadable
      {"!abc", 0, 0},   {"!99999999999", 0, 0}, // out of range: unreadable
      {"!300", 44, 0},                          // low 8 bits
      {"!7 @", 7, 0},
  };
  for (const Case& c : cases) {
    const tServiceControl parsed = ParseServiceControl(c.control);
    EXPECT_EQ(parsed.number, c.number) << '"' << c.control << '"';
    EXPECT_EQ(parsed.flags, c.flags) << '"' << c.control << '"';
  }
}

TEST(ServiceControl, ObjectValuePacksFlagsNumberAndCode) {
  EXPECT_EQ(ServiceObjectValue(3, {12, 5}), 5 + 12 * 256 + 3 * 65536);
  // A code of 32768 and up fills the sign bit of the 32-bit value.
  EXPECT_EQ(ServiceObjectValue(0xFFFF, {0xFF, 7}), static_cast<std::int32_t>(0xFFFFFF07u));
}

} // namespace
} // namespace pt
