// The width fix: an even width grows by one pixel in place; an odd one stays.
#include "spin_fixture.h"

namespace spin_test {
namespace {

TEST_F(SpinTest, AnEvenWidthGrowsByOnePixelInPlaceWithoutARepaintAndOnlyOnce) {
    HWND wide = MakeControl(100, 30, 20, 24, 7);
    // The first paint has to be over before the call. A pending update from creation would
    // otherwise make the GetUpdateRect check fail whatever the fix did.
    Pump();
    RECT before = WindowRect(wide);
    EXPECT_EQ(MakeSpinArrowWidthOdd(wide), 0);
    RECT after = WindowRect(wide);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.right - after.left, 21);
    EXPECT_EQ(after.bottom - after.top, 24);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(wide, &update, FALSE)) << "no repaint asked for";

    // The answer tells the two cases apart: 0 when the width was even and has grown (20 to 21), 1
    // when it was odd and stays.
    EXPECT_EQ(MakeSpinArrowWidthOdd(wide), 1);
    RECT again = WindowRect(wide);
    EXPECT_EQ(again.right - again.left, 21);
    EXPECT_EQ(again.left, before.left);
}

TEST_F(SpinTest, TheWidthFixKeepsAControlInsideABorderedParentWhereItWas) {
    HWND framed = CreateWindowEx(0, kParentClass, "", WS_POPUP | WS_VISIBLE | WS_BORDER | WS_CAPTION, 350, 50, 200,
                                 150, 0, 0, saverInstance, nullptr);
    HWND spin = CreateWindowEx(0, SPIN_ARROW_CLASS_NAME, "", WS_CHILD | WS_VISIBLE, 10, 12, 16, 30, framed, 9,
                               saverInstance, nullptr);
    POINT origin{0, 0};
    // This finds the parent's client corner on the screen, past its border and caption.
    // Subtracting it turns the spin's screen rectangle back into the 10, 12 it was created at, so
    // a move by the frame's thickness would show.
    ClientToScreen(framed, &origin);
    EXPECT_EQ(MakeSpinArrowWidthOdd(spin), 0);
    RECT r = WindowRect(spin);
    EXPECT_EQ(r.left - origin.x, 10);
    EXPECT_EQ(r.top - origin.y, 12);
    EXPECT_EQ(r.right - r.left, 17);
    EXPECT_EQ(r.bottom - r.top, 30);
}

}  // namespace
}  // namespace spin_test
