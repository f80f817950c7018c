/*
 * Checks the global heap calls through one block's life and through the requests that fail, with a
 * fresh platform for each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "test_support/win16/kernel/kernel_test_support.h"
#include "windows.h"

namespace {

using kernel_test::Platform;
using kernel_test::Records;
using kernel_test::ScratchFolder;

const std::string kDefinition = Records({"NAME=KGLOBAL"});

class GlobalMemory : public ::testing::Test {
protected:
    // Declared before platform, which takes its path, so it is built first and removed last.
    ScratchFolder folder;
    Platform platform{{{}, kDefinition, {}, nullptr}, folder.Path()};
};

TEST_F(GlobalMemory, ABlockIsZeroedLockableAndFreed) {
    HGLOBAL block = GlobalAlloc(GHND, 100);
    ASSERT_NE(block, 0);
    auto* bytes = static_cast<uint8_t*>(GlobalLock(block));
    ASSERT_NE(bytes, nullptr);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(bytes[i], 0) << i;
    std::memset(bytes, 0x5A, 100);
    EXPECT_EQ(GlobalLock(block), bytes) << "the block stays where it is";
    EXPECT_TRUE(GlobalUnlock(block));
    // Two locks were held: the first unlock leaves one and returns TRUE, the second leaves none
    // and returns FALSE, which is no failure.
    EXPECT_FALSE(GlobalUnlock(block));
    EXPECT_EQ(static_cast<uint8_t*>(GlobalLock(block))[99], 0x5A);
    GlobalUnlock(block);
    EXPECT_EQ(GlobalFree(block), 0) << "zero on success";
    EXPECT_EQ(GlobalLock(block), nullptr);
    EXPECT_EQ(GlobalFree(block), block) << "the handle back on failure";
}

TEST_F(GlobalMemory, EmptyHugeOrFailedAllocationsGiveNothingToUse) {
    HGLOBAL empty = GlobalAlloc(GMEM_MOVEABLE, 0);
    ASSERT_NE(empty, 0);
    EXPECT_EQ(GlobalLock(empty), nullptr) << "nothing to point at";
    EXPECT_EQ(GlobalFree(empty), 0);
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 0xFFFFFFFFu), 0);
    // Set only now, because the allocation of the empty block above must succeed.
    platform.driver.InjectFault({"GlobalAlloc", "", -1});
    EXPECT_EQ(GlobalAlloc(GMEM_FIXED, 16), 0);
    EXPECT_FALSE(GlobalUnlock(0));
    EXPECT_EQ(GlobalLock(0), nullptr);
}

}  // namespace
