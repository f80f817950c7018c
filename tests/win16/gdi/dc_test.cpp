// Device contexts: opening, closing, SaveDC and RestoreDC, defaults.
#include "gdi_fixture.h"

namespace {

using gdi_test::GdiTest;

class Contexts : public GdiTest {};

TEST_F(Contexts, NewContextsStartWithThePlatformDefaults) {
    HDC screen = ScreenDC();
    HDC mem = CreateCompatibleDC(screen);
    // The setters and SelectObject return what they replace, so each of these checks reads a
    // default by changing it. That works once per context, which is why both are new.
    for (HDC dc : {screen, mem}) {
        EXPECT_EQ(GetMapMode(dc), MM_TEXT);
        EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
        EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
        EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
        EXPECT_EQ(SelectObject(dc, GetStockObject(BLACK_BRUSH)), GetStockObject(WHITE_BRUSH));
        EXPECT_EQ(SelectObject(dc, GetStockObject(WHITE_PEN)), GetStockObject(BLACK_PEN));
        EXPECT_EQ(SelectObject(dc, GetStockObject(ANSI_VAR_FONT)), GetStockObject(SYSTEM_FONT));
    }
    EXPECT_TRUE(win16::gdi::IsDisplayDC(screen));
    EXPECT_FALSE(win16::gdi::IsDisplayDC(mem));
    EXPECT_EQ(SetBkMode(mem, 7), 0) << "no such mode";
}

TEST_F(Contexts, DisplayAndMemoryContextsCloseOnlyTheirOwnWay) {
    HDC screen = ScreenDC();
    HDC mem = CreateCompatibleDC(0);
    EXPECT_FALSE(DeleteDC(screen)) << "USER closes what USER opened";
    // The DeleteDC that follows succeeds only if this call left the context open.
    win16::gdi::CloseDisplayDC(mem);   // no effect on a memory context
    EXPECT_TRUE(DeleteDC(mem));
    EXPECT_FALSE(DeleteDC(mem));
    win16::gdi::CloseDisplayDC(screen);
    EXPECT_FALSE(win16::gdi::IsDisplayDC(screen));
    // Both contexts are closed by now, each in its own way, and the refused calls must not have
    // changed the count.
    EXPECT_EQ(win16::CurrentAccounting().deviceContexts, 0);
    EXPECT_EQ(CreateCompatibleDC(0x7777), 0) << "compatible with a context that does not exist";
}

TEST_F(Contexts, RestoreDCBringsBackASavedStateAndDropsLaterOnes) {
    HDC mem = CreateCompatibleDC(0);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));

    // SaveDC returns the number of the state it pushed, counting from 1.
    EXPECT_EQ(SaveDC(mem), 1);                    // white brush, MM_TEXT
    SelectObject(mem, red);
    SetMapMode(mem, MM_ANISOTROPIC);
    SetTextColor(mem, RGB(1, 2, 3));
    EXPECT_EQ(SaveDC(mem), 2);                    // red, anisotropic
    SelectObject(mem, blue);
    EXPECT_EQ(SaveDC(mem), 3);                    // blue

    // A negative number counts back from the newest state. This takes state 3 off and leaves 1 and
    // 2, so the absolute 2 below is still there.
    ASSERT_TRUE(RestoreDC(mem, -1));              // back to 3: blue
    // Selecting the brush that should already be current reads it without changing it, as the
    // return value is the previous brush.
    EXPECT_EQ(SelectObject(mem, blue), blue);
    ASSERT_TRUE(RestoreDC(mem, 2));               // red; drops 2 and above
    EXPECT_EQ(GetMapMode(mem), MM_ANISOTROPIC);
    EXPECT_EQ(GetTextColor(mem), RGB(1, 2, 3));
    EXPECT_EQ(SelectObject(mem, red), red);
    EXPECT_FALSE(RestoreDC(mem, 2)) << "state 2 was used up";
    ASSERT_TRUE(RestoreDC(mem, 1));
    EXPECT_EQ(GetMapMode(mem), MM_TEXT);
    EXPECT_EQ(SelectObject(mem, red), GetStockObject(WHITE_BRUSH));
    // Restoring state 1 emptied the stack, so a relative number has nothing to reach; 0 names no
    // state at all.
    EXPECT_FALSE(RestoreDC(mem, -1)) << "nothing left to restore";
    EXPECT_FALSE(RestoreDC(mem, 0));
    EXPECT_EQ(SaveDC(0x7777), 0);
}

}  // namespace
