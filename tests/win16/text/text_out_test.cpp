// TextOut: where the ink goes, its colours, backgrounds, clipping, damage,
// and the Windows-1252 characters.
#include <vector>

#include "text_fixture.h"
#include "win16/gdi/gdi.h"

namespace {

using text_test::kBlack;
using text_test::kWhite;
using text_test::TextTest;
using win16::IRect;

// The tests measure against a text cell that starts at the point given to TextOut, is Width() wide
// and 13 rows high, which is the height they all assume for this font.
class TextOutTest : public TextTest {
protected:
    void SetUp() override {
        TextTest::SetUp();
        font = DialogFont();
        SelectObject(dc, font);
    }
    // GetTextExtent packs the width into the low word and the height into the high word, so LOWORD
    // keeps the width alone.
    int Width(const char* s) { return LOWORD(GetTextExtent(dc, s, static_cast<int>(strlen(s)))); }
    HFONT font = 0;
};

TEST_F(TextOutTest, InkStaysInTheCellAtThePointGiven) {
    ASSERT_TRUE(TextOut(dc, 10, 20, "Hello", 5));
    IRect ink = InkBounds();
    ASSERT_FALSE(ink.Empty());
    IRect cell = IRect::FromSize(10, 20, Width("Hello"), 13);
    // Intersecting with a rectangle that holds all of the ink gives the ink back unchanged, so
    // equality here means containment.
    EXPECT_EQ(ink.Intersect(cell), ink) << "ink inside the cell";
    // The pen is at 10, so H may leave one blank column at most before its stem.
    EXPECT_LE(ink.left, 11) << "H starts at the pen";
    EXPECT_GE(ink.right, cell.right - 2);
    // A capital stands on the baseline below the internal leading.
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    // Rectangles exclude their bottom row, so a bottom of 20 + tmAscent puts the last inked row at
    // 20 + tmAscent - 1, directly on the baseline.
    EXPECT_EQ(ink.bottom, 20 + tm.tmAscent) << "no descender in \"Hello\"";
    EXPECT_GE(ink.top, 20 + 1);
}

TEST_F(TextOutTest, OpaqueFillsTheCellWithTheBackgroundTransparentLeavesIt) {
    struct Case {
        int mode;
        COLORREF background;
        int backgroundPixelsWanted;   // -1 for "the cell less the ink"
    };
    // Both cases set the same blue background, so the mode alone decides whether blue appears.
    for (const Case& c : {Case{OPAQUE, RGB(0, 0, 255), -1}, Case{TRANSPARENT, RGB(0, 0, 255), 0}}) {
        SCOPED_TRACE(c.mode);
        RECT all{0, 0, kWidth, kHeight};
        // The white fill wipes the previous round. Without it the blue left by the opaque case
        // would be counted in the transparent one.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetBkMode(dc, c.mode);
        SetBkColor(dc, c.background);
        SetTextColor(dc, RGB(255, 0, 0));
        TextOut(dc, 5, 5, "Ok", 2);
        IRect cell = IRect::FromSize(5, 5, Width("Ok"), 13);
        // Count takes colours as 0xRRGGBB, while a COLORREF keeps red in its low byte, so RGB(255,
        // 0, 0) is looked for as 0xFF0000.
        int red = Count(cell, 0xFF0000);
        int blue = Count(cell, 0x0000FF);
        EXPECT_GT(red, 10);
        EXPECT_EQ(Count({0, 0, kWidth, kHeight}, 0xFF0000), red) << "no ink outside the cell";
        // In opaque mode red and blue must add up to the cell's area: a white gap or a blended
        // edge colour would make the sum too small.
        if (c.backgroundPixelsWanted < 0)
            EXPECT_EQ(blue + red, cell.Width() * cell.Height());
        else
            EXPECT_EQ(blue, 0);
        EXPECT_EQ(Count({0, 0, kWidth, kHeight}, 0x0000FF), blue) << "no background outside the cell";
    }
    EXPECT_EQ(GetTextColor(dc), RGB(255, 0, 0));
    EXPECT_EQ(GetBkColor(dc), RGB(0, 0, 255));
}

TEST_F(TextOutTest, SameTextSamePixelsWhateverTheColour) {
    TextOut(dc, 0, 0, "Shape", 5);
    // The mask holds 40 x 13 = 520 flags, row by row. The second pass walks the pixels in the same
    // order, which is what lets one running index match them.
    std::vector<bool> black;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 40; ++x) black.push_back(Screen(x, y) == kBlack);
    SetTextColor(dc, RGB(0, 128, 0));
    // The green text goes over the black one without clearing. A pixel the second call missed
    // would stay black and fail the comparison.
    TextOut(dc, 0, 0, "Shape", 5);
    size_t i = 0;
    for (int y = 0; y < 13; ++y)
        for (int x = 0; x < 40; ++x, ++i) EXPECT_EQ(Screen(x, y) == 0x008000, black[i]) << x << "," << y;
}

