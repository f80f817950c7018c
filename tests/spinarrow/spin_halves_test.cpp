// The halves: the window rectangle split at its middle row, truncated toward
// zero, the middle row in neither half.
#include <ostream>

#include "spin_fixture.h"

namespace spin_test {
namespace {

struct HalvesCase {
    const char* name;
    int top, bottom;
    int upperBottom, lowerTop;   // the middle row is upperBottom
};
void PrintTo(const HalvesCase& c, std::ostream* os) { *os << c.name; }

class SpinHalves : public SpinTest, public ::testing::WithParamInterface<HalvesCase> {};

// The parent reaches above the screen, and the control is moved so that its
// window rectangle has the case's rows; a press on the screen's part of it
// computes the halves.
TEST_P(SpinHalves, SplitAtTheTruncatedMiddleRow) {
    const HalvesCase& c = GetParam();
    constexpr int kParentTopAbove = -100;
    MoveWindow(parent, kParentLeft, kParentTopAbove, 300, 400, TRUE);
    MoveWindow(control, 20, c.top - kParentTopAbove, 15, c.bottom - c.top, TRUE);
    Pump();
    ASSERT_EQ(WindowRect(control).top, c.top);
    int pressRow = c.bottom - 1;   // on the screen in every case
    Press({67, pressRow});
    ASSERT_EQ(GetCapture(), control) << "the press reached the control";
    RECT window = WindowRect(control);
    EXPECT_EQ(spinUpperRect.top, c.top);
    EXPECT_EQ(spinUpperRect.bottom, c.upperBottom);
    EXPECT_EQ(spinLowerRect.top, c.lowerTop);
    EXPECT_EQ(spinLowerRect.bottom, c.bottom);
    for (const RECT& half : {spinUpperRect, spinLowerRect}) {
        EXPECT_EQ(half.left, window.left);
        EXPECT_EQ(half.right, window.right);
    }
    Release({67, pressRow});
}

INSTANTIATE_TEST_SUITE_P(Rows, SpinHalves,
                         ::testing::Values(HalvesCase{"From100To115", 100, 115, 107, 108},
                                           HalvesCase{"From100To116", 100, 116, 108, 109},
                                           HalvesCase{"FromMinus11To4", -11, 4, -3, -2},
                                           HalvesCase{"FromMinus12To4", -12, 4, -4, -3},
                                           HalvesCase{"FromMinus1To1", -1, 1, 0, 1}),
                         korvane_test::CaseName());

struct HitCase {
    int row;
    int half;
};

TEST_F(SpinTest, EachRowOfTheControlFromTop100ToBottom115HitsItsHalf) {
    std::vector<HitCase> rows;
    for (int row = 99; row <= 115; ++row) {
        int half = row < 100 || row > 114 ? SPIN_HALF_NONE
                   : row < 107           ? SPIN_HALF_UPPER
                   : row > 107           ? SPIN_HALF_LOWER
                                         : SPIN_HALF_NONE;
        rows.push_back({row, half});
    }
    Press(kMiddleRow);
    for (const HitCase& c : rows) {
        SCOPED_TRACE(c.row);
        MoveTo({67, c.row});
        EXPECT_EQ(spinInvertedHalf, c.half);
    }
    for (int column : {59, 60, 74, 75}) {
        SCOPED_TRACE(column);
        MoveTo({column, 103});
        EXPECT_EQ(spinInvertedHalf, column >= 60 && column < 75 ? SPIN_HALF_UPPER : SPIN_HALF_NONE);
    }
    Release(kOutside);
}

TEST_F(SpinTest, TheHalvesAreTakenAtEachPressSoAMovedControlIsSplitWhereItNowIs) {
    Press(kUpper);
    Release(kUpper);
    MoveWindow(control, 100, 100, 15, 20, TRUE);   // screen rows 160 to 179
    Press({145, 175});
    EXPECT_EQ(spinLowerRect.top, 171);
    EXPECT_EQ(Codes().back(), static_cast<UINT>(SB_LINEDOWN));
    Release({145, 175});
}

}  // namespace
}  // namespace spin_test
