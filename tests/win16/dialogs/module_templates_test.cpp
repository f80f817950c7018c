// The module's own dialog templates, as windres compiles them from
// resources/korvane.rc: each parses, and each can be made with the real
// controls (modeless here, so that no loop waits for a user).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/module_support/module_image.h"
#include "resource_ids.h"
#include "win16/headless.h"
#include "win16/user/dialogs/dialog_template.h"
#include "windows.h"

namespace dialogs_test {
namespace {

// Checks a table of expected values against the module's compiled dialog resources in two ways:
// the bytes go straight to the template parser, then CreateDialog builds real windows from the
// same resource. The fixture starts the driver on the module's image first, since resource lookups
// and window calls depend on it. Each dialog is destroyed before the next, so the closing counts
// of windows and GDI objects must be zero.
struct ModuleTemplate {
    WORD id;
    const char* caption;
    const char* face;
    size_t controls;
    SHORT cx;
};

class ModuleTemplates : public ::testing::Test {
protected:
    void SetUp() override { driver.StartDirect(korvane::ModuleImage()); }
    win16::headless::Driver driver;
};

TEST_F(ModuleTemplates, EachParsesAndCanBeMade) {
    const std::vector<ModuleTemplate> templates = {
        {DLG_CONFIGURE, "Korvane", "Helv", 7, 201},
        {DLG_CHANGE_PASSWORD, "Change Password", "MS Sans Serif", 9, 174},
        {DLG_PASSWORD_PROMPT, "Korvane Screen Saver", "MS Sans Serif", 6, 170},
        {DLG_INVALID_PASSWORD, "Korvane Screen Saver", "MS Sans Serif", 3, 174},
    };
    HINSTANCE instance = win16::ModuleInstance();
    for (const ModuleTemplate& m : templates) {
        SCOPED_TRACE(m.id);
        HRSRC found = FindResource(instance, MAKEINTRESOURCE(m.id), RT_DIALOG);
        ASSERT_TRUE(found);
        HGLOBAL loaded = LoadResource(instance, found);
        auto bytes = static_cast<const uint8_t*>(LockResource(loaded));
        auto t = win16::user::dialogs::ParseDialogTemplate({bytes, SizeofResource(instance, found)});
        // The bytes are released before the parse is asserted, so a failed parse leaves nothing
        // locked. The checks below read t after this, so it must not point into the resource.
        GlobalUnlock(loaded);
        FreeResource(loaded);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->caption, m.caption);
        EXPECT_EQ(t->faceName, m.face);
        EXPECT_EQ(t->pointSize, 8);
        EXPECT_EQ(t->items.size(), m.controls);
        EXPECT_EQ(t->cx, m.cx);

        // No owner and no dialog procedure are given: the dialog manager's own handling is enough
        // to create the controls.
        HWND dlg = CreateDialog(instance, MAKEINTRESOURCE(m.id), 0, nullptr);
        ASSERT_TRUE(dlg) << "every control's class exists";
        int made = 0;
        for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) ++made;
        EXPECT_EQ(static_cast<size_t>(made), m.controls);
        RECT client;
        GetClientRect(dlg, &client);
        // A horizontal dialog unit is a quarter of the font's average width, here 6 pixels. MulDiv
        // rounds to nearest, so 201 units give 301.5 and then 302.
        EXPECT_EQ(client.right, MulDiv(m.cx, 6, 4));
        DestroyWindow(dlg);
    }
    EXPECT_EQ(driver.CurrentAccounting().windows, 0);
    EXPECT_EQ(driver.CurrentAccounting().gdiObjects, 0) << "each dialog's font went with it";
}

TEST_F(ModuleTemplates, ThePasswordPromptIs255PixelsWide) {
    HWND dlg = CreateDialog(win16::ModuleInstance(), MAKEINTRESOURCE(DLG_PASSWORD_PROMPT), 0, nullptr);
    ASSERT_TRUE(dlg);
    RECT client;
    GetClientRect(dlg, &client);
    // A literal width checks the result without repeating the formula: 170 * 6 / 4 is exactly 255.
    EXPECT_EQ(client.right, 255) << "170 dialog units";
    DestroyWindow(dlg);
}

}  // namespace
}  // namespace dialogs_test
