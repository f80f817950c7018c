/*
 * Runs the resource calls against a live platform whose module carries three small resources. The
 * usual path is find, load, lock, free: finding gives a resource handle, loading turns it into a
 * global memory handle, and locking that gives the bytes. The accounting count is the shared state
 * that the tests watch, rising with each load and falling with each free. Two tests at the end
 * start the platform themselves, one with a damaged file and one twice in a row.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "win16/kernel/kernel.h"
#include "test_support/win16/kernel/kernel_test_support.h"
#include "windows.h"

namespace {

using kernel_test::Platform;
using kernel_test::Records;
using kernel_test::ResBuilder;
using kernel_test::ScratchFolder;

// The data sizes, 8, 4 and 4 bytes, are the sizes expected in the lookup table below. The last
// entry's size also matters to the test that cuts the file short.
const std::vector<uint8_t> kResources = ResBuilder()
                                            .Add(u"WAVE", u"SOUND", {'R', 'I', 'F', 'F', 0, 0, 0, 0})
                                            .Add(2, u"BOUNCEDIB", {40, 0, 0, 0})
                                            .Add(5, 2003, {0xC0, 0x00, 0xC8, 0x80})
                                            .Bytes();
const std::string kDefinition = Records({"NAME=KTEST"});

win16::ModuleImage TestModule() { return {kResources, kDefinition, {}, nullptr}; }

class Resources : public ::testing::Test {
protected:
    // Member order matters: the platform is given the folder's path, so the folder must be built
    // first and go last, and the instance handle can be read only once the platform is up.
    ScratchFolder folder;
    Platform platform{TestModule(), folder.Path()};
    HINSTANCE inst = win16::ModuleInstance();

    // Counts loads not yet freed, whatever the field's name suggests: locking and unlocking leave
    // it alone.
    int Locked() { return win16::CurrentAccounting().lockedResources; }
};

TEST_F(Resources, FindsByNameAndTypeWithoutRegardToCaseAndByOrdinal) {
    struct Case {
        LPCSTR name;
        LPCSTR type;
        DWORD size;   // 0: not found
    };
    const Case cases[] = {
        {"Sound", "WAVE", 8},
        {"sound", "wave", 8},
        {"SOUND", "Wave", 8},
        {"BounceDIB", RT_BITMAP, 4},
        {"BounceDIB", "#2", 4},
        {MAKEINTRESOURCE(2003), RT_DIALOG, 4},
        {"#2003", RT_DIALOG, 4},
        {MAKEINTRESOURCE(2003), RT_BITMAP, 0},   // right name, wrong type
        {"Sound", RT_RCDATA, 0},
        {"Noise", "WAVE", 0},
        {"Soun", "WAVE", 0},
        {MAKEINTRESOURCE(2002), RT_DIALOG, 0},
    };
    for (const Case& c : cases) {
        HRSRC found = FindResource(inst, c.name, c.type);
        // An integer name is a small number in a pointer, so streaming it as a string would read
        // from an address such as 2003.
        EXPECT_EQ(found != 0, c.size != 0) << (IS_INTRESOURCE(c.name) ? "#" : c.name);
        // Runs for the misses as well: a zero handle must give size 0, which is why one column
        // serves both checks.
        EXPECT_EQ(SizeofResource(inst, found), c.size);
    }
}

TEST_F(Resources, LoadLockUnlockFreeGivesTheBytesAndIsCountedUntilFreed) {
    HRSRC found = FindResource(inst, "Sound", "WAVE");
    ASSERT_NE(found, 0);
    EXPECT_EQ(FindResource(inst, "SOUND", "WAVE"), found) << "one handle per resource";
    EXPECT_EQ(Locked(), 0) << "finding loads nothing";

    HGLOBAL loaded = LoadResource(inst, found);
    ASSERT_NE(loaded, 0);
    EXPECT_EQ(Locked(), 1);
    auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "RIFF", 4), 0);
    // This is the second lock on the same block, after LockResource. The first unlock therefore
    // leaves one lock and returns TRUE, the second reaches zero and returns FALSE, and a third
    // stays at zero.
    EXPECT_EQ(GlobalLock(loaded), bytes) << "a loaded resource is global memory";
    EXPECT_TRUE(GlobalUnlock(loaded)) << "still locked once";
    EXPECT_FALSE(GlobalUnlock(loaded)) << "now unlocked";
    EXPECT_FALSE(GlobalUnlock(loaded)) << "unlocking more stays harmless";
    EXPECT_EQ(Locked(), 1) << "unlocking does not free";

    EXPECT_EQ(FreeResource(loaded), FALSE) << "zero on success, as the platform has it";
    EXPECT_EQ(Locked(), 0);
    EXPECT_EQ(LockResource(loaded), nullptr) << "a freed resource cannot be locked";
    EXPECT_NE(FreeResource(loaded), FALSE) << "freeing twice fails";
    EXPECT_EQ(Locked(), 0);
}

TEST_F(Resources, RepeatedLoadsShareOneHandleAndNeedAsManyFrees) {
    HRSRC found = FindResource(inst, "BounceDIB", RT_BITMAP);
    HGLOBAL first = LoadResource(inst, found);
    HGLOBAL second = LoadResource(inst, found);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Locked(), 2);
    FreeResource(first);
    EXPECT_EQ(Locked(), 1);
    // The lock taken here is never undone, yet the free below still brings the count to 0:
    // outstanding locks do not hold a resource.
    EXPECT_NE(LockResource(second), nullptr) << "still loaded once";
    FreeResource(second);
    EXPECT_EQ(Locked(), 0);
}

TEST_F(Resources, ForeignOrBadHandlesFindAndLoadNothing) {
    HRSRC found = FindResource(inst, "Sound", "WAVE");
    HGLOBAL loaded = LoadResource(inst, found);
    EXPECT_EQ(FindResource(0, "Sound", "WAVE"), 0);
    EXPECT_EQ(FindResource(inst, nullptr, "WAVE"), 0);
    EXPECT_EQ(FindResource(inst, "Sound", nullptr), 0);
    EXPECT_EQ(LoadResource(0, found), 0);
    EXPECT_EQ(LoadResource(inst, 0), 0);
    EXPECT_EQ(LoadResource(inst, loaded), 0) << "a memory handle is no resource handle";
    EXPECT_EQ(SizeofResource(inst, loaded), 0u);
    EXPECT_EQ(LockResource(found), nullptr) << "a resource handle is no memory handle";
    EXPECT_EQ(LockResource(0), nullptr);
    EXPECT_NE(FreeResource(0), FALSE);
    // The one good load above is still the only one counted, so no failed call added a load or
    // released this one.
    EXPECT_EQ(Locked(), 1);
    FreeResource(loaded);
}

TEST_F(Resources, TheModuleHandleServesAsWellAsTheInstance) {
    HMODULE module = win16::kernel::Module();
    ASSERT_NE(module, 0);
    EXPECT_NE(module, inst);
    HRSRC found = FindResource(module, "Sound", "WAVE");
    EXPECT_NE(found, 0);
    EXPECT_EQ(SizeofResource(module, found), 8u);
}

TEST_F(Resources, InjectedFaultsFailEachStepAndHoldNothing) {
    platform.driver.InjectFault({"FindResource", "Sound", -1});
    EXPECT_EQ(FindResource(inst, "Sound", "WAVE"), 0);
    EXPECT_NE(FindResource(inst, "BounceDIB", RT_BITMAP), 0) << "the fault names one resource";
    platform.driver.ClearFaults();
    platform.driver.InjectFault({"FindResource", "#2003", -1});
    // The fault is written as "#2003" although the caller passes an integer, so a numbered
    // resource is named to the driver in its text form.
    EXPECT_EQ(FindResource(inst, MAKEINTRESOURCE(2003), RT_DIALOG), 0) << "integer names read as #id";

    platform.driver.ClearFaults();
    platform.driver.InjectFault({"LoadResource", "", -1});
    HRSRC found = FindResource(inst, "Sound", "WAVE");
    ASSERT_NE(found, 0);
    EXPECT_EQ(LoadResource(inst, found), 0);
    EXPECT_EQ(Locked(), 0);

    // The load has to succeed in this step so that the lock alone fails. The handle in found comes
    // from the step before and is still good.
    platform.driver.ClearFaults();
    platform.driver.InjectFault({"LockResource", "", -1});
    HGLOBAL loaded = LoadResource(inst, found);
    ASSERT_NE(loaded, 0);
    EXPECT_EQ(LockResource(loaded), nullptr);
    EXPECT_EQ(Locked(), 1) << "the load stands; the module frees it";
    EXPECT_EQ(FreeResource(loaded), FALSE);
    EXPECT_EQ(Locked(), 0);
}

TEST_F(Resources, ResourceBytesGivesTheDataWithoutCountingIt) {
    // Takes the type first and then the name, the reverse of FindResource. Swapped arguments would
    // still compile, as both are the same kind of pointer.
    auto bytes = win16::kernel::ResourceBytes(RT_DIALOG, MAKEINTRESOURCE(2003));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::vector<uint8_t>(bytes->begin(), bytes->end()), (std::vector<uint8_t>{0xC0, 0x00, 0xC8, 0x80}));
    EXPECT_TRUE(win16::kernel::ResourceBytes(RT_BITMAP, "bouncedib"));
    EXPECT_FALSE(win16::kernel::ResourceBytes(RT_BITMAP, "Bounce2DIB"));
    EXPECT_EQ(Locked(), 0);
}

TEST(ResourcesOfADamagedFile, AreAbsentButTheModuleStillRuns) {
    std::vector<uint8_t> damaged = kResources;
    // Six bytes are more than the last entry's four data bytes but less than the whole entry, so
    // the cut cannot fall on an entry boundary, where the shorter file would still parse.
    damaged.resize(damaged.size() - 6);   // cut into the last entry's data
    ScratchFolder folder;
    Platform platform({damaged, kDefinition, {}, nullptr}, folder.Path());
    HINSTANCE inst = win16::ModuleInstance();
    EXPECT_NE(inst, 0);
    EXPECT_EQ(FindResource(inst, "Sound", "WAVE"), 0) << "not even the entries before the damage";
    EXPECT_FALSE(win16::kernel::ResourceBytes(RT_DIALOG, MAKEINTRESOURCE(2003)));
    // Starts non-empty so that the last check proves LoadString wrote a terminator even though it
    // found no string.
    char text[8] = "x";
    EXPECT_EQ(LoadString(inst, 1000, text, sizeof text), 0);
    EXPECT_STREQ(text, "");
}

TEST(ResourcesAfterShutdown, LeaveNothingBehind) {
    ScratchFolder folder;
    {
        // The inner scope ends this platform before the next one starts. The load is left open on
        // purpose: the second platform must begin at a count of 0 and still find the resource.
        Platform platform(TestModule(), folder.Path());
        HINSTANCE inst = win16::ModuleInstance();
        LoadResource(inst, FindResource(inst, "Sound", "WAVE"));   // never freed
        EXPECT_EQ(win16::CurrentAccounting().lockedResources, 1);
    }
    Platform again(TestModule(), folder.Path());
    EXPECT_EQ(win16::CurrentAccounting().lockedResources, 0);
    EXPECT_NE(FindResource(win16::ModuleInstance(), "Sound", "WAVE"), 0);
}

}  // namespace
