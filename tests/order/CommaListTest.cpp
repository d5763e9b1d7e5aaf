/*
 * Checks the helpers for comma-separated lists: reading the first item, comparing lists, filtering
 * them and normalising their quotes.
 */
#include <gtest/gtest.h>

#include "order/CommaList.h"

namespace pt {
namespace {

TEST(CommaListTest, FirstNumberIsItemZeroTrimmed) {
  EXPECT_EQ(FirstNumber("\" 123 \",456"), "123");
  EXPECT_EQ(FirstNumber(""), "");
  EXPECT_EQ(FirstNumber(",456"), "");
}

TEST(CommaListTest, MissingItemsIgnoreLetterCaseAndKeepOrder) {
  EXPECT_EQ(ItemsMissingFrom("abc,DEF,ghi", "def,xyz"), "abc,ghi");
  EXPECT_EQ(ItemsMissingFrom("abc", "ABC"), "");
}

TEST(CommaListTest, SameItemsCountEachOccurrenceInAnyOrder) {
  EXPECT_TRUE(SameCommaItems("a,b,c", "C,a,B"));
  // Both lists hold three items drawn from a and b, so only counting each item tells them apart.
  EXPECT_FALSE(SameCommaItems("a,a,b", "a,b,b"));
  EXPECT_FALSE(SameCommaItems("a,b", "a,b,c"));
}

TEST(CommaListTest, NormalisingQuotesItemsWithBlanks) {
  EXPECT_EQ(NormalizedCommaList("\"12 34\",\"567\""), "\"12 34\",567");
}

TEST(CommaListTest, AllowedItemsKeepTheListOrder) {
  // The result takes order and letter case from the list, not from the allowed items.
  EXPECT_EQ(ItemsAllowedBy("c,A,x", {"a", "b", "c"}), "c,A");
}

} // namespace
} // namespace pt
