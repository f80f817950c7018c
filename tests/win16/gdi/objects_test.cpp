// Stock objects, SelectObject, DeleteObject, GetObject and what the task is
// charged for.
#include <cstring>

#include "gdi_fixture.h"

namespace {

using gdi_test::GdiTest;

// Checks the life of drawing objects: what creation accepts, how selection swaps them in and out
// of contexts, when deletion is refused, what GetObject reports and what the task is charged for.
// The tests lean on two rules. SelectObject returns the object it replaced, which is how a test
// proves what a context held, and an object cannot be deleted while a context, or a state saved in
// one, still holds it. Stock objects stand outside the count and cannot be deleted. Many tests end
// by reading the count, to show that refused calls have charged nothing.
LOGBRUSH BrushRecord(HGDIOBJ h) {
    LOGBRUSH lb{};
    // The buffer offered is the size of the C++ struct, while the count returned is that of the
    // platform's record, so the two are named separately.
    EXPECT_EQ(GetObject(h, sizeof lb, &lb), LOGBRUSH_RECORD_BYTES);
    return lb;
}

class Objects : public GdiTest {};

TEST_F(Objects, StockBrushesAndPensHaveTheirColours) {
    struct Case {
        int id;
        UINT style;
        COLORREF colour;
    };
    const Case brushes[] = {
        {WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255)}, {LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192)},
        {GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128)},  {DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64)},
        {BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0)},       {NULL_BRUSH, BS_NULL, 0},
    };
    for (const auto& c : brushes) {
        HGDIOBJ h = GetStockObject(c.id);
        ASSERT_NE(h, 0) << c.id;
        EXPECT_EQ(GetStockObject(c.id), h) << "a stock object is one object";
        LOGBRUSH lb = BrushRecord(h);
        EXPECT_EQ(lb.lbStyle, c.style) << c.id;
        // For the null brush the style alone is checked, as its colour has no meaning.
        if (c.style == BS_SOLID) {
            EXPECT_EQ(lb.lbColor, c.colour) << c.id;
        }
    }
    const Case pens[] = {{WHITE_PEN, PS_SOLID, RGB(255, 255, 255)}, {BLACK_PEN, PS_SOLID, 0}, {NULL_PEN, PS_NULL, 0}};
    for (const auto& c : pens) {
        LOGPEN lp{};
        ASSERT_EQ(GetObject(GetStockObject(c.id), sizeof lp, &lp), LOGPEN_RECORD_BYTES) << c.id;
        EXPECT_EQ(lp.lopnStyle, c.style);
        EXPECT_EQ(lp.lopnColor, c.colour);
    }
}

TEST_F(Objects, StockObjectsAreNeitherCountedNorDeleted) {
    for (int id : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, BLACK_PEN, NULL_PEN, SYSTEM_FONT, ANSI_VAR_FONT,
                   DEFAULT_PALETTE}) {
        ASSERT_NE(GetStockObject(id), 0) << id;
        // The refusal must leave the object usable, so it is fetched again on the next line.
        EXPECT_FALSE(DeleteObject(GetStockObject(id))) << id;
        EXPECT_NE(GetStockObject(id), 0) << id;
    }
    EXPECT_EQ(win16::CurrentAccounting().gdiObjects, 0);
    // Numbers the platform gives no stock object.
    EXPECT_EQ(GetStockObject(9), 0);
    EXPECT_EQ(GetStockObject(-1), 0);
    EXPECT_EQ(GetStockObject(SYSTEM_FIXED_FONT + 1), 0);
}

