/*
 * Checks the table that hands out 16-bit handles and remembers the kind of each. One test follows
 * handles from allocation to release; the other uses up the whole range to see when a freed value
 * returns.
 */
#include <gtest/gtest.h>

#include <vector>

#include "win16/core/handles.h"

namespace {

using win16::core::AllocateHandle;
using win16::core::FreeHandle;
using win16::core::HandleKind;
using win16::core::KindOf;
using win16::core::LiveHandles;

class Handles : public ::testing::Test {
protected:
    // The table is shared by the whole process, so it is reset on both sides of a test to keep the
    // counts independent.
    void SetUp() override { win16::core::ResetHandles(); }
    void TearDown() override { win16::core::ResetHandles(); }
};

TEST_F(Handles, HandlesStartAboveThePseudoHandlesAndKnowTheirKind) {
    uint16_t window = AllocateHandle(HandleKind::Window);
    uint16_t brush = AllocateHandle(HandleKind::GdiObject);
    EXPECT_GE(window, win16::core::kFirstHandle);
    EXPECT_NE(window, brush);
    EXPECT_EQ(KindOf(window), HandleKind::Window);
    EXPECT_EQ(KindOf(brush), HandleKind::GdiObject);
    EXPECT_EQ(LiveHandles(HandleKind::Window), 1);
    FreeHandle(window);
    EXPECT_EQ(KindOf(window), HandleKind::None);
    EXPECT_EQ(LiveHandles(HandleKind::Window), 0);
    FreeHandle(window);   // twice is harmless
    FreeHandle(5);        // so is a pseudo-handle
    EXPECT_EQ(LiveHandles(HandleKind::Window), 0);
}

TEST_F(Handles, AFreedHandleComesBackOnlyWhenTheSpaceRunsOut) {
    uint16_t first = AllocateHandle(HandleKind::Window);
    FreeHandle(first);
    std::vector<uint16_t> given;
    while (uint16_t h = AllocateHandle(HandleKind::Menu)) given.push_back(h);
    // Allocation returns 0 when nothing is left. The count covers every value from kFirstHandle to
    // 0xFFFF, so the freed one must be among them.
    ASSERT_EQ(given.size(), 0x10000u - win16::core::kFirstHandle);
    EXPECT_NE(given.front(), first) << "a stale handle stays invalid for a long while";
    EXPECT_EQ(given.back(), first) << "it comes back last";
    EXPECT_EQ(KindOf(first), HandleKind::Menu);
}

}  // namespace
