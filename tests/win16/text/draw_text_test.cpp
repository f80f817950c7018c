// DrawText on the screen: rectangles measured, lines placed, mnemonics
// underlined, text clipped to its rectangle.
#include <cstring>

#include "text_fixture.h"

namespace {

using text_test::kBlack;
using text_test::kWhite;
using text_test::TextTest;
using win16::IRect;

// Checks DrawText mostly by comparison with TextOut: a test draws with DrawText, keeps a
// ScreenCopy, clears, puts the same words with TextOut where they should have landed, and expects
// equal pixels. Other tests count ink or read the returned rectangle. All of them share the
// fixture's one screen and dc, so a second drawing needs a Clear before it. The expected heights
// are multiples of 13, the cell height of the dialog font that SetUp selects.
class DrawTextTest : public TextTest {
protected:
    // The base SetUp has to run first: it starts the driver and opens dc, which is 0 until then.
    void SetUp() override {
        TextTest::SetUp();
        SelectObject(dc, DialogFont());
        SetBkMode(dc, TRANSPARENT);
    }
    // The extent packs the width in the low word and the height in the high word. The mapping mode
    // is left alone here, so the width is in pixels.
    int Width(const char* s) { return LOWORD(GetTextExtent(dc, s, static_cast<int>(std::strlen(s)))); }
    // Only pixels are reset; the font, background mode and colours chosen in dc stay for the next
    // drawing.
    void Clear() {
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
};

TEST_F(DrawTextTest, CalcRectGivesTheSizeOfTheLaidOutText) {
    int word = Width("Password");
    struct Case {
        const char* text;
        UINT format;
        int width;          // of the rectangle given
        int wantedWidth;    // of the rectangle returned
        int wantedHeight;
    };
    // Heights are 13 a line, so three lines give 39. With word + 5 pixels a second "Password"
    // cannot join the first, and each line returns to the width of one word. The ampersand adds no
    // width, and empty text still counts as one line.
    const Case cases[] = {
        {"Password", DT_SINGLELINE, 200, word, 13},
        {"Password\nPassword", 0, 200, word, 26},
        {"Password Password", DT_WORDBREAK, word + 5, word, 26},
        {"Password Password Password", DT_WORDBREAK, word + 5, word, 39},
        {"&Password", DT_SINGLELINE, 200, word, 13},
        {"", DT_SINGLELINE, 200, 0, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The bottom is only 5 below the top, so a height of 13 or more must come from the call.
        // The left and top of 10 and 20 show that the corner is kept.
        RECT r{10, 20, static_cast<SHORT>(10 + c.width), 25};
        int height = DrawText(dc, c.text, -1, &r, c.format | DT_CALCRECT);
        EXPECT_EQ(height, c.wantedHeight);
        EXPECT_EQ(r.left, 10);
        EXPECT_EQ(r.top, 20);
        EXPECT_EQ(r.right - r.left, c.wantedWidth);
        EXPECT_EQ(r.bottom - r.top, c.wantedHeight);
    }
    // Nothing clears the screen between the cases, so ink from an earlier one would show here too.
    EXPECT_TRUE(InkBounds().Empty()) << "DT_CALCRECT draws nothing";
}

TEST_F(DrawTextTest, LinesArePlacedLeftCentredOrRight) {
    int word = Width("Cancel");
    struct Case {
        UINT format;
        int left;   // where the text starts, from the rectangle's left
    };
    const int boxWidth = 100;
    // Half the spare room goes to the left, rounded down: a word 37 wide would leave 63 and start
    // at 31.
    for (const Case& c : {Case{DT_LEFT, 0}, Case{DT_CENTER, (boxWidth - word) / 2}, Case{DT_RIGHT, boxWidth - word}}) {
        SCOPED_TRACE(c.format);
        Clear();
        RECT r{20, 10, 20 + boxWidth, 40};
        EXPECT_EQ(DrawText(dc, "Cancel", -1, &r, c.format | DT_SINGLELINE), 13);
        // Compare with the same word put there by TextOut.
        auto drawn = ScreenCopy();
        // Without this the TextOut ink would land on top of DrawText's, and a misplaced word could
        // not be told apart properly.
        Clear();
        TextOut(dc, 20 + c.left, 10, "Cancel", 6);
        EXPECT_EQ(ScreenCopy(), drawn);
    }
}

TEST_F(DrawTextTest, VerticalCentringAndBottomApplyToASingleLine) {
    struct Case {
        UINT format;
        int top;
    };
    // The rectangle is 41 high, so centring starts at 10 + 28 / 2 = 24 and bottom alignment at 38.
    // The last case lacks DT_SINGLELINE, so DT_VCENTER has no effect and the text stays at 10.
    for (const Case& c : {Case{DT_SINGLELINE | DT_VCENTER, 10 + (41 - 13) / 2}, Case{DT_SINGLELINE | DT_BOTTOM, 51 - 13},
                          Case{DT_VCENTER, 10}}) {
        SCOPED_TRACE(c.format);
        Clear();
        RECT r{0, 10, 100, 51};
        DrawText(dc, "Ok", -1, &r, c.format);
        auto drawn = ScreenCopy();
        Clear();
        TextOut(dc, 0, c.top, "Ok", 2);
        EXPECT_EQ(ScreenCopy(), drawn);
    }
}

TEST_F(DrawTextTest, WordBreakPutsTheSecondLineACellLower) {
    // Room for the longer word, not for both.
    RECT r{0, 0, static_cast<SHORT>(Width("password") + 2), 60};
    // If both words fitted on one line there would be no break to test.
    ASSERT_GT(Width("Enter password"), r.right);
    EXPECT_EQ(DrawText(dc, "Enter password", -1, &r, DT_WORDBREAK), 26);
    auto drawn = ScreenCopy();
    Clear();
    TextOut(dc, 0, 0, "Enter", 5);
    TextOut(dc, 0, 13, "password", 8);
    EXPECT_EQ(ScreenCopy(), drawn);
}

TEST_F(DrawTextTest, TheMnemonicIsUnderlinedUnderItsCharacterOnly) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // Stays -1 when no row qualifies, which the assertion after the loop catches before the row is
    // used for counting.
    int underlineRow = -1;
    RECT r{0, 0, 200, 20};
    DrawText(dc, "Pass&word", -1, &r, DT_SINGLELINE);
    // The mnemonic's columns start where "Pass" ends. This relies on widths adding up character by
    // character.
    int before = Width("Pass");
    int w = Width("w");
    // The underline is the only full row of ink under the baseline, and it
    // spans the "w".
    for (int y = tm.tmAscent; y < tm.tmHeight; ++y)
        if (Count({before, y, before + w, y + 1}, kBlack) == w) underlineRow = y;
    ASSERT_GE(underlineRow, tm.tmAscent);
    EXPECT_EQ(Count({0, underlineRow, before, underlineRow + 1}, kBlack), 0) << "nothing under \"Pass\"";
    EXPECT_EQ(Count({before + w, underlineRow, 200, underlineRow + 1}, kBlack), 0) << "nothing under \"ord\"";
    // Without the prefix the text is the same, less the underline.
    auto underlined = ScreenCopy();
    Clear();
    TextOut(dc, 0, 0, "Password", 8);
    int differing = 0;
    auto plain = ScreenCopy();
    for (size_t i = 0; i < plain.size(); ++i) differing += plain[i] != underlined[i];
    // The glyphs are the same in both pictures, so the difference is one row of underline, as many
    // pixels as "w" is wide.
    EXPECT_EQ(differing, w);
}

TEST_F(DrawTextTest, DoubleAmpersandsAndNoPrefixDrawAnAmpersandWithoutUnderline) {
    struct Case {
        const char* text;
        UINT format;
    };
    // A doubled ampersand collapses to one, while DT_NOPREFIX leaves a single one as it is. Both
    // must match TextOut, which gives ampersands no meaning.
    for (const Case& c : {Case{"A&&B", DT_SINGLELINE}, Case{"A&B", DT_SINGLELINE | DT_NOPREFIX}}) {
        SCOPED_TRACE(c.text);
        Clear();
        RECT r{0, 0, 200, 20};
        DrawText(dc, c.text, -1, &r, c.format);
        auto drawn = ScreenCopy();
        Clear();
        TextOut(dc, 0, 0, "A&B", 3);
        EXPECT_EQ(ScreenCopy(), drawn);
    }
}

TEST_F(DrawTextTest, TextIsClippedToItsRectangleUnlessNoClip) {
    struct Case {
        UINT format;
        bool clipped;
    };
    for (const Case& c : {Case{DT_SINGLELINE, true}, Case{DT_SINGLELINE | DT_NOCLIP, false}}) {
        SCOPED_TRACE(c.format);
        Clear();
        // At 20 by 6 the rectangle is narrower than eight W's and lower than the 13-pixel cell, so
        // unclipped text spills out both to the right and below.
        RECT r{10, 10, 30, 16};
        DrawText(dc, "WWWWWWWW", -1, &r, c.format);
        IRect ink = InkBounds();
        ASSERT_FALSE(ink.Empty());
        if (c.clipped) {
            // The intersection equals the ink only if no ink lies outside the rectangle.
            EXPECT_EQ(ink.Intersect({10, 10, 30, 16}), ink);
        } else {
            EXPECT_GT(ink.right, 30);
            EXPECT_GT(ink.bottom, 16);
        }
    }
}

TEST_F(DrawTextTest, OpaqueDrawTextPaintsTheBackgroundOfEachLine) {
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, RGB(0, 0, 255));
    RECT r{0, 0, 200, 60};
    DrawText(dc, "one\ntwo three", -1, &r, 0);
    // The background fills whole cells, so two lines end at row 26 even where no glyph reaches
    // that far.
    EXPECT_EQ(InkBounds({0, 0, kWidth, kHeight}).bottom, 26);
    EXPECT_GT(Count({0, 0, Width("one"), 13}, 0x0000FF), 0);
    EXPECT_EQ(Count({Width("one") + 1, 0, 200, 13}, 0x0000FF), 0) << "a line's background is as wide as the line";
}

TEST_F(DrawTextTest, TabsExpandToEightAverageCharacters) {
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    RECT r{0, 0, 200, 20};
    DrawText(dc, "a\tb", -1, &r, DT_SINGLELINE | DT_EXPANDTABS | DT_CALCRECT);
    // The tab moves to the first stop, not eight widths past the "a". With an average width of 6,
    // "b" starts at 48.
    EXPECT_EQ(r.right, 8 * tm.tmAveCharWidth + Width("b"));
}

TEST_F(DrawTextTest, BadArgumentsFailCleanly) {
    RECT r{0, 0, 10, 10};
    EXPECT_EQ(DrawText(0x7777, "x", 1, &r, 0), 0);
    EXPECT_EQ(DrawText(dc, "x", 1, nullptr, 0), 0);
    // A null text with a count of 0 is laid out as one empty line.
    EXPECT_EQ(DrawText(dc, nullptr, 0, &r, DT_SINGLELINE), 13);
    // A rectangle given right to left is the same rectangle.
    RECT inverted{50, 50, 10, 10};
    // Put in order, the rectangle is 40 wide and holds "x y" on one line. Taken as a negative
    // width it would break at the blank and give 26.
    EXPECT_EQ(DrawText(dc, "x y", -1, &inverted, DT_WORDBREAK), 13);
}

}  // namespace