TEST_F(Objects, SelectObjectReturnsWhatItReplaced) {
    HDC mem = CreateCompatibleDC(0);
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, RGB(4, 5, 6));
    HBITMAP bitmap = CreateBitmap(8, 8, 1, 32, nullptr);
    ASSERT_TRUE(mem && brush && pen && bitmap);

    // What comes back shows the defaults of a fresh context: a white brush and a black pen.
    EXPECT_EQ(SelectObject(mem, brush), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(SelectObject(mem, pen), GetStockObject(BLACK_PEN));
    HGDIOBJ defaultBitmap = SelectObject(mem, bitmap);
    ASSERT_NE(defaultBitmap, 0);
    BITMAP bm{};
    GetObject(defaultBitmap, BITMAP_RECORD_BYTES, &bm);
    EXPECT_EQ(bm.bmWidth, 1);
    EXPECT_EQ(bm.bmHeight, 1);
    EXPECT_EQ(bm.bmBitsPixel, 1) << "a fresh memory context holds a 1 x 1 monochrome bitmap";

    // Each swap returns the test's own object, which proves it was the one selected. With all
    // three out of the context, the deletions below can succeed.
    EXPECT_EQ(SelectObject(mem, GetStockObject(BLACK_BRUSH)), brush);
    EXPECT_EQ(SelectObject(mem, GetStockObject(NULL_PEN)), pen);
    EXPECT_EQ(SelectObject(mem, defaultBitmap), bitmap);
    DeleteDC(mem);
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(Objects, SelectObjectFailsWithNullAndChangesNothing) {
    HDC mem = CreateCompatibleDC(0);
    HDC other = CreateCompatibleDC(0);
    HDC screen = ScreenDC();
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    // The bitmap now belongs to mem and the brush to screen; the refused calls below must disturb
    // neither.
    ASSERT_NE(SelectObject(mem, bitmap), 0);
    ASSERT_EQ(SelectObject(screen, brush), GetStockObject(WHITE_BRUSH));

    EXPECT_EQ(SelectObject(other, bitmap), 0) << "a bitmap is in one context at a time";
    EXPECT_EQ(SelectObject(screen, bitmap), 0) << "a display context has no bitmap to swap";
    EXPECT_EQ(SelectObject(mem, 0), 0);
    EXPECT_EQ(SelectObject(mem, 0x7777), 0) << "a handle never made";
    EXPECT_EQ(SelectObject(mem, other), 0) << "a context is no object";
    EXPECT_EQ(SelectObject(mem, GetStockObject(DEFAULT_PALETTE)), 0) << "palettes go through SelectPalette";
    EXPECT_EQ(SelectObject(0, brush), 0);

    // The failures left both selections as they were.
    EXPECT_EQ(SelectObject(screen, GetStockObject(WHITE_BRUSH)), brush);
    // A new bitmap takes the old one's place, which frees it for the other context.
    EXPECT_EQ(SelectObject(mem, CreateBitmap(1, 1, 1, 1, nullptr)), bitmap);
    EXPECT_NE(SelectObject(other, bitmap), 0) << "once released, another context may take it";
    win16::gdi::CloseDisplayDC(screen);
}

TEST_F(Objects, TheSharedDefaultBitmapSitsInEveryMemoryContext) {
    HDC a = CreateCompatibleDC(0);
    HDC b = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(2, 2, 1, 32, nullptr);
    HGDIOBJ defaultA = SelectObject(a, bitmap);
    HGDIOBJ defaultB = SelectObject(b, CreateBitmap(2, 2, 1, 32, nullptr));
    // Both contexts started with the very same bitmap, so the rule of one context at a time cannot
    // apply to it.
    EXPECT_EQ(defaultA, defaultB);
    EXPECT_EQ(SelectObject(a, defaultA), bitmap) << "the default bitmap goes back although b holds it too";
    EXPECT_FALSE(DeleteObject(defaultA));
}

TEST_F(Objects, DeleteObjectRefusesWhatAContextStillHolds) {
    HDC mem = CreateCompatibleDC(0);
    HBRUSH brush = CreateSolidBrush(RGB(200, 0, 0));
    HBITMAP bitmap = CreateBitmap(4, 4, 1, 32, nullptr);
    HGDIOBJ oldBrush = SelectObject(mem, brush);
    HGDIOBJ oldBitmap = SelectObject(mem, bitmap);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(bitmap));

    // Kept by a saved state, the brush is still in use.
    int saved = SaveDC(mem);
    // The first saved state is number 1. It keeps its own hold on the brush, so selecting the
    // brush out of the current state is not enough to make it deletable.
    ASSERT_EQ(saved, 1);
    SelectObject(mem, oldBrush);
    EXPECT_FALSE(DeleteObject(brush));
    // Restoring uses up the saved state. The brush is then held by the current state alone, and
    // the next swap releases it for good.
    ASSERT_TRUE(RestoreDC(mem, saved));
    EXPECT_EQ(SelectObject(mem, oldBrush), brush) << "RestoreDC brought the brush back";
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush)) << "deleted once is gone";

    // Deleting the context releases what it held.
    SelectObject(mem, oldBitmap);
    EXPECT_TRUE(DeleteObject(bitmap)) << "selected out, the bitmap can go";
    HBITMAP second = CreateBitmap(4, 4, 1, 32, nullptr);
    SelectObject(mem, second);
    // This time the bitmap is not selected out first; the end of the context has to release it.
    DeleteDC(mem);
    EXPECT_TRUE(DeleteObject(second)) << "deleting the context released its bitmap";
    EXPECT_FALSE(DeleteObject(0));
    EXPECT_FALSE(DeleteObject(0x7777));
    EXPECT_EQ(win16::CurrentAccounting().gdiObjects, 0);
}

