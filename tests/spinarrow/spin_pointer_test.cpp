// While a press is tracked the inversion follows the pointer, and the
// repeats send the code of the half under it, or nothing.
#include <ostream>

#include "spin_fixture.h"

namespace spin_test {
namespace {

using win16::MouseButton;

constexpr uint32_t kFace = 0xC0C0C0;          // button face
constexpr uint32_t kFaceInverted = 0x808080;   // light grey inverted on a 16-colour screen
// A face pixel of each half, away from the arrows: the screen pixel at
// column 0 of rows 103 and 111.
constexpr win16::IPoint kUpperFacePixel{60, 103};
constexpr win16::IPoint kLowerFacePixel{60, 111};

class SpinPointer : public SpinTest {
protected:
    // Reads the screen rather than spinInvertedHalf, and checks both halves at each call, so a
    // half left inverted after the pointer has gone to the other one fails too.
    void ExpectInverted(bool upper, bool lower) {
        EXPECT_EQ(driver->ScreenPixel(kUpperFacePixel.x, kUpperFacePixel.y), upper ? kFaceInverted : kFace);
        EXPECT_EQ(driver->ScreenPixel(kLowerFacePixel.x, kLowerFacePixel.y), lower ? kFaceInverted : kFace);
    }
    // A count equal to Notifications().size() means that no other code was sent; an empty list
    // passes that too, so check its size as well.
    size_t CountOf(UINT code) const {
        size_t n = 0;
        for (const Notification& x : Notifications()) n += x.code == code;
        return n;
    }
};

TEST_F(SpinPointer, MovingToTheOtherHalfMovesTheInversionAndTheRepeatsFollow) {
    ExpectInverted(false, false);
    Press(kUpper);
    ExpectInverted(true, false);
    Run(210);
    MoveTo(kLower);
    ExpectInverted(false, true);
    // Drops the press's own SB_LINEUP and whatever repeats came while the pointer was in the upper
    // half; with them in the list the count below could not match its size.
    Notifications().clear();
    Run(200);
    EXPECT_GT(Notifications().size(), 0u);
    EXPECT_EQ(CountOf(SB_LINEDOWN), Notifications().size()) << "only SB_LINEDOWN from then on";
    MoveTo(kUpper);
    ExpectInverted(true, false);
    Release(kUpper);
    ExpectInverted(false, false);
    ExpectIdle();
}

TEST_F(SpinPointer, LeavingRestoresTheHalfAndSilencesTheRepeatsUntilThePointerComesBack) {
    Press(kUpper, MouseButton::Right);
    MoveTo(kOutside);
    ExpectInverted(false, false);
    // Run(210) is enough for a repeat in the tests below, so the silence over 600 is not a wait
    // cut short.
    Run(600);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_PAGEUP})) << "nothing while the pointer is outside";
    EXPECT_EQ(driver->CurrentAccounting().timers, 1) << "the timer keeps running";
    MoveTo(kMiddleRow);
    Run(100);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_PAGEUP})) << "the middle row belongs to neither half";
    MoveTo(kLower);
    ExpectInverted(false, true);
    // The timer ran on while the pointer was away, so one repeat falls within this short run. It
    // has the code of the half now under the pointer, SB_PAGEDOWN, though the press began on the
    // upper one.
    Run(60);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_PAGEUP, SB_PAGEDOWN}));
    MoveTo(kOutside);
    Release(kOutside, MouseButton::Right);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_PAGEUP, SB_PAGEDOWN, SB_ENDSCROLL})) << "a release outside ends it";
    ExpectInverted(false, false);
    ExpectIdle();
}

TEST_F(SpinPointer, MovingWhileIdleDoesNothing) {
    MoveTo(kUpper);
    MoveTo(kLower);
    ExpectInverted(false, false);
    EXPECT_TRUE(Notifications().empty());
}

