// GrayString: every other pixel of the text's ink, in the brush's colour.
#include <cstring>

#include "text_fixture.h"

namespace {

using text_test::kBlack;
using text_test::kWhite;
using text_test::TextTest;
using win16::IRect;

// Checks GrayString pixel by pixel against solid ink drawn beforehand at the same place. A test
// draws the text normally, copies the screen, clears it and calls GrayString; ink where x + y is
// even should then have the grey colour and the rest stay white. Text is passed as a segmented
// pointer from MapLS, held until the call returns and then released with UnMapLS. With a drawing
// procedure the data is the caller's own value, and globals record what the procedure received.
class GrayStringTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        SelectObject(dc, DialogFont());
    }
    void Clear() {
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // The ink TextOut gives the same text at the same place.
    std::vector<uint32_t> Solid(const char* s, int x, int y) {
        // Drawn with whatever modes dc has at the time, so the caller sets the background mode
        // first.
        TextOut(dc, x, y, s, static_cast<int>(std::strlen(s)));
        auto solid = ScreenCopy();
        Clear();
        return solid;
    }
};

TEST_F(GrayStringTest, HalfTheInkInAChequerInTheBrushColour) {
    SetBkMode(dc, TRANSPARENT);
    auto solid = Solid("Disabled", 10, 10);
    HBRUSH grey = CreateSolidBrush(RGB(128, 128, 128));
    SEGPTR text = MapLS("Disabled");
    SetBkMode(dc, OPAQUE);   // GrayString leaves the background alone either way
    // The zero width and height leave the size to be measured from the text.
    ASSERT_TRUE(GrayString(dc, grey, nullptr, static_cast<LPARAM>(text), 8, 10, 10, 0, 0));
    UnMapLS(text);
    int greyed = 0, solidInk = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool ink = solid[static_cast<size_t>(y) * kWidth + x] == kBlack;
            solidInk += ink;
            uint32_t got = Screen(x, y);
            // Ink at 12,14 adds up to 26 and is greyed; its neighbour at 13,14 adds up to 27 and
            // stays white.
            if (ink && (x + y) % 2 == 0) {
                EXPECT_EQ(got, 0x808080u) << x << "," << y;
                ++greyed;
            } else {
                EXPECT_EQ(got, kWhite) << x << "," << y;
            }
        }
    // Strokes need not split evenly between odd and even pixels, so the share is only held between
    // a quarter and three quarters. This also fails if there was no ink at all.
    EXPECT_GT(greyed, solidInk / 4);
    EXPECT_LT(greyed, solidInk * 3 / 4);
    DeleteObject(grey);
}

TEST_F(GrayStringTest, WithoutABrushTheTextColourIsUsed) {
    SetTextColor(dc, RGB(0, 0, 200));
    SEGPTR text = MapLS("Off");
    // A count of 0 means the text runs to its NUL.
    ASSERT_TRUE(GrayString(dc, 0, nullptr, static_cast<LPARAM>(text), 0, 0, 0, 0, 0));
    UnMapLS(text);
    EXPECT_GT(Count({0, 0, 40, 13}, 0x0000C8), 5);
    // The two counts together fill the screen, so no third colour was drawn.
    EXPECT_EQ(Count({0, 0, kWidth, kHeight}, 0x0000C8) + Count({0, 0, kWidth, kHeight}, kWhite), kWidth * kHeight);
}

// What the drawing procedure was given.
int procedureCalls = 0;
// Set by DrawWithDrawText and read after GrayString returns. The call count is not set back, so
// the expected 1 holds for a single use.
LPARAM procedureData = 0;
int procedureCount = 0;

BOOL CALLBACK DrawWithDrawText(HDC mem, LPARAM data, int count) {
    ++procedureCalls;
    procedureData = data;
    procedureCount = count;
    // Drawn at the origin of the memory context; GrayString moves the result to the point it was
    // given.
    RECT r{0, 0, 100, 13};
    DrawText(mem, "&Test", -1, &r, DT_SINGLELINE);
    return TRUE;
}

BOOL CALLBACK Refuse(HDC, LPARAM, int) { return FALSE; }

TEST_F(GrayStringTest, AProcedureDrawsWhatIsGreyed) {
    // The procedure draws in a memory context with the caller's font;
    // what it draws is greyed at the point given.
    SetBkMode(dc, TRANSPARENT);
    // The same place and size as the GrayString call below, 30,20 and 100 by 13, so the two
    // drawings line up.
    RECT r{30, 20, 130, 33};
    DrawText(dc, "&Test", -1, &r, DT_SINGLELINE);
    auto solid = ScreenCopy();
    Clear();
    // With a procedure the data is handed on untouched, so 77 need not point to anything.
    ASSERT_TRUE(GrayString(dc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), DrawWithDrawText, 77, 5, 30, 20, 100, 13));
    EXPECT_EQ(procedureCalls, 1);
    EXPECT_EQ(procedureData, 77);
    EXPECT_EQ(procedureCount, 5);
    int mismatches = 0, greyed = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            bool want = solid[static_cast<size_t>(y) * kWidth + x] == kBlack && (x + y) % 2 == 0;
            mismatches += want != (Screen(x, y) == kBlack);
            greyed += want;
        }
    EXPECT_EQ(mismatches, 0);
    // Two blank screens would also give no mismatches.
    EXPECT_GT(greyed, 10);
    EXPECT_EQ(win16::CurrentAccounting().gdiObjects, 1) << "the memory context and bitmap are gone; the font stays";
}

TEST_F(GrayStringTest, AProcedureThatFailsGreysNothing) {
    EXPECT_FALSE(GrayString(dc, 0, Refuse, 0, 0, 0, 0, 50, 13));
    EXPECT_TRUE(InkBounds().Empty());
    // Only the fixture's own context remains, so the memory context is released on failure too.
    EXPECT_EQ(win16::CurrentAccounting().deviceContexts, 1);
}

TEST_F(GrayStringTest, OnlyTheRectangleGivenIsGreyed) {
    SEGPTR text = MapLS("WWWWWWWW");
    // A width of 12 and a height of 5 from 10,10 end at 22,15, well inside the text's own size.
    ASSERT_TRUE(GrayString(dc, 0, nullptr, static_cast<LPARAM>(text), 8, 10, 10, 12, 5));
    UnMapLS(text);
    IRect ink = InkBounds();
    ASSERT_FALSE(ink.Empty());
    EXPECT_EQ(ink.Intersect({10, 10, 22, 15}), ink);
    EXPECT_FALSE(GrayString(dc, 0, nullptr, 0, 3, 0, 0, 0, 0)) << "no text, no procedure";
    EXPECT_FALSE(GrayString(0x7777, 0, nullptr, 0, 0, 0, 0, 0, 0));
}

}  // namespace
