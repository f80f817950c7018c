// The module's own resources, found through the platform by the names and
// ids the module uses.
#include <gtest/gtest.h>

#include <cstring>

#include "resource_ids.h"
#include "test_support/win16/kernel/kernel_test_support.h"
#include "windows.h"

namespace korvane {
// Declared outside the unnamed namespace so that it refers to the module's own image.
const win16::ModuleImage& ModuleImage();
}

namespace {

using kernel_test::Platform;
using kernel_test::ScratchFolder;

TEST(ModuleResources, AreFoundByTheNamesTheModuleUses) {
    // The folder is made before the platform and so is destroyed after it, which keeps the path
    // valid for the platform's whole life.
    ScratchFolder folder;
    Platform platform(korvane::ModuleImage(), folder.Path());
    HINSTANCE inst = win16::ModuleInstance();
    struct Case {
        LPCSTR name;
        LPCSTR type;
        DWORD size;
    };
    // Rows are padded to four bytes: 148 pixels take 74 bytes, stored as 76, the room of 152
    // pixels. That gives 40 + 64 + 11248 = 11352.
    const Case cases[] = {
        {"BounceDIB", RT_BITMAP, 40 + 16 * 4 + 152 / 2 * 148},   // header, 16 colours, 4-bit rows of 76 bytes
        {"Bounce2DIB", RT_BITMAP, 11352},
        {"Bounce3DIB", RT_BITMAP, 11352},
        {"Sound", "WAVE", 29156},
        {MAKEINTRESOURCE(ICON_SAVER), RT_GROUP_ICON, 6 + 14},   // one image
        {MAKEINTRESOURCE(1), RT_ICON, 744},
    };
    for (const Case& c : cases) {
        HRSRC found = FindResource(inst, c.name, c.type);
        // A name made by MAKEINTRESOURCE is a number held in a pointer; printing it as text would
        // read from a bad address.
        EXPECT_NE(found, 0) << (IS_INTRESOURCE(c.name) ? "#" : c.name);
        EXPECT_EQ(SizeofResource(inst, found), c.size) << (IS_INTRESOURCE(c.name) ? "#" : c.name);
    }
}

TEST(ModuleResources, TheSoundLoadsAsARiffWave) {
    ScratchFolder folder;
    Platform platform(korvane::ModuleImage(), folder.Path());
    HINSTANCE inst = win16::ModuleInstance();
    HGLOBAL sound = LoadResource(inst, FindResource(inst, "Sound", "WAVE"));
    auto* bytes = static_cast<const char*>(LockResource(sound));
    // Must stop the test on null, as memcmp reads through the pointer next.
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::memcmp(bytes, "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(bytes + 8, "WAVE", 4), 0);
    GlobalUnlock(sound);
    FreeResource(sound);
    // The unlock and free above must balance the lock before this count is read.
    EXPECT_EQ(win16::CurrentAccounting().lockedResources, 0);
}

}  // namespace