TEST_F(SpinPointer, TheOtherButtonIsIgnoredWhileAPressIsTracked) {
    Press(kUpper, MouseButton::Left);
    Press(kLower, MouseButton::Right);
    ExpectInverted(true, false);   // the ignored press moves nothing, not even the inversion
    Release(kLower, MouseButton::Right);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP}));
    EXPECT_EQ(GetCapture(), control) << "still tracking the left button";
    // The repeat takes its half from where the pointer is now and its kind from the button that
    // began the press: left gives SB_LINEDOWN here, where right would give SB_PAGEDOWN.
    Run(210);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP, SB_LINEDOWN})) << "repeats of the left button";
    Release(kLower, MouseButton::Left);
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP, SB_LINEDOWN, SB_ENDSCROLL}));
    ExpectIdle();
}

TEST_F(SpinPointer, ARepaintDuringAPressKeepsTheInvertedHalfSoTheReleaseRestoresIt) {
    Press(kUpper);
    // A repaint that drew the face plain would undo the inversion while the press still counts the
    // half as inverted; inverting again at the release would then leave it dark.
    InvalidateRect(control, nullptr, TRUE);
    Pump();
    ExpectInverted(true, false);
    // Only part of the inverted half repainted: the whole half stays even.
    RECT top{0, 0, 15, 3};
    InvalidateRect(control, &top, TRUE);
    Pump();
    // The strip is client rows 0 to 2, screen rows 100 to 102: row 101 lies inside it and row 105
    // outside, yet both must show the half inverted exactly once.
    EXPECT_EQ(driver->ScreenPixel(60, 101), kFaceInverted);
    EXPECT_EQ(driver->ScreenPixel(60, 105), kFaceInverted);
    Release(kUpper);
    ExpectInverted(false, false);
    InvalidateRect(control, nullptr, TRUE);
    Pump();
    ExpectInverted(false, false);   // an idle control paints plain
}

struct ShiftCase {
    const char* name;
    MouseButton button;
    win16::IPoint at;
    std::vector<UINT> codes;
};
void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }

class SpinShift : public SpinTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(SpinShift, AShiftPressSendsItsCodeAndTheEndAtOnceAndNothingMore) {
    const ShiftCase& c = GetParam();
    Press(c.at, c.button, {.shift = true});
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_EQ(driver->CurrentAccounting().timers, 0) << "no repeat timer";
    EXPECT_EQ(spinRepeatProc, nullptr);
    Run(400);
    MoveTo(kOutside);
    EXPECT_EQ(spinInvertedHalf, SPIN_HALF_NONE) << "the inversion still follows the pointer";
    MoveTo(kLower);
    EXPECT_EQ(spinInvertedHalf, SPIN_HALF_LOWER);
    Release(kLower, c.button);
    EXPECT_EQ(Codes(), c.codes) << "the release sends nothing";
    ExpectIdle();
}

// Each list is the whole sequence. The middle row is in neither half, so its press has no code of
// its own and only SB_ENDSCROLL arrives.
INSTANTIATE_TEST_SUITE_P(
    Presses, SpinShift,
    ::testing::Values(ShiftCase{"LeftUpper", MouseButton::Left, kUpper, {SB_TOP, SB_ENDSCROLL}},
                      ShiftCase{"LeftLower", MouseButton::Left, kLower, {SB_BOTTOM, SB_ENDSCROLL}},
                      ShiftCase{"RightUpper", MouseButton::Right, kUpper, {SB_THUMBPOSITION, SB_ENDSCROLL}},
                      ShiftCase{"RightLower", MouseButton::Right, kLower, {SB_THUMBTRACK, SB_ENDSCROLL}},
                      ShiftCase{"LeftMiddleRow", MouseButton::Left, kMiddleRow, {SB_ENDSCROLL}}),
    korvane_test::CaseName());

TEST_F(SpinTest, ShiftPressedAfterThePressChangesNothing) {
    Press(kUpper);
    // The choice of codes is fixed at the press: with Shift down from here on, the repeat is still
    // SB_LINEUP, not SB_TOP, and the release still sends SB_ENDSCROLL.
    driver->KeyDown(VK_SHIFT, {.shift = true});
    MoveTo({66, 103});
    Run(210);
    Release({66, 103});
    EXPECT_EQ(Codes(), (std::vector<UINT>{SB_LINEUP, SB_LINEUP, SB_ENDSCROLL}));
    ExpectIdle();
}

}  // namespace
}  // namespace spin_test