TEST_F(Objects, GetObjectOfABitmapFillsThePlatformsRecord) {
    HDC screen = ScreenDC();
    struct Case {
        HBITMAP bitmap;
        SHORT width, height, widthBytes;
        BYTE bitsPixel;
    };
    const Case cases[] = {
        {CreateCompatibleBitmap(screen, 148, 148), 148, 148, 592, 32},
        {CreateBitmap(17, 3, 1, 1, nullptr), 17, 3, 4, 1},   // monochrome rows are whole words
        {CreateBitmap(16, 2, 1, 1, nullptr), 16, 2, 2, 1},
        {CreateBitmap(5, 7, 1, 32, nullptr), 5, 7, 20, 32},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.bitmap, 0);
        BITMAP bm;
        // The record starts out full of a pattern, so a field that GetObject failed to write would
        // not pass for a zero or a valid size.
        std::memset(&bm, 0xAB, sizeof bm);
        EXPECT_EQ(GetObject(c.bitmap, BITMAP_RECORD_BYTES, &bm), BITMAP_RECORD_BYTES);
        EXPECT_EQ(bm.bmType, 0);
        EXPECT_EQ(bm.bmWidth, c.width);
        EXPECT_EQ(bm.bmHeight, c.height);
        EXPECT_EQ(bm.bmWidthBytes, c.widthBytes);
        EXPECT_EQ(bm.bmPlanes, 1);
        EXPECT_EQ(bm.bmBitsPixel, c.bitsPixel);
    }
    win16::gdi::CloseDisplayDC(screen);
}

TEST_F(Objects, GetObjectCopiesNoMoreThanTheBufferHolds) {
    HBITMAP bitmap = CreateBitmap(300, 200, 1, 32, nullptr);
    BITMAP bm;
    std::memset(&bm, 0x5A, sizeof bm);
    // Four bytes cover the 16-bit type and width, and the height that follows must keep the fill
    // pattern.
    EXPECT_EQ(GetObject(bitmap, 4, &bm), 4);
    EXPECT_EQ(bm.bmType, 0);
    EXPECT_EQ(bm.bmWidth, 300);
    EXPECT_EQ(static_cast<uint16_t>(bm.bmHeight), 0x5A5A) << "past the buffer nothing was written";
    // A zero size with a buffer copies nothing and returns 0, unlike the null buffer on the next
    // line, which asks for the size.
    EXPECT_EQ(GetObject(bitmap, 0, &bm), 0);
    EXPECT_EQ(GetObject(bitmap, 0, nullptr), BITMAP_RECORD_BYTES) << "no buffer: the size it needs";
    EXPECT_EQ(GetObject(0x7777, sizeof bm, &bm), 0);
}

