// The three password dialogs as the module's resources hold them: style,
// place, caption, font, and every control in tab order.
#include <gtest/gtest.h>

#include "test_support/module_support/dialog_template.h"
#include "resource_ids.h"

namespace {

using korvane_test::ExpectItems;
using korvane_test::ModuleDialog;

// Popup, caption, system menu, modal frame, font; not visible.
constexpr uint32_t kHiddenModal = 0x80C800C0;
// The edit and button styles share the tab stop bit, 0x00010000, which kLabel and kIcon lack.
// kDefault differs from kPush in its lowest bit alone, the one that makes a button the default.
constexpr uint32_t kLabel = 0x50020000, kEdit = 0x50810020, kIcon = 0x50000003;
constexpr uint32_t kDefault = 0x50010001, kPush = 0x50010000;

// An Alt key naming a label moves the focus to the next control that can take it. Each label must
// therefore stand directly before its edit field in the list, or Alt+N would land in the wrong
// field.
TEST(PasswordTemplates, ChangePassword) {
    auto d = ModuleDialog(DLG_CHANGE_PASSWORD);
    // Stops the test here when the template is missing, since the lines below dereference d.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->style, kHiddenModal);
    // Comparing the four numbers as one list shows the whole rectangle when any of them differs.
    // They are dialog units, which scale with the font, so the font checks below matter to the
    // size as well.
    EXPECT_EQ((std::vector<int>{d->x, d->y, d->cx, d->cy}), (std::vector<int>{8, 16, 174, 79}));
    EXPECT_EQ(d->menu, "");
    EXPECT_EQ(d->className, "");
    EXPECT_EQ(d->caption, "Change Password");
    EXPECT_EQ(d->pointSize, 8);
    EXPECT_EQ(d->font, "MS Sans Serif");
    // A row gives class, style, x, y, width, height, id and text. Labels and fields share a y and
    // step by 18 units: 3, 21, 39. Ids 1 and 2 are IDOK and IDCANCEL, which the dialog manager
    // sends for Enter and Esc.
    ExpectItems(*d, {
                        {"STATIC", kLabel, 4, 3, 80, 14, 100, "&Old Password:"},
                        {"EDIT", kEdit, 84, 3, 80, 14, 104, ""},
                        {"STATIC", kLabel, 4, 21, 80, 14, 101, "&New Password:"},
                        {"EDIT", kEdit, 84, 21, 80, 14, 105, ""},
                        {"STATIC", kLabel, 4, 39, 80, 14, 102, "&Retype New Password:"},
                        {"EDIT", kEdit, 84, 39, 80, 14, 106, ""},
                        {"BUTTON", kDefault, 4, 59, 40, 14, 1, "OK"},
                        {"BUTTON", kPush, 64, 59, 40, 14, 109, "&Help"},
                        {"BUTTON", kPush, 124, 59, 40, 14, 2, "Cancel"},
                    });
}

TEST(PasswordTemplates, Prompt) {
    auto d = ModuleDialog(DLG_PASSWORD_PROMPT);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->style, kHiddenModal);
    EXPECT_EQ((std::vector<int>{d->x, d->y, d->cx, d->cy}), (std::vector<int>{250, 175, 170, 96}));
    // Looks for the name anywhere in the caption, so the words around it may change without
    // failing the test.
    EXPECT_NE(d->caption.find("Korvane"), std::string::npos) << "a placeholder naming the saver";
    EXPECT_EQ(d->pointSize, 8);
    EXPECT_EQ(d->font, "MS Sans Serif");
    // The explanatory text has id -1 because it needs no id of its own, unlike the label with 103.
    // The icon comes last in the order although it sits at the top left.
    ExpectItems(*d, {
                        {"STATIC", kLabel, 31, 3, 140, 40, -1,
                         "The screen saver you are using is password protected.  You must type in the screen "
                         "saver password to turn off the screen saver."},
                        {"STATIC", kLabel, 31, 45, 40, 14, 103, "Password:"},
                        {"EDIT", kEdit, 71, 45, 80, 14, 107, ""},
                        {"BUTTON", kDefault, 31, 66, 40, 14, 1, "OK"},
                        {"BUTTON", kPush, 111, 66, 40, 14, 2, "Cancel"},
                        {"STATIC", kIcon, 3, 3, 32, 32, 108, ""},
                    });
}

TEST(PasswordTemplates, InvalidPassword) {
    auto d = ModuleDialog(DLG_INVALID_PASSWORD);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->style, kHiddenModal);
    EXPECT_EQ((std::vector<int>{d->x, d->y, d->cx, d->cy}), (std::vector<int>{8, 16, 174, 79}));
    EXPECT_NE(d->caption.find("Korvane"), std::string::npos) << "a placeholder naming the saver";
    EXPECT_EQ(d->pointSize, 8);
    EXPECT_EQ(d->font, "MS Sans Serif");
    // The icon is declared 0 by 0, unlike the 32 by 32 in the prompt: an icon control takes its
    // size from the icon it shows.
    ExpectItems(*d, {
                        {"STATIC", kIcon, 3, 3, 0, 0, 108, ""},
                        {"STATIC", kLabel, 40, 3, 130, 40, -1,
                         "Incorrect password;\n\nCheck your screen saver password and try again."},
                        {"BUTTON", kDefault, 70, 50, 40, 14, 1, "OK"},
                    });
}

}  // namespace
