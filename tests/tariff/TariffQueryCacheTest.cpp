/*
 * Checks that cached answers are found again only by an equal question of the same kind. Three
 * question types go through the overloaded Store and Find, which return the kept answer or, for
 * Find, null on a miss. The text rules are then tried pair by pair.
 */
#include "tariff/TariffQueryCache.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

constexpr TDateTime kMinute = 45322.5;

TEST(TariffQueryCache, KeepsEachKindOfQuestionApartAndForgetsThemAllAtOnce) {
  tTariffQueryCache cache;
  const tCostQuestion cost{kMinute, 60, "3334455", "", 1};
  const tMaxDurationAQuestion durationA{kMinute, "3334455", "", 1};
  const tMaxDurationQuestion duration{kMinute, "3334455", "", ""};
  EXPECT_EQ(cache.Find(cost), nullptr);

  EXPECT_EQ(cache.Store(cost, {125000, 9}).cost, 125000);
  cache.Store(durationA, {90, 0});
  // durationA is already stored with the same minute and number, so a hit here would mean that the
  // two kinds share entries.
  EXPECT_EQ(cache.Find(duration), nullptr) << "the same texts in another question";
  cache.Store(duration, {300, 7});

  // Stops the test on a miss, before the lines below dereference the result.
  ASSERT_NE(cache.Find(cost), nullptr);
  EXPECT_EQ(cache.Find(cost)->reason, 9);
  EXPECT_EQ(cache.Find(durationA)->seconds, 90);
  EXPECT_EQ(cache.Find(duration)->seconds, 300);
  cache.Store(cost, {130000, 0});
  EXPECT_EQ(cache.Find(cost)->cost, 130000) << "a new answer replaces the kept one";

  cache.Clear();
  EXPECT_EQ(cache.Find(cost), nullptr);
  EXPECT_EQ(cache.Find(durationA), nullptr);
  EXPECT_EQ(cache.Find(duration), nullptr);
}

TEST(TariffQueryCache, TextsMatchTrimmedAndWithoutLetterCase) {
  struct Case {
    const char* stored;
    const char* asked;
    bool same;
  };
  // The comma, equals and bar rows check that punctuation inside a text stays significant.
  const Case cases[] = {
      {"Срочный", "Срочный", true},    {"Срочный", " СРОЧНЫЙ ", true}, {"abc", "ABC", true},
      {"Срочный", "Срочный,x", false}, {"a=b", "a|b", false},          {"", " ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    // A new cache for each row keeps an earlier row's entry from answering this one.
    tTariffQueryCache cache;
    cache.Store(tCostQuestion{kMinute, 60, "1", c.stored, 0}, {1, 0});
    EXPECT_EQ(cache.Find(tCostQuestion{kMinute, 60, "1", c.asked, 0}) != nullptr, c.same);
  }
}

} // namespace
} // namespace pt