TEST_F(TextOutTest, NothingIsDrawnOutsideTheClipOfTheContext) {
    // The context covers columns 20 to 30, while the text starts at 0 and is wide enough to cross
    // both edges.
    HDC clipped = ScreenDC({20, 0, 30, kHeight});
    SelectObject(clipped, font);
    SetBkMode(clipped, OPAQUE);
    SetBkColor(clipped, RGB(0, 0, 255));
    TextOut(clipped, 0, 10, "WWWWWWWWWWWW", 12);
    IRect all{0, 0, kWidth, kHeight};
    // The blue background counts as ink, so the bounds are exact: the clip gives columns 20 to 30,
    // and the cell gives rows 10 to 10 + 13 = 23.
    EXPECT_EQ(InkBounds(all), (IRect{20, 10, 30, 23}));
}

TEST_F(TextOutTest, DamageCoversWhatChangedAndNothingMore) {
    TextOut(dc, 30, 30, "Damage", 6);
    // Taking the damage also empties it, so the next call reports what was drawn since this one.
    std::vector<win16::IRect> damage = win16::gdi::TakeDamage();
    IRect bounds;
    // The damage may come in several pieces, so they are joined, starting from an empty rectangle,
    // before the comparison.
    for (const IRect& r : damage) bounds = bounds.Union(r);
    EXPECT_EQ(bounds, InkBounds()) << "transparent or opaque, only changed pixels count";
    // The same text again changes nothing.
    TextOut(dc, 30, 30, "Damage", 6);
    EXPECT_TRUE(win16::gdi::TakeDamage().empty());
    // Opaque white on white: only the glyphs' pixels changed.
    SetBkMode(dc, OPAQUE);
    // The glyph pixels turn from black to white while the background around them is white already,
    // so the damage is not empty although no ink is left.
    SetTextColor(dc, RGB(255, 255, 255));
    TextOut(dc, 30, 30, "Damage", 6);
    bounds = {};
    for (const IRect& r : win16::gdi::TakeDamage()) bounds = bounds.Union(r);
    EXPECT_FALSE(bounds.Empty());
    EXPECT_TRUE(InkBounds().Empty()) << "white again";
}

TEST_F(TextOutTest, DamageIsTheCellWhenTheWholeCellChanges) {
    struct Case {
        const char* name;
        int mode;
        COLORREF background;
        bool wholeCell;   // else just the ink
    };
    // Blue on a white screen changes the background pixels as well as the glyphs, hence the whole
    // cell. White on white and transparent change the glyph pixels alone.
    for (const Case& c : {Case{"opaque, new colour", OPAQUE, RGB(0, 0, 255), true},
                          Case{"opaque, the same white", OPAQUE, RGB(255, 255, 255), false},
                          Case{"transparent", TRANSPARENT, RGB(0, 0, 255), false}}) {
        SCOPED_TRACE(c.name);
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // This drops the damage of the white fill, which would otherwise be joined into the bounds
        // below.
        win16::gdi::TakeDamage();
        SetBkMode(dc, c.mode);
        SetBkColor(dc, c.background);
        TextOut(dc, 12, 8, "Cell", 4);
        IRect bounds;
        for (const IRect& r : win16::gdi::TakeDamage()) bounds = bounds.Union(r);
        IRect cell = IRect::FromSize(12, 8, Width("Cell"), 13);
        EXPECT_EQ(bounds, c.wholeCell ? cell : InkBounds());
        EXPECT_EQ(InkBounds().Intersect(cell), InkBounds());
    }
}

TEST_F(TextOutTest, TheMappingModePlacesTheText) {
    // Logical (0, 0) now maps to device (50, 40), so the ink is expected from there on, with up to
    // three blank columns before the I.
    SetViewportOrg(dc, 50, 40);
    TextOut(dc, 0, 0, "I", 1);
    IRect ink = InkBounds();
    ASSERT_FALSE(ink.Empty());
    EXPECT_GE(ink.left, 50);
    EXPECT_LT(ink.left, 54);
    EXPECT_GE(ink.top, 40);
    EXPECT_LE(ink.bottom, 40 + 13);
}

