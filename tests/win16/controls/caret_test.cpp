/*
 * Checks a caret on a plain child window through the pixels it leaves on the screen: a shown caret
 * inverts its rectangle, a hidden or blinked-off one leaves the face colour. The tests create it
 * for the owner window and then show it, since creation alone displays nothing, and advance the
 * driver's clock by one blink period to reach the other phase. They also cover nested hiding,
 * calls that name another window, and the owner's destruction.
 */
#include "controls_fixture.h"
#include "win16/user/caret.h"

namespace controls_test {
namespace {

using win16::user::kCaretBlinkMs;

class Caret : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        owner = Make(WS_CHILD | WS_VISIBLE, {10, 10, 110, 60}, parent);
        Pump();
        face = Sys(COLOR_BTNFACE);
    }
    // On the 16-colour screen light grey inverts to dark grey.
    bool Inverted(int x, int y) { return ClientPixel(owner, x, y) == 0x808080u; }
    bool Plain(int x, int y) { return ClientPixel(owner, x, y) == face; }
    void Blink() {
        driver.Advance(kCaretBlinkMs);
        Pump();
    }
    HWND owner = 0;
    uint32_t face = 0;
};

TEST_F(Caret, ItStartsHiddenShowsByInvertingAndBlinks) {
    ASSERT_TRUE(CreateCaret(owner, 0, 2, 12));
    SetCaretPos(5, 5);
    EXPECT_TRUE(Plain(5, 5)) << "a new caret is hidden";
    ShowCaret(owner);
    EXPECT_TRUE(Inverted(5, 5));
    // At (5, 5) and 2 by 12 the caret covers columns 5 and 6 and rows 5 to 16, so (7, 5) and (5,
    // 17) are just outside.
    EXPECT_TRUE(Inverted(6, 16)) << "its whole rectangle";
    EXPECT_TRUE(Plain(7, 5));
    EXPECT_TRUE(Plain(5, 17));
    Blink();
    EXPECT_TRUE(Plain(5, 5)) << "off";
    Blink();
    EXPECT_TRUE(Inverted(5, 5)) << "on again";
    EXPECT_EQ(driver.CurrentAccounting().timers, 0) << "the blink is not the task's timer";
    DestroyCaret();
    EXPECT_TRUE(Plain(5, 5));
    Blink();
    EXPECT_TRUE(Plain(5, 5)) << "no blinking after it is gone";
}

TEST_F(Caret, HidingNestsAndMovingShowsAtTheNewPlace) {
    CreateCaret(owner, 0, 1, 10);
    SetCaretPos(5, 5);
    ShowCaret(owner);
    // A new caret counts as hidden once: the first show brings that to 0, two hides to 2, one show
    // to 1, and the next show to 0, when it appears.
    HideCaret(owner);
    HideCaret(owner);
    ShowCaret(owner);
    EXPECT_TRUE(Plain(5, 5)) << "hidden twice, shown once: still hidden";
    ShowCaret(owner);
    EXPECT_TRUE(Inverted(5, 5));
    Blink();   // now off
    SetCaretPos(30, 8);
    EXPECT_TRUE(Plain(5, 5));
    EXPECT_TRUE(Inverted(30, 8)) << "a move shows it at once";
    POINT p{};
    GetCaretPos(&p);
    EXPECT_EQ(p.x, 30);
    EXPECT_EQ(p.y, 8);
}

TEST_F(Caret, OnlyItsOwnerShowsOrHidesIt) {
    HWND stranger = Make(WS_CHILD | WS_VISIBLE, {120, 10, 220, 60}, parent);
    CreateCaret(owner, 0, 1, 10);
    ShowCaret(stranger);
    EXPECT_TRUE(Plain(0, 0));
    ShowCaret(owner);
    HideCaret(stranger);
    EXPECT_TRUE(Inverted(0, 0));
}

TEST_F(Caret, ItDiesWithItsOwner) {
    CreateCaret(owner, 0, 1, 10);
    ShowCaret(owner);
    DestroyWindow(owner);
    Pump();
    SetCaretPos(3, 3);
    ShowCaret(0);
    HideCaret(0);
    HWND next = Make(WS_CHILD | WS_VISIBLE, {10, 10, 110, 60}, parent);
    Pump();
    EXPECT_TRUE(CreateCaret(next, 0, 1, 10));
    DestroyCaret();
    EXPECT_EQ(ClientPixel(next, 0, 0), face);
}

}  // namespace
}  // namespace controls_test