TEST_F(Objects, GetObjectOfBrushPenAndFont) {
    HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
    EXPECT_EQ(BrushRecord(brush).lbColor, RGB(10, 20, 30));
    LOGPEN lp{};
    HPEN pen = CreatePen(PS_DOT, 3, RGB(7, 8, 9));
    ASSERT_EQ(GetObject(pen, sizeof lp, &lp), LOGPEN_RECORD_BYTES);
    EXPECT_EQ(lp.lopnStyle, PS_DOT);
    // A pen record stores its width as a point, and x carries the value.
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(7, 8, 9));
    LOGFONT asked{};
    // A negative height asks for a character height rather than a cell height; the record must
    // give it back with its sign.
    asked.lfHeight = -11;
    asked.lfWeight = FW_BOLD;
    std::strcpy(asked.lfFaceName, "Helv");
    HFONT font = CreateFontIndirect(&asked);
    LOGFONT got{};
    ASSERT_EQ(GetObject(font, sizeof got, &got), LOGFONT_RECORD_BYTES);
    EXPECT_EQ(got.lfHeight, -11);
    EXPECT_EQ(got.lfWeight, FW_BOLD);
    EXPECT_STREQ(got.lfFaceName, "Helv");
}

TEST_F(Objects, CreatePenRefusesUnknownStylesAndNegativeWidths) {
    // PS_INSIDEFRAME is the highest style accepted, so one more is the first number out of range.
    EXPECT_EQ(CreatePen(PS_INSIDEFRAME + 1, 1, 0), 0);
    EXPECT_EQ(CreatePen(-1, 1, 0), 0);
    EXPECT_EQ(CreatePen(PS_SOLID, -2, 0), 0);
    EXPECT_EQ(CreateFontIndirect(nullptr), 0);
    EXPECT_EQ(win16::CurrentAccounting().gdiObjects, 0);
}

TEST_F(Objects, CreateBitmapRefusesFormatsAndSizesItCannotHold) {
    EXPECT_EQ(CreateBitmap(8, 8, 4, 1, nullptr), 0) << "planar bitmaps";
    EXPECT_EQ(CreateBitmap(8, 8, 1, 4, nullptr), 0) << "no palette to give 4-bit bits a meaning";
    EXPECT_EQ(CreateBitmap(0, 8, 1, 1, nullptr), 0);
    EXPECT_EQ(CreateBitmap(8, -1, 1, 1, nullptr), 0);
    // A row this wide would take 20000 × 4 = 80000 bytes, more than a 16-bit byte count can state.
    EXPECT_EQ(CreateBitmap(20000, 1, 1, 32, nullptr), 0);
    HDC screen = ScreenDC();
    // At 32 bits a pixel this would need 5000 × 5000 × 4 = 100,000,000 bytes.
    EXPECT_EQ(CreateCompatibleBitmap(screen, 5000, 5000), 0);
    EXPECT_EQ(CreateCompatibleBitmap(0x7777, 5, 5), 0);
    win16::gdi::CloseDisplayDC(screen);
    EXPECT_EQ(win16::CurrentAccounting().gdiObjects, 0);
}

TEST_F(Objects, CreateSolidBrushFailsWhenTheFaultIsInjected) {
    // The fault stays in force until ClearFaults, and the failed call must charge nothing.
    driver.InjectFault({"CreateSolidBrush", "", -1});
    EXPECT_EQ(CreateSolidBrush(RGB(1, 1, 1)), 0);
    EXPECT_EQ(win16::CurrentAccounting().gdiObjects, 0);
    driver.ClearFaults();
    EXPECT_NE(CreateSolidBrush(RGB(1, 1, 1)), 0);
}

TEST_F(Objects, AccountingCountsLiveObjectsAndContexts) {
    // Gives live objects first and contexts second, read afresh at each call.
    auto counts = [] {
        auto a = win16::CurrentAccounting();
        return std::pair{a.gdiObjects, a.deviceContexts};
    };
    EXPECT_EQ(counts(), std::pair(0, 0));
    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    HPEN pen = CreatePen(PS_SOLID, 1, 0);
    HDC screen = ScreenDC();
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 10, 10);
    // The brush, the pen and the bitmap make 3, the screen and memory contexts 2. The stock
    // objects a new context holds add nothing.
    EXPECT_EQ(counts(), std::pair(3, 2));
    win16::gdi::CloseDisplayDC(screen);
    DeleteDC(mem);
    DeleteObject(brush);
    DeleteObject(pen);
    // The bitmap is left: closing the contexts did not delete it, since it was merely made to
    // match the screen.
    EXPECT_EQ(counts(), std::pair(1, 0));
    DeleteObject(bitmap);
    EXPECT_EQ(counts(), std::pair(0, 0));
}

}  // namespace
