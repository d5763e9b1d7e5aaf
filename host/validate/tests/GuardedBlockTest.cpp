/*
 * Checks that a guarded block reveals stray writes by comparison with a snapshot, and stray access
 * past its end by a fault.
 */
#include <gtest/gtest.h>

#include <csignal>

#include "ChildProcess.h"
#include "GuardedBlock.h"

namespace pthost::validate {
namespace {

using namespace std::chrono_literals;

TEST(tGuardedBlock, ChangesOutsideTheAllowedRangesAreFound) {
  tGuardedBlock block(20);
  block.Snapshot();
  EXPECT_EQ(block.ChangedOutside({}), "");
  block.Data()[5] = 1;
  EXPECT_EQ(block.ChangedOutside({{4, 9}}), "");
  block.Data()[12] = 1;
  EXPECT_EQ(block.ChangedOutside({{4, 9}}), "offset 12");
  EXPECT_EQ(block.ChangedOutside({{4, 9}, {10, 20}}), "");
  // The margin is compared too, even with the whole block allowed; its fill there must not be 0,
  // or this write would change nothing.
  block.Data()[-2] = 0;
  EXPECT_EQ(block.ChangedOutside({{0, 20}}), "margin -2");
}

TEST(tGuardedBlock, TouchingTheByteAfterTheEndFaults) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{13}, std::size_t{4096}}) {
    const tChildOutcome outcome = RunInChild(
        [size] {
          tGuardedBlock block(size);
          // volatile keeps the compiler from dropping the read that has to fault.
          volatile uint8_t* end = block.Data() + size;
          return tVerdict{*end == 0, "read past the end"};
        },
        10s, 2);
    // Not pinned to Signalled, because a sanitizer may catch the fault and exit instead.
    EXPECT_NE(outcome.end, tChildOutcome::tEnd::Reported) << size;
  }
}

} // namespace
} // namespace pthost::validate
