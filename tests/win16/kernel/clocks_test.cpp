#include <gtest/gtest.h>

#include "win16/kernel/kernel_test_support.h"
#include "windows.h"

namespace {

using kernel_test::Platform;
using kernel_test::Records;
using kernel_test::ScratchFolder;

const std::string kDefinition = Records({"NAME=KCLOCKS"});

TEST(Clocks, FollowTheBackendsClocks) {
    ScratchFolder folder;
    Platform platform({{}, kDefinition, {}, nullptr}, folder.Path());
    platform.backend.nowMs = 1234;
    platform.backend.calendarSeconds = 1'700'000'000;
    EXPECT_EQ(GetTickCount(), 1234u);
    EXPECT_EQ(GetCurrentTime(), 1234u);
    EXPECT_EQ(GetCalendarTime(), 1'700'000'000u);
    platform.backend.nowMs += 55;
    platform.backend.calendarSeconds += 1;
    EXPECT_EQ(GetTickCount(), 1289u);
    EXPECT_EQ(GetCalendarTime(), 1'700'000'001u);
}

TEST(Clocks, TheTickCountWrapsAt32Bits) {
    ScratchFolder folder;
    Platform platform({{}, kDefinition, {}, nullptr}, folder.Path());
    platform.backend.nowMs = (uint64_t{1} << 32) + 7;   // 49.7 days and 7 ms
    EXPECT_EQ(GetTickCount(), 7u);
    platform.backend.nowMs = 0xFFFFFFFFull;
    EXPECT_EQ(GetCurrentTime(), 0xFFFFFFFFu);
}

TEST(Clocks, AreZeroWhileNoPlatformRuns) {
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(GetCalendarTime(), 0u);
}

}  // namespace
