/*
 * Checks that making a procedure instance hands back the procedure's own address, so all that a
 * make or free changes is a live count. The fixture starts a platform over a scratch folder for
 * each test, and its counter reading is compared after each group of makes and frees. The last
 * test runs two platforms in turn to show that the count does not carry over.
 */
#include <gtest/gtest.h>

#include "test_support/win16/kernel/kernel_test_support.h"
#include "windows.h"

namespace {

using kernel_test::Platform;
using kernel_test::Records;
using kernel_test::ScratchFolder;

extern "C" void HookLike() {}
extern "C" void DialogLike() {}

const std::string kDefinition = Records({"NAME=KPROCS"});

class ProcInstances : public ::testing::Test {
protected:
    // Members are built in this order: the platform needs the folder's path, and the instance is
    // asked for once the platform is up.
    ScratchFolder folder;
    Platform platform{{{}, kDefinition, {}, nullptr}, folder.Path()};
    HINSTANCE inst = win16::ModuleInstance();
    int Live() { return win16::CurrentAccounting().procInstances; }
};

TEST_F(ProcInstances, AreTheProcedureItselfAndCountedUntilFreed) {
    FARPROC hook = MakeProcInstance(&HookLike, inst);
    EXPECT_EQ(hook, &HookLike) << "no thunks on this host";
    FARPROC dialog = MakeProcInstance(&DialogLike, inst);
    FARPROC hookAgain = MakeProcInstance(&HookLike, inst);
    // Each make counts, even for a procedure already made: HookLike twice and DialogLike once give
    // 3.
    EXPECT_EQ(Live(), 3);
    FreeProcInstance(hook);
    EXPECT_EQ(Live(), 2) << "one of the two instances of the same procedure is left";
    FreeProcInstance(hookAgain);
    // Both HookLike instances are gone by now, so this call must not take DialogLike's place in
    // the count.
    FreeProcInstance(hookAgain);   // one free too many
    EXPECT_EQ(Live(), 1);
    FreeProcInstance(dialog);
    EXPECT_EQ(Live(), 0);
}

TEST_F(ProcInstances, FreeingNullOrWhatWasNeverMadeIsHarmless) {
    FARPROC hook = MakeProcInstance(&HookLike, inst);
    FreeProcInstance(nullptr);
    FreeProcInstance(&DialogLike);
    EXPECT_EQ(Live(), 1);
    FreeProcInstance(hook);
    EXPECT_EQ(Live(), 0);
}

TEST_F(ProcInstances, AreRefusedForAFaultNullOrAForeignInstance) {
    EXPECT_EQ(MakeProcInstance(nullptr, inst), nullptr);
    EXPECT_EQ(MakeProcInstance(&HookLike, 0), nullptr);
    platform.driver.InjectFault({"MakeProcInstance", "", -1});
    EXPECT_EQ(MakeProcInstance(&HookLike, inst), nullptr);
    EXPECT_EQ(Live(), 0);
    platform.driver.ClearFaults();
    FARPROC hook = MakeProcInstance(&HookLike, inst);
    EXPECT_EQ(hook, &HookLike);
    FreeProcInstance(hook);
}

TEST(ProcInstancesAfterShutdown, AreForgotten) {
    ScratchFolder folder;
    {
        // The inner scope ends this platform before the next one starts.
        Platform platform({{}, kDefinition, {}, nullptr}, folder.Path());
        MakeProcInstance(&HookLike, win16::ModuleInstance());   // leaked
        EXPECT_EQ(win16::CurrentAccounting().procInstances, 1);
    }
    Platform again({{}, kDefinition, {}, nullptr}, folder.Path());
    EXPECT_EQ(win16::CurrentAccounting().procInstances, 0);
}

}  // namespace
