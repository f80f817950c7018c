/*
 * Checks that GetTickCount, GetCurrentTime and GetCalendarTime read the headless driver's two
 * clocks, which StartingAt sets before the platform comes up and the test then moves by hand
 * without any real waiting.
 */
#include <gtest/gtest.h>

#include "test_support/win16/kernel/kernel_test_support.h"
#include "windows.h"

namespace {

using kernel_test::Platform;
using kernel_test::Records;
using kernel_test::ScratchFolder;

const std::string kDefinition = Records({"NAME=KCLOCKS"});

win16::headless::Options StartingAt(uint64_t ms, int64_t calendarSeconds) {
    win16::headless::Options options;
    options.clockStart = ms;
    options.calendarStart = calendarSeconds;
    return options;
}

TEST(Clocks, FollowTheBackendsClocks) {
    ScratchFolder folder;
    Platform platform({{}, kDefinition, {}, nullptr}, folder.Path(), StartingAt(1234, 1'700'000'000));
    EXPECT_EQ(GetTickCount(), 1234u);
    EXPECT_EQ(GetCurrentTime(), 1234u);
    EXPECT_EQ(GetCalendarTime(), 1'700'000'000u);
    platform.driver.Advance(55);
    platform.driver.AdvanceCalendar(1);
    EXPECT_EQ(GetTickCount(), 1289u);
    EXPECT_EQ(GetCalendarTime(), 1'700'000'001u);
}

TEST(Clocks, TheTickCountWrapsAt32Bits) {
    ScratchFolder folder;
    Platform platform({{}, kDefinition, {}, nullptr}, folder.Path(), StartingAt(0xFFFFFFFFull, 0));
    EXPECT_EQ(GetCurrentTime(), 0xFFFFFFFFu);
    // 0xFFFFFFFF + 8 is 0x100000007; the low 32 bits, 7, are what is returned.
    platform.driver.Advance(8);   // 49.7 days and 7 ms
    EXPECT_EQ(GetTickCount(), 7u);
}

// No Platform is made here, and those of the other tests end with their scope, so both calls must
// cope without a backend.
TEST(Clocks, AreZeroWhileNoPlatformRuns) {
    EXPECT_EQ(GetTickCount(), 0u);
    EXPECT_EQ(GetCalendarTime(), 0u);
}

}  // namespace