TEST_F(TextOutTest, Windows1252CharactersDrawAsTheirOwnGlyphs) {
    // é, the euro sign (0x80) and ü each draw, and differently from the
    // letters without the accent.
    struct Case {
        const char* text;
        const char* plain;
    };
    // The hex escapes fix the byte that reaches TextOut, whatever the encoding of the source file.
    // 0xC9 is the capital É.
    for (const Case& c : {Case{"\xE9", "e"}, Case{"\x80", "C"}, Case{"\xFC", "u"}, Case{"\xC9", "E"}}) {
        SCOPED_TRACE(c.plain);
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        TextOut(dc, 0, 0, c.text, 1);
        // The plain letter stands 20 columns to the right, so pixel (x, y) of one glyph is
        // compared with (x + 20, y) of the other.
        TextOut(dc, 20, 0, c.plain, 1);
        int accented = Count({0, 0, 20, 13}, kBlack);
        int plain = Count({20, 0, 40, 13}, kBlack);
        EXPECT_GT(accented, 4);
        std::vector<bool> a, b;
        for (int y = 0; y < 13; ++y)
            for (int x = 0; x < 20; ++x) {
                a.push_back(Screen(x, y) == kBlack);
                b.push_back(Screen(x + 20, y) == kBlack);
            }
        // One differing pixel among the 20 x 13 is enough. The counts around this line make sure
        // that neither glyph is blank.
        EXPECT_NE(a, b);
        EXPECT_GT(plain, 0);
    }
}

TEST_F(TextOutTest, TheFontsOwnUnderlineRunsUnderTheWholeText) {
    HFONT underlined = DialogFont("MS Sans Serif", FW_NORMAL, 1);
    SelectObject(dc, underlined);
    TextOut(dc, 0, 0, "a b", 3);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    int width = LOWORD(GetTextExtent(dc, "a b", 3));
    int row = -1;
    // A row qualifies when its black pixels equal the text's width, so the columns under the blank
    // must be inked too. If no row does, row stays -1 and the check below fails.
    for (int y = tm.tmAscent; y < tm.tmHeight; ++y)
        if (Count({0, y, width, y + 1}, kBlack) == width) row = y;
    EXPECT_GE(row, tm.tmAscent) << "a full row below the baseline, even under the blank";
    // The usual font goes back in first, because a font should not be deleted while a context has
    // it selected.
    SelectObject(dc, font);
    DeleteObject(underlined);
}

TEST_F(TextOutTest, BadArgumentsFailCleanly) {
    EXPECT_FALSE(TextOut(0x7777, 0, 0, "x", 1));
    // A null string is accepted with a count of zero, whereas a negative count fails even with a
    // valid string.
    EXPECT_TRUE(TextOut(dc, 0, 0, nullptr, 0));
    EXPECT_FALSE(TextOut(dc, 0, 0, "x", -1));
    // Text that lies wholly off the screen is still a success, it just leaves no ink. 30000 is
    // close to the 16-bit limit of 32767.
    EXPECT_TRUE(TextOut(dc, -500, -500, "far away", 8));
    EXPECT_TRUE(TextOut(dc, 30000, 30000, "far away", 8));
    EXPECT_TRUE(InkBounds().Empty());
}

TEST_F(TextOutTest, MemoryBitmapsTakeTextToo) {
    HDC mem = CreateCompatibleDC(dc);
    // The bitmap is made compatible with the screen context, because a fresh memory context holds
    // a monochrome bitmap and would yield another one.
    HBITMAP bitmap = CreateCompatibleBitmap(dc, 60, 20);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    SelectObject(mem, font);
    PatBlt(mem, 0, 0, 60, 20, WHITENESS);
    SetTextColor(mem, RGB(0, 0, 128));
    TextOut(mem, 2, 2, "Mem", 3);
    // Count reads the screen, so the bitmap is copied there first. Text drawn at (2, 2) ends up at
    // (102, 42).
    BitBlt(dc, 100, 40, 60, 20, mem, 0, 0, SRCCOPY);
    EXPECT_GT(Count({100, 40, 160, 60}, 0x000080), 10);
    // The old bitmap is selected again before the deletions, since a bitmap still selected into a
    // context cannot be deleted.
    SelectObject(mem, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(mem);
}

}  // namespace
