#include <gtest/gtest.h>

#include <csignal>

#include "ChildProcess.h"
#include "GuardedBlock.h"

namespace pthost::validate {
namespace {

using namespace std::chrono_literals;

TEST(GuardedBlock, ChangesOutsideTheAllowedRangesAreFound) {
    GuardedBlock block(20);
    block.Snapshot();
    EXPECT_EQ(block.ChangedOutside({}), "");
    block.Data()[5] = 1;
    EXPECT_EQ(block.ChangedOutside({{4, 9}}), "");
    block.Data()[12] = 1;
    EXPECT_EQ(block.ChangedOutside({{4, 9}}), "offset 12");
    EXPECT_EQ(block.ChangedOutside({{4, 9}, {10, 20}}), "");
    block.Data()[-2] = 0;
    EXPECT_EQ(block.ChangedOutside({{0, 20}}), "margin -2");
}

TEST(GuardedBlock, TouchingTheByteAfterTheEndFaults) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{13}, std::size_t{4096}}) {
        const ChildOutcome outcome = RunInChild(
            [size] {
                GuardedBlock block(size);
                volatile uint8_t* end = block.Data() + size;
                return Verdict{*end == 0, "read past the end"};
            },
            10s, 2);
        EXPECT_NE(outcome.end, ChildOutcome::End::Reported) << size;
    }
}

} // namespace
} // namespace pthost::validate
