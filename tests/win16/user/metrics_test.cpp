/*
 * Checks what the system says about itself: screen size, frame measures, colours, and the client
 * rectangles that follow from a window's style. The tests make windows through the fixture, ask
 * the USER calls for their numbers and compare them with literal values, so a changed border or
 * caption measure shows both in the metrics table and in the geometry tests. The usual screen is
 * 640 by 480; one small fixture passes other options up to its base to show that the size follows
 * the backend.
 */
#include "user_fixture.h"
#include "win16/headless_pen.h"

namespace user_test {
namespace {

class SmallScreen : public UserTest {
protected:
    // Static because it runs as an argument to the base constructor, before any part of the object
    // exists.
    static win16::headless::Options Small() {
        win16::headless::Options o;
        o.screen = {148, 100};
        return o;
    }
    SmallScreen() : UserTest(Small()) {}
};

TEST_F(SmallScreen, TheScreenSizeComesFromTheBackend) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 148);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 100);
}

class Metrics : public UserTest {};

TEST_F(Metrics, FrameAndCaptionMetricsAreThoseOfTheDesktopWeReplace) {
    struct Case {
        int index;
        int value;
    };
    // The index -1 names no metric, so the last row checks that an unknown index answers 0.
    for (Case c : {Case{SM_CXSCREEN, 640}, Case{SM_CYSCREEN, 480}, Case{SM_CYCAPTION, 20}, Case{SM_CXBORDER, 1},
                   Case{SM_CXDLGFRAME, 4}, Case{SM_CXFRAME, 4}, Case{SM_CXICON, 32}, Case{SM_CYICON, 32},
                   Case{SM_CXSIZE, 18}, Case{SM_MOUSEPRESENT, 1}, Case{SM_CXDOUBLECLK, 4}, Case{-1, 0}}) {
        EXPECT_EQ(GetSystemMetrics(c.index), c.value) << c.index;
    }
}

TEST_F(Metrics, PenWindowsIsTheStandInsHandleWhileItIsInstalled) {
    EXPECT_EQ(GetSystemMetrics(SM_PENWINDOWS), 0);
    win16::headless::InstallPenStandIn();
    int pen = GetSystemMetrics(SM_PENWINDOWS);
    EXPECT_NE(pen, 0);
    // The metric is more than a flag: its value must work as a module handle from which an export
    // can be looked up by name.
    EXPECT_NE(GetProcAddress(static_cast<HINSTANCE>(pen), "RegisterPenApp"), nullptr);
    win16::headless::RemovePenStandIn();
    EXPECT_EQ(GetSystemMetrics(SM_PENWINDOWS), 0);
}

TEST_F(Metrics, SystemColoursAreTheDefaultScheme) {
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xC0C0C0u);
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), 0x808080u);
    EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), 0u);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);
    // A COLORREF keeps red in the low byte, so this dark blue is 0x800000; the greys and white
    // read the same in either byte order.
    EXPECT_EQ(GetSysColor(COLOR_ACTIVECAPTION), RGB(0, 0, 128));
    EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), 0xFFFFFFu);
    EXPECT_EQ(GetSysColor(99), 0u);
}

TEST_F(Metrics, ClientAreasLieInsideTheFrameTheStyleAsksFor) {
    struct Case {
        const char* what;
        DWORD style;
        DWORD exStyle;
        RECT client;   // in window coordinates
    };
    // The window is 100 by 80. A caption of 20 shares one line with the border, so the client area
    // starts at 1 + 20 - 1 = 20, and inside a 4 pixel modal frame at 4 + 20 - 1 = 23. A thick
    // frame adds its 4 to the border's 1, giving 5 on each side.
    for (Case c : {Case{"bare popup", WS_POPUP, 0, {0, 0, 100, 80}},
                   Case{"border", WS_POPUP | WS_BORDER, 0, {1, 1, 99, 79}},
                   Case{"caption", WS_POPUP | WS_CAPTION, 0, {1, 20, 99, 79}},
                   Case{"modal frame and caption", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, {4, 23, 96, 76}},
                   Case{"dialog frame alone", WS_POPUP | WS_DLGFRAME, 0, {4, 4, 96, 76}},
                   Case{"thick frame", WS_POPUP | WS_THICKFRAME | WS_BORDER, 0, {5, 5, 95, 75}},
                   Case{"child", WS_CHILD, 0, {0, 0, 100, 80}}}) {
        SCOPED_TRACE(c.what);
        // The parent is a bare popup at the screen's origin, so the child's position reads the
        // same in parent and in screen coordinates.
        HWND parent = Make(WS_POPUP, {0, 0, 300, 300});
        HWND hwnd = Make(c.style, {10, 20, 110, 100}, (c.style & WS_CHILD) ? parent : 0, c.exStyle);
        ASSERT_NE(hwnd, 0);
        RECT client;
        GetClientRect(hwnd, &client);
        EXPECT_EQ(client.left, 0);
        EXPECT_EQ(client.right, c.client.right - c.client.left);
        EXPECT_EQ(client.bottom, c.client.bottom - c.client.top);
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        EXPECT_EQ(origin.x, 10 + c.client.left);
        EXPECT_EQ(origin.y, 20 + c.client.top);
        ScreenToClient(hwnd, &origin);
        EXPECT_EQ(origin.x, 0);
        EXPECT_EQ(origin.y, 0);
        DestroyWindow(hwnd);
        DestroyWindow(parent);
    }
}

TEST_F(Metrics, ChildrenArePlacedInTheirParentsClientArea) {
    HWND top = Make(WS_POPUP | WS_CAPTION, {100, 50, 300, 250});
    HWND child = Make(WS_CHILD, {10, 10, 60, 40}, top);
    RECT r;
    GetWindowRect(child, &r);
    // The parent's client area starts at (100 + 1, 50 + 20) = (101, 70), and the child's 10, 10 to
    // 60, 40 is counted from there.
    EXPECT_EQ(r.left, 111);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.right, 161);
    Log().clear();
    MoveWindow(top, 0, 0, 200, 150, FALSE);
    GetWindowRect(child, &r);
    EXPECT_EQ(r.left, 11) << "the child moves with its parent";
    EXPECT_EQ(MessagesTo(top, {WM_SIZE, WM_MOVE}), (std::vector<UINT>{WM_SIZE, WM_MOVE}));
    // The size is the client area's: 200 less a border on both sides is 198, and 150 less 20 above
    // and 1 below is 129.
    EXPECT_EQ(Last(top, WM_SIZE)->lParam, MAKELONG(198, 129));
    EXPECT_EQ(Last(top, WM_MOVE)->lParam, MAKELONG(1, 20)) << "where the client area is";
    Log().clear();
    MoveWindow(top, 0, 0, 200, 150, FALSE);
    EXPECT_TRUE(MessagesTo(top, {WM_SIZE, WM_MOVE}).empty()) << "nothing changed";
    GetClientRect(GetDesktopWindow(), &r);
    EXPECT_EQ(r.right, 640);
}

TEST_F(Metrics, DialogsCannotBeCreatedYet) {
    EXPECT_EQ(DialogBox(kInstance, MAKEINTRESOURCE(2003), 0, nullptr), -1);
    EXPECT_EQ(DialogBoxParam(kInstance, "Named", 0, nullptr, 5), -1);
    // Both calls are counted under the one name, DialogBox.
    EXPECT_EQ(driver.FaultQueries("DialogBox"), 2);
    EXPECT_EQ(driver.CurrentAccounting().windows, 0);
}

}  // namespace
}  // namespace user_test
