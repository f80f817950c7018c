// Every control in every look the module shows, on a dialog-white window,
// saved as a picture to look at (docs/images/controls.png is a copy).
#include <filesystem>

#include "controls_fixture.h"

namespace controls_test {
namespace {

// Fills a bare popup at the screen's top-left corner with controls, then sends messages that put
// them into their states. A pump lets them paint before the headless screen is read, cropped to
// the window and written as a PNG. The looks themselves are left to the eye: the assertions cover
// the group box's handle, the corner pixel and the writing of the file.
constexpr int kWidth = 370, kHeight = 194;

class Gallery : public ControlsTest {};

TEST_F(Gallery, EveryLookInOnePicture) {
    // A class background can be a system colour index plus one in place of a brush; the one keeps
    // index 0 apart from no brush.
    user_test::UserTest::Register("White", 0, static_cast<HBRUSH>(COLOR_WINDOW + 1));
    DestroyWindow(parent);
    parent = Make(WS_POPUP | WS_VISIBLE, {0, 0, kWidth, kHeight}, 0, 0, "White");
    Pump();
    Control("BUTTON", "OK", BS_DEFPUSHBUTTON, {10, 10, 70, 32}, 1);
    Control("BUTTON", "Cancel", BS_PUSHBUTTON, {80, 10, 140, 32}, 2);
    HWND pressed = Control("BUTTON", "Pressed", BS_PUSHBUTTON, {150, 10, 210, 32}, 3);
    HWND focused = Control("BUTTON", "&Help", BS_PUSHBUTTON, {220, 10, 280, 32}, 4);
    HWND disabled = Control("BUTTON", "Disabled", BS_PUSHBUTTON, {290, 10, 360, 32}, 5);
    HWND group = Control("BUTTON", "Password Options", BS_GROUPBOX, {10, 44, 270, 100}, 6);
    HWND on = Control("BUTTON", "&Sound On", BS_AUTOCHECKBOX, {20, 62, 120, 78}, 7);
    Control("BUTTON", "&Password Protected", BS_AUTOCHECKBOX, {130, 62, 262, 78}, 8);
    HWND greyCheck = Control("BUTTON", "Disabled", BS_AUTOCHECKBOX, {20, 80, 120, 96}, 9);
    Control("STATIC", "The screen saver you are using is password protected.\nType the password.", SS_LEFT,
            {10, 110, 200, 150}, 10);
    HWND greyStatic = Control("STATIC", "Disabled text", SS_LEFT, {210, 110, 300, 130}, 11);
    HWND edit = Control("EDIT", "selected text", WS_BORDER | ES_NOHIDESEL, {10, 160, 130, 182}, 12);
    Control("EDIT", "secret", WS_BORDER | ES_PASSWORD, {140, 160, 260, 182}, 13);
    HWND icon = Control("STATIC", "", SS_ICON, {300, 44, 300, 44}, 14);
    SendMessage(icon, STM_SETICON, LoadIcon(0, IDI_EXCLAMATION), 0);
    // The font a dialog of 8-point "Helv" gives its controls.
    HFONT helv = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    for (HWND h = GetWindow(parent, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT)) SendMessage(h, WM_SETFONT, helv, TRUE);
    SendMessage(pressed, BM_SETSTATE, TRUE, 0);
    SendMessage(on, BM_SETCHECK, 1, 0);
    SendMessage(greyCheck, BM_SETCHECK, 1, 0);
    EnableWindow(disabled, FALSE);
    EnableWindow(greyCheck, FALSE);
    EnableWindow(greyStatic, FALSE);
    // In the 16-bit message lParam packs start and end, so 0 to 8 selects "selected". ES_NOHIDESEL
    // keeps that visible though the focus goes to another control.
    SendMessage(edit, EM_SETSEL, 0, MAKELONG(0, 8));
    SetFocus(focused);
    Pump();
    ASSERT_NE(group, 0);
    // The window alone.
    std::vector<uint32_t> screen = driver.ScreenPixels(), window;
    int stride = driver.ScreenSize().width;
    for (int y = 0; y < kHeight; ++y) {
        // Screen rows are stride pixels apart, so each row gives its first 370 pixels and skips
        // the rest.
        window.insert(window.end(), screen.begin() + y * stride, screen.begin() + y * stride + kWidth);
    }
    // The first control starts at (10, 10), so pixel (0, 0) shows bare background.
    EXPECT_EQ(window.front(), Sys(COLOR_WINDOW));
    std::filesystem::create_directories(std::string(KORVANE_BINARY_DIR) + "/pictures");
    std::string path = std::string(KORVANE_BINARY_DIR) + "/pictures/controls.png";
    EXPECT_TRUE(win16::headless::WritePng(path, {kWidth, kHeight}, window)) << path;
    DestroyWindow(parent);
    // The controls use the font without owning it, so it goes only after their parent has
    // destroyed them.
    DeleteObject(helv);
}

}  // namespace
}  // namespace controls_test
