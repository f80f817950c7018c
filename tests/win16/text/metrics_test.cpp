// Fonts: the faces found, their metrics, extents, and faces that are not
// there.
#include <cstring>

#include "text_fixture.h"

namespace {

using text_test::kBlack;
using text_test::TextTest;

// Adds nothing of its own to TextTest. Each test runs on a new fixture object with its own driver
// and screen context, so a font or mapping mode left selected here does not reach the next test.
class Metrics : public TextTest {};

// Puts the previous font back before returning, so the caller can delete `font` afterwards:
// DeleteObject refuses a font that is still selected.
TEXTMETRIC MetricsOf(HDC dc, HFONT font) {
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC tm{};
    EXPECT_TRUE(GetTextMetrics(dc, &tm));
    SelectObject(dc, old);
    return tm;
}

TEST_F(Metrics, TheDialogFontHasTheCellDialogUnitsAreCountedIn) {
    // Dialog base units are 6 × 13 for these faces, whatever name the
    // template gives the sans font.
    for (const char* face : {"MS Sans Serif", "Helv", "ms sans serif"}) {
        SCOPED_TRACE(face);
        HFONT font = DialogFont(face);
        ASSERT_NE(font, 0);
        TEXTMETRIC tm = MetricsOf(dc, font);
        EXPECT_EQ(tm.tmHeight, 13);
        EXPECT_EQ(tm.tmAveCharWidth, 6);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, tm.tmHeight);
        // A cell of 13 with an internal leading of 2 leaves 11, the size DialogFont asks for with
        // its height of -11.
        EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, 11) << "the character height asked for";
        EXPECT_EQ(tm.tmWeight, FW_NORMAL);
        EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth);
        EXPECT_TRUE(DeleteObject(font));
    }
}

TEST_F(Metrics, TheSystemFontHasTheVgaSystemFontsCellAndWidths) {
    TEXTMETRIC system = MetricsOf(dc, static_cast<HFONT>(GetStockObject(SYSTEM_FONT)));
    EXPECT_EQ(system.tmWeight, FW_BOLD);
    EXPECT_EQ(system.tmHeight, 16);
    EXPECT_EQ(system.tmAscent, 13);
    EXPECT_EQ(system.tmDescent, 3);
    EXPECT_EQ(system.tmInternalLeading, 3);
    EXPECT_EQ(system.tmAveCharWidth, 8);
    // A caption of the era, in the system font and in the dialog font: the
    // system font's letters are the wider by about a fifth.
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    // The extent packs the width in the low word and the height in the high one; the 15 counts the
    // letters and the space without the NUL.
    DWORD caption = GetTextExtent(dc, "Change Password", 15);
    EXPECT_EQ(LOWORD(caption), 106);
    EXPECT_EQ(HIWORD(caption), 16);
    SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "Change Password", 15)), 85);
}

TEST_F(Metrics, AContextWithoutAFontOfItsOwnUsesTheSystemFont) {
    TEXTMETRIC fresh{};
    // Nothing has selected a font since SetUp opened the context. The bold weight tells the system
    // font from the dialog font, which is FW_NORMAL.
    ASSERT_TRUE(GetTextMetrics(dc, &fresh));
    EXPECT_EQ(fresh.tmWeight, FW_BOLD);
    EXPECT_FALSE(GetTextMetrics(dc, nullptr));
    EXPECT_FALSE(GetTextMetrics(0x7777, &fresh));
}

TEST_F(Metrics, PositiveHeightsAskForTheCellNegativeOnesForTheCharacter) {
    struct Case {
        int height;
        int cell;          // tmHeight wanted, or 0 to check the character height
        int character;     // tmHeight - tmInternalLeading wanted, or 0
    };
    // -11 gives a character height of 11 and, with the leading, a cell of 13, while 13 asks for
    // that cell directly. A height of 0 stands for a default, which must come out the same as -11.
    // For -16 and 20 the 0 in the other field skips that check.
    for (const Case& c : {Case{-11, 13, 11}, Case{13, 13, 0}, Case{-16, 0, 16}, Case{20, 20, 0}, Case{0, 13, 11}}) {
        SCOPED_TRACE(c.height);
        HFONT font = CreateFont(c.height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
        TEXTMETRIC tm = MetricsOf(dc, font);
        if (c.cell) {
            EXPECT_EQ(tm.tmHeight, c.cell);
        }
        if (c.character) {
            EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, c.character);
        }
        DeleteObject(font);
    }
}

TEST_F(Metrics, TheAverageWidthIsThatOfTheLettersAsTheyDraw) {
    for (HFONT font : {DialogFont(), static_cast<HFONT>(GetStockObject(SYSTEM_FONT))}) {
        SelectObject(dc, font);
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        const char* letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        int total = 0;
        for (const char* p = letters; *p; ++p) total += LOWORD(GetTextExtent(dc, p, 1));
        // Adding 26, half of 52, makes the integer division round to the nearest: a total of 340
        // gives 366 / 52 = 7, where 340 / 52 would be cut to 6.
        EXPECT_EQ(tm.tmAveCharWidth, (total + 26) / 52);
        EXPECT_EQ(LOWORD(GetTextExtent(dc, letters, 52)), total);
        EXPECT_GE(tm.tmMaxCharWidth, LOWORD(GetTextExtent(dc, "W", 1)));
    }
}

