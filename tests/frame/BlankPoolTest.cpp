/*
 * Drives the block pool through its free functions and judges it by the addresses it hands out and
 * by its LiveBlocks and Slabs counters. The pool is one state shared by all these tests, so each
 * test frees what it took, and one that sets a reuse delay puts it back to 0. Builds with the
 * address sanitizer add death tests that write to blocks after they were freed.
 */
#include "frame/BlankPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pt {
namespace {

// Sizes no blank type has, so that no blank shares their free lists.
constexpr std::size_t kSmall = 1000;
constexpr std::size_t kOther = 2056;

TEST(BlankPoolTest, BlocksAreAlignedApartAndUsableAcrossSlabs) {
  std::vector<void*> blocks;
  for (int i = 0; i < 1500; ++i) { // more than one slab holds
    void* block = blank_pool::Allocate(kSmall);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
    std::memset(block, 0xA5, kSmall);
    blocks.push_back(block);
  }
  // In address order the closest blocks are neighbours, so 1499 gaps of at least 1000 bytes rule
  // out an overlap between any two of the 1500.
  std::vector<void*> sorted = blocks;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i)
    EXPECT_GE(static_cast<std::byte*>(sorted[i]) - static_cast<std::byte*>(sorted[i - 1]),
              static_cast<std::ptrdiff_t>(kSmall));
  for (void* block : blocks)
    blank_pool::Free(block, kSmall);
}

TEST(BlankPoolTest, AFreedBlockServesTheNextOfItsSizeOnly) {
  void* small = blank_pool::Allocate(kSmall);
  void* other = blank_pool::Allocate(kOther);
  blank_pool::Free(small, kSmall);
  // The 1000-byte block is free by now, so a free list shared between sizes could hand it out
  // here, too short for 2056 bytes.
  void* nextOther = blank_pool::Allocate(kOther);
  EXPECT_NE(nextOther, small);
  void* nextSmall = blank_pool::Allocate(kSmall);
  EXPECT_EQ(nextSmall, small);
  for (void* block : {other, nextOther})
    blank_pool::Free(block, kOther);
  blank_pool::Free(nextSmall, kSmall);
}

TEST(BlankPoolTest, SlabsGoBackAtShutdownOnlyWhenNoBlockIsOutAndTheFirstStays) {
  // The counter covers the whole pool, so the exact 1500 below holds only if earlier tests
  // returned their blocks.
  ASSERT_EQ(blank_pool::LiveBlocks(), 0u);
  std::vector<void*> blocks;
  for (int i = 0; i < 1500; ++i) // more than one slab holds
    blocks.push_back(blank_pool::Allocate(kSmall));
  EXPECT_EQ(blank_pool::LiveBlocks(), 1500u);
  // With 1500 blocks out this call must leave the slabs alone; the same call further down, with
  // none out, brings them to one.
  blank_pool::ReleaseUnused();
  EXPECT_GT(blank_pool::Slabs(), 1u);
  for (void* block : blocks)
    blank_pool::Free(block, kSmall);
  EXPECT_EQ(blank_pool::LiveBlocks(), 0u);
  blank_pool::ReleaseUnused();
  EXPECT_EQ(blank_pool::Slabs(), 1u);
  // The next start takes its blocks from the kept slab.
  void* block = blank_pool::Allocate(kOther);
  EXPECT_EQ(blank_pool::Slabs(), 1u);
  blank_pool::Free(block, kOther);
  blank_pool::ReleaseUnused();
}

TEST(BlankPoolTest, AReuseDelayKeepsAFreedBlockOutOfUseForThatManyFrees) {
  blank_pool::SetReuseDelay(2);
  void* first = blank_pool::Allocate(kSmall);
  blank_pool::Free(first, kSmall);
  void* second = blank_pool::Allocate(kSmall);
  EXPECT_NE(second, first) << "waits behind two more";
  // Taken before second is freed, so that two different blocks are freed after first and use up
  // its delay of 2.
  void* third = blank_pool::Allocate(kSmall);
  blank_pool::Free(second, kSmall);
  blank_pool::Free(third, kSmall);
  void* again = blank_pool::Allocate(kSmall);
  EXPECT_EQ(again, first);
  blank_pool::Free(again, kSmall);
  blank_pool::SetReuseDelay(0);
}

TEST(BlankPoolTest, ALargeObjectComesFromTheHeap) {
  const std::size_t live = blank_pool::LiveBlocks();
  constexpr std::size_t kLarge = std::size_t{1} << 20;
  void* block = blank_pool::Allocate(kLarge);
  std::memset(block, 0, kLarge);
  EXPECT_EQ(blank_pool::LiveBlocks(), live);
  blank_pool::Free(block, kLarge);
}

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer still sees a use of a freed blank.
TEST(BlankPoolDeathTest, AUseOfAFreedBlockIsCaught) {
  void* block = blank_pool::Allocate(kSmall);
  blank_pool::Free(block, kSmall);
  // The write runs in a child process, so the test itself goes on; volatile keeps the compiler
  // from dropping it.
  EXPECT_DEATH(static_cast<volatile char*>(block)[100] = 1, "use-after-poison");
}

TEST(BlankPoolDeathTest, AUseOfABlockWaitingForReuseIsCaught) {
  blank_pool::SetReuseDelay(4);
  void* block = blank_pool::Allocate(kSmall);
  blank_pool::Free(block, kSmall);
  EXPECT_DEATH(static_cast<volatile char*>(block)[0] = 1, "use-after-poison");
  blank_pool::SetReuseDelay(0);
}

TEST(BlankPoolDeathTest, AUseOfABlankFreedBeforeShutdownIsCaughtInTheKeptSlab) {
  void* block = blank_pool::Allocate(kSmall);
  blank_pool::Free(block, kSmall);
  blank_pool::ReleaseUnused();
  // The slab is still held, so the report has to come from the block's poisoning and not from
  // memory given back to the heap.
  ASSERT_EQ(blank_pool::Slabs(), 1u);
  EXPECT_DEATH(static_cast<volatile char*>(block)[8] = 1, "use-after-poison");
}
#endif

} // namespace
} // namespace pt
