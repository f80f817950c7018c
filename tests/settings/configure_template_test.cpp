// The configuration dialog as the module's resources hold it.
#include <gtest/gtest.h>

#include "test_support/module_support/dialog_template.h"
#include "resource_ids.h"

namespace {

TEST(ConfigureTemplate, IsTheVisibleModalDialogWithItsSevenControls) {
    auto d = korvane_test::ModuleDialog(DLG_CONFIGURE);
    // Stops the test here if the lookup yields nothing, because the lines below dereference d.
    ASSERT_TRUE(d);
    EXPECT_EQ(d->style, 0x90C800C0u);
    EXPECT_EQ(d->x, 34);
    EXPECT_EQ(d->y, 32);
    EXPECT_EQ(d->cx, 201);
    // A lower bound rather than an exact height: the lowest control, the static text, starts at y
    // 82 and is 11 high, so a dialog shorter than 82 + 11 = 93 would cut it off.
    EXPECT_GE(d->cy, 93) << "the controls end at y 93";
    EXPECT_EQ(d->menu, "");
    EXPECT_EQ(d->className, "") << "the platform's dialog class";
    EXPECT_EQ(d->caption, "Korvane");
    EXPECT_EQ(d->pointSize, 8);
    EXPECT_EQ(d->font, "Helv");
    // Each row gives class, style, x, y, width, height, id and text. The group box and the static
    // text share id -1, so an id alone can't tell them apart.
    korvane_test::ExpectItems(*d, {
                                      {"BUTTON", 0x50030003, 11, 15, 54, 13, 106, "&Sound On"},
                                      {"BUTTON", 0x50030001, 120, 7, 67, 16, 1, "OK"},
                                      {"BUTTON", 0x50010000, 121, 26, 67, 16, 2, "Cancel"},
                                      {"BUTTON", 0x50000007, 10, 47, 179, 30, -1, "Password Options"},
                                      {"BUTTON", 0x50010000, 117, 57, 66, 16, 109, "&Set Password..."},
                                      {"BUTTON", 0x50010003, 15, 61, 78, 10, 108, "&Password Protected"},
                                      {"STATIC", 0x50020000, 53, 82, 84, 11, -1, "Korvane"},
                                  });
}

}  // namespace