TEST_F(Metrics, AHugeFontIsHeldToASaneSize) {
    // 30000 logical units, a hundred times bigger again through the mapping.
    HFONT font = CreateFont(-30000, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    SelectObject(dc, font);
    // The mapping mode comes first because a viewport extent is ignored in MM_TEXT.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetViewportExt(dc, 100, 100);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    SetMapMode(dc, MM_TEXT);
    // Back at one pixel a unit, the 30000 alone is still far over the limit, and the cell has to
    // land between 101 and 320 pixels.
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_GT(tm.tmHeight, 100);
    EXPECT_LE(tm.tmHeight, 320);
    EXPECT_TRUE(TextOut(dc, 0, 0, "Big", 3));
}

TEST_F(Metrics, ExtentsAddUpAndCarryTheCellHeight) {
    HFONT font = DialogFont();
    SelectObject(dc, font);
    DWORD whole = GetTextExtent(dc, "Hello world", 11);
    DWORD hello = GetTextExtent(dc, "Hello", 5);
    DWORD rest = GetTextExtent(dc, " world", 6);
    EXPECT_EQ(LOWORD(whole), LOWORD(hello) + LOWORD(rest));
    EXPECT_EQ(HIWORD(whole), 13);
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "Hello world", 5)), LOWORD(hello)) << "the count, not the NUL, ends the text";
    EXPECT_EQ(LOWORD(GetTextExtent(dc, "", 0)), 0);
    // Empty text has no width but keeps the cell height, while the bad context further down gives
    // 0 for both words.
    EXPECT_EQ(HIWORD(GetTextExtent(dc, "", 0)), 13);
    // Variable pitch: an "i" is narrower than an "M".
    EXPECT_LT(LOWORD(GetTextExtent(dc, "iiii", 4)), LOWORD(GetTextExtent(dc, "MMMM", 4)));
    EXPECT_EQ(GetTextExtent(0x7777, "x", 1), 0u);
}

TEST_F(Metrics, ExtentsAreInLogicalUnits) {
    // Twice the pixels a unit: an 11-unit font is 22 pixels high, and its
    // extent is half of what 22 pixels measure.
    HFONT big = CreateFont(-22, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
    SelectObject(dc, big);
    DWORD pixels = GetTextExtent(dc, "Settings", 8);
    HFONT font = DialogFont();
    SelectObject(dc, font);
    // The font is already selected when the mapping changes, so its pixel size has to follow the
    // mapping at the time of use. With a window of 1 and a viewport of 2, the height of -11
    // becomes 22 pixels, the size of `big`.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExt(dc, 1, 1);
    SetViewportExt(dc, 2, 2);
    DWORD scaled = GetTextExtent(dc, "Settings", 8);
    EXPECT_NEAR(LOWORD(scaled), LOWORD(pixels) / 2, 1);
    EXPECT_NEAR(HIWORD(scaled), HIWORD(pixels) / 2, 1);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmHeight, 13);
}

TEST_F(Metrics, AFaceThatIsNotThereFallsBackToASansFace) {
    HFONT font = DialogFont("No Such Face At All");
    ASSERT_NE(font, 0);
    SelectObject(dc, font);
    TEXTMETRIC tm{};
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_GT(tm.tmHeight, 0);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_TRUE(TextOut(dc, 2, 2, "Fallback", 8));
    EXPECT_GT(Count({0, 0, kWidth, kHeight}, kBlack), 20) << "the fallback face draws";
    LOGFONT asked{};
    ASSERT_EQ(GetObject(font, sizeof asked, &asked), LOGFONT_RECORD_BYTES);
    EXPECT_STREQ(asked.lfFaceName, "No Such Face At All") << "the object keeps what was asked";
}

TEST_F(Metrics, CreateFontKeepsTheFieldsDialogsUse) {
    HFONT font = CreateFont(-13, 0, 0, 0, FW_BOLD, 1, 1, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH, "Helv");
    LOGFONT lf{};
    ASSERT_EQ(GetObject(font, sizeof lf, &lf), LOGFONT_RECORD_BYTES);
    EXPECT_EQ(lf.lfHeight, -13);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 1);
    EXPECT_EQ(lf.lfUnderline, 1);
    EXPECT_STREQ(lf.lfFaceName, "Helv");
    SelectObject(dc, font);
    TEXTMETRIC tm{};
    GetTextMetrics(dc, &tm);
    EXPECT_EQ(tm.tmItalic, 1);
    EXPECT_EQ(tm.tmUnderlined, 1);
    EXPECT_EQ(tm.tmWeight, FW_BOLD);
    // The order matters: deletion fails while the context holds the font and works once another is
    // selected in its place. The stock font is refused as well.
    EXPECT_FALSE(DeleteObject(font)) << "still selected";
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_FALSE(DeleteObject(GetStockObject(SYSTEM_FONT)));
    // A face name longer than the field is cut, not overrun.
    std::string longName(60, 'x');
    HFONT cut = CreateFont(-11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, longName.c_str());
    ASSERT_EQ(GetObject(cut, sizeof lf, &lf), LOGFONT_RECORD_BYTES);
    // The last byte of the field holds the NUL, so of the 60 letters LF_FACESIZE - 1 are left.
    EXPECT_EQ(std::strlen(lf.lfFaceName), static_cast<size_t>(LF_FACESIZE - 1));
}

}  // namespace
