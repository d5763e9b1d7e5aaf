/*
 * Checks the hash map against std::unordered_map under a long random mix of insertions and
 * erasures, then with pointer keys and the null key. The random test compares each operation's
 * result at once and the full contents every thousand steps, so a lost entry shows up near the
 * step that caused it.
 */
#include "rtl/FlatHashMap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <stdexcept>
#include <unordered_map>

namespace pt {
namespace {

// Keys from a narrow range collide and form long runs, so erasing from the middle of a run
// must move the later entries back without losing any of them.
TEST(FlatHashMap, AgreesWithAStandardMapThroughInsertsAndErasesInLongRuns) {
  tFlatHashMap<uint32_t, int> flat;
  std::unordered_map<uint32_t, int> expected;
  // A fixed seed makes every run repeat the same steps, so a reported step number can be
  // reproduced.
  std::mt19937 random(16);
  std::uniform_int_distribution<uint32_t> key(1, 600);
  for (int step = 0; step < 20000; ++step) {
    const uint32_t k = key(random);
    if (random() % 3 == 0) {
      EXPECT_EQ(flat.Erase(k), expected.erase(k) == 1) << "step " << step;
    } else {
      // Neither map overwrites on a duplicate key: emplace keeps the old value, so Insert must
      // return false and keep it too.
      EXPECT_EQ(flat.Insert(k, step), expected.emplace(k, step).second) << "step " << step;
    }
    if (step % 1000 == 999) {
      ASSERT_EQ(flat.Size(), expected.size());
      // Keys 0 and 601 lie outside the drawn range, so look-ups of keys that were never inserted
      // are covered as well.
      for (uint32_t probe = 0; probe <= 601; ++probe) {
        const int* found = flat.Find(probe);
        const auto wanted = expected.find(probe);
        ASSERT_EQ(found != nullptr, wanted != expected.end()) << "key " << probe;
        if (found) {
          EXPECT_EQ(*found, wanted->second) << "key " << probe;
        }
      }
    }
  }
  size_t visited = 0;
  flat.ForEach([&](uint32_t k, int value) {
    ++visited;
    EXPECT_EQ(expected.at(k), value);
  });
  EXPECT_EQ(visited, expected.size());
}

TEST(FlatHashMap, PointerKeysAndTheZeroKey) {
  int objects[64] = {};
  tFlatHashMap<const int*, int> flat;
  for (int i = 0; i < 64; ++i)
    EXPECT_TRUE(flat.Insert(&objects[i], i));
  EXPECT_FALSE(flat.Insert(&objects[5], 99));
  EXPECT_EQ(*flat.Find(&objects[5]), 5);
  for (int i = 0; i < 64; i += 2)
    EXPECT_TRUE(flat.Erase(&objects[i]));
  for (int i = 0; i < 64; ++i)
    EXPECT_EQ(flat.Contains(&objects[i]), i % 2 == 1) << i;
  EXPECT_FALSE(flat.Contains(nullptr));
  EXPECT_FALSE(flat.Erase(nullptr));
  // A null key can be looked up or erased harmlessly as absent, but inserting it throws.
  EXPECT_THROW(flat.Insert(nullptr, 1), std::invalid_argument);
  flat.Clear();
  EXPECT_EQ(flat.Size(), 0u);
  EXPECT_FALSE(flat.Contains(&objects[1]));
}

} // namespace
} // namespace pt
