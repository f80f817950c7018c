// Every way of drawing on the screen writes only the pixels it changes and
// damages exactly those: checked against the screen before and after.
#include <functional>
#include <string>
#include <vector>

#include "gdi_fixture.h"

namespace {

using gdi_test::GdiTest;
using win16::IRect;
using Rects = std::vector<IRect>;

class ExactDamage : public GdiTest {
protected:
    void SetUp() override {
        GdiTest::SetUp();
        screen = ScreenDC();
        // A scene with something to change and something already right: black,
        // a white block, and a stretch of colours.
        RECT white{8, 8, 28, 24};
        FillRect(screen, &white, GetStockObject(WHITE_BRUSH));
        for (int x = 30; x < 60; ++x) SetPixel(screen, x, 30, RGB(x * 8, 255 - x * 4, 0x40));
        std::vector<uint32_t> bits;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) bits.push_back((x + y) % 5 == 0 ? 0xFFFFFFu : (x * y) % 7 == 0 ? 0x800000u : 0u);
        colour = CreateCompatibleDC(0);
        SelectObject(colour, CreateBitmap(16, 16, 1, 32, bits.data()));
        std::vector<uint16_t> mono(16, 0xF0F0);   // rows of whole words: 1 = white
        monochrome = CreateCompatibleDC(0);
        SelectObject(monochrome, CreateBitmap(16, 16, 1, 1, mono.data()));
        win16::gdi::TakeDamage();
    }

    HDC screen = 0, colour = 0, monochrome = 0;
};

constexpr DWORD kMergeCopy = 0x00C000CA;   // pattern AND source

struct Writer {
    const char* name;
    std::function<void(HDC screen, HDC colour, HDC monochrome)> draw;
    bool twiceRestores;   // false: drawing it again changes nothing
};

void PrintTo(const Writer& w, std::ostream* os) { *os << w.name; }

const Writer kWriters[] = {
    {"FillRect", [](HDC s, HDC, HDC) { RECT r{4, 4, 20, 20}; FillRect(s, &r, GetStockObject(WHITE_BRUSH)); }, false},
    {"FillRect across whole rows",
     [](HDC s, HDC, HDC) { RECT r{0, 2, 64, 40}; FillRect(s, &r, GetStockObject(BLACK_BRUSH)); }, false},
    {"PatBlt PATCOPY",
     [](HDC s, HDC, HDC) { SelectObject(s, GetStockObject(GRAY_BRUSH)); PatBlt(s, 5, 5, 30, 10, PATCOPY); }, false},
    {"PatBlt DSTINVERT", [](HDC s, HDC, HDC) { PatBlt(s, 5, 5, 30, 10, DSTINVERT); }, true},
    {"PatBlt PATINVERT",
     [](HDC s, HDC, HDC) { SelectObject(s, GetStockObject(LTGRAY_BRUSH)); PatBlt(s, 2, 20, 40, 15, PATINVERT); }, true},
    {"InvertRect", [](HDC s, HDC, HDC) { RECT r{1, 1, 12, 31}; InvertRect(s, &r); }, true},
    {"BitBlt SRCCOPY", [](HDC s, HDC c, HDC) { BitBlt(s, 10, 10, 16, 16, c, 0, 0, SRCCOPY); }, false},
    {"BitBlt SRCCOPY within the screen", [](HDC s, HDC, HDC) { BitBlt(s, 34, 32, 20, 14, s, 6, 6, SRCCOPY); }, false},
    {"BitBlt SRCCOPY from monochrome", [](HDC s, HDC, HDC m) { BitBlt(s, 20, 2, 16, 16, m, 0, 0, SRCCOPY); }, false},
    {"BitBlt SRCINVERT", [](HDC s, HDC c, HDC) { BitBlt(s, 10, 10, 16, 16, c, 0, 0, SRCINVERT); }, true},
    {"BitBlt SRCAND", [](HDC s, HDC c, HDC) { BitBlt(s, 10, 10, 16, 16, c, 0, 0, SRCAND); }, false},
    {"BitBlt SRCPAINT", [](HDC s, HDC c, HDC) { BitBlt(s, 10, 10, 16, 16, c, 0, 0, SRCPAINT); }, false},
    {"BitBlt MERGECOPY",
     [](HDC s, HDC c, HDC) { SelectObject(s, GetStockObject(GRAY_BRUSH)); BitBlt(s, 22, 14, 16, 16, c, 0, 0, kMergeCopy); }, false},
    {"LineTo", [](HDC s, HDC, HDC) { SelectObject(s, GetStockObject(WHITE_PEN)); MoveTo(s, 0, 0); LineTo(s, 50, 37); }, false},
    {"LineTo with a wide pen",
     [](HDC s, HDC, HDC) {
         HPEN pen = CreatePen(PS_SOLID, 3, RGB(0, 0, 255));
         HGDIOBJ old = SelectObject(s, pen);
         MoveTo(s, 40, 2);
         LineTo(s, 5, 44);
         SelectObject(s, old);
         DeleteObject(pen);
     }, false},
    {"Rectangle", [](HDC s, HDC, HDC) { SelectObject(s, GetStockObject(GRAY_BRUSH)); Rectangle(s, 4, 6, 40, 35); }, false},
    // A polygon's outline is drawn over its fill: where both draw, the
    // pixels count as drawn even if they end as they were, so the fill and
    // the outline are checked apart.
    {"Polygon filled",
     [](HDC s, HDC, HDC) {
         POINT p[] = {{2, 40}, {30, 3}, {60, 44}};
         SelectObject(s, GetStockObject(LTGRAY_BRUSH));
         SelectObject(s, GetStockObject(NULL_PEN));
         Polygon(s, p, 3);
     }, false},
    {"Polygon outlined",
     [](HDC s, HDC, HDC) {
         POINT p[] = {{2, 40}, {30, 3}, {60, 44}, {40, 20}};
         SelectObject(s, GetStockObject(NULL_BRUSH));
         SelectObject(s, GetStockObject(WHITE_PEN));
         Polygon(s, p, 4);
     }, false},
    {"DrawFocusRect", [](HDC s, HDC, HDC) { RECT r{3, 3, 45, 33}; DrawFocusRect(s, &r); }, true},
    {"FrameRect", [](HDC s, HDC, HDC) { RECT r{3, 3, 45, 33}; FrameRect(s, &r, GetStockObject(WHITE_BRUSH)); }, false},
    {"DrawIcon", [](HDC s, HDC, HDC) { DrawIcon(s, 20, 10, LoadIcon(0, IDI_EXCLAMATION)); }, false},
    {"SetPixel", [](HDC s, HDC, HDC) { SetPixel(s, 9, 9, RGB(255, 255, 255)); SetPixel(s, 40, 40, RGB(1, 2, 3)); }, false},
    {"TextOut", [](HDC s, HDC, HDC) { SetBkMode(s, TRANSPARENT); TextOut(s, 2, 12, "Wavy", 4); }, false},
    {"TextOut opaque", [](HDC s, HDC, HDC) { TextOut(s, 2, 12, "Wavy", 4); }, false},
};

class EachWriter : public ExactDamage, public ::testing::WithParamInterface<Writer> {};

TEST_P(EachWriter, DamagesExactlyWhatItChangedAndNothingWhenRepeated) {
    const Writer& w = GetParam();
    const std::vector<uint32_t> before = ScreenCopy();
    w.draw(screen, colour, monochrome);
    const std::vector<uint32_t> once = ScreenCopy();
    ASSERT_NE(once, before) << "the case draws something";
    EXPECT_TRUE(DamageIsExact(before, win16::gdi::TakeDamage()));

    w.draw(screen, colour, monochrome);
    if (w.twiceRestores) {
        EXPECT_EQ(ScreenCopy(), before) << "drawn twice, it undoes itself";
        EXPECT_TRUE(DamageIsExact(once, win16::gdi::TakeDamage()));
    } else {
        EXPECT_EQ(ScreenCopy(), once);
        EXPECT_EQ(win16::gdi::TakeDamage(), Rects{}) << "the same drawing again changes nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Writers, EachWriter, ::testing::ValuesIn(kWriters), [](const auto& param) {
    std::string name;
    for (const char* c = param.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

// The flash's frames: a thin diagonal stroke in a black box, blitted over
// black, damages the stroke's own pixels, not its box.
TEST_F(ExactDamage, AStrokeInABlackBoxDamagesOnlyTheStroke) {
    std::vector<uint32_t> bits(20 * 20, 0);
    for (int i = 0; i < 19; ++i) bits[size_t(i) * 20 + i] = bits[size_t(i) * 20 + i + 1] = 0xFFFF00;
    HDC box = CreateCompatibleDC(0);
    HBITMAP bitmap = CreateBitmap(20, 20, 1, 32, bits.data());
    HGDIOBJ old = SelectObject(box, bitmap);
    ASSERT_TRUE(BitBlt(screen, 36, 0, 20, 20, box, 0, 0, SRCCOPY));
    Rects expected;
    for (int i = 0; i < 19; ++i) expected.push_back({36 + i, i, 38 + i, 1 + i});
    EXPECT_EQ(win16::gdi::TakeDamage(), expected);
    // Moved one pixel down: each row loses its old pixels and gains new ones.
    const std::vector<uint32_t> before = ScreenCopy();
    ASSERT_TRUE(BitBlt(screen, 36, 1, 20, 20, box, 0, 0, SRCCOPY));
    EXPECT_TRUE(DamageIsExact(before, win16::gdi::TakeDamage()));
    SelectObject(box, old);
    DeleteObject(bitmap);
    DeleteDC(box);
}

// Damage is what differs from the last present: a frame put up and taken
// down again before it damages nothing, and one drawn over another damages
// only where the two differ.
TEST_F(ExactDamage, WhatIsDrawnAndTakenAwayBeforeThePresentDamagesNothing) {
    RECT box{36, 0, 52, 16};
    ASSERT_TRUE(BitBlt(screen, 36, 0, 16, 16, colour, 0, 0, SRCCOPY));
    SetPixel(screen, 40, 40, RGB(255, 0, 0));
    FillRect(screen, &box, GetStockObject(BLACK_BRUSH));
    SetPixel(screen, 40, 40, RGB(0, 0, 0));
    EXPECT_EQ(win16::gdi::TakeDamage(), Rects{});

    ASSERT_TRUE(BitBlt(screen, 36, 0, 16, 16, colour, 0, 0, SRCCOPY));
    win16::gdi::TakeDamage();
    const std::vector<uint32_t> shown = ScreenCopy();
    FillRect(screen, &box, GetStockObject(BLACK_BRUSH));
    ASSERT_TRUE(BitBlt(screen, 37, 1, 16, 16, colour, 0, 0, SRCCOPY));
    EXPECT_TRUE(DamageIsExact(shown, win16::gdi::TakeDamage()));
}

// A fill over rows already drawn into since the present is measured against
// what the present showed, not against what the drawing just put there:
// the shown frames it blackens are damaged, the frame drawn and blackened
// before the present is not, the black it keeps is not. The screen is wide
// enough for rows kept as shown in more than one block.
class WideExactDamage : public ::testing::Test {
protected:
    static constexpr int kWidth = 256, kHeight = 40;
    static win16::headless::Options Wide() {
        win16::headless::Options options;
        options.screen = {kWidth, kHeight};
        options.direct = true;
        return options;
    }
    void SetUp() override {
        driver.StartDirect(module);
        screen = win16::gdi::OpenDisplayDC({0, 0}, win16::Region(win16::IRect{0, 0, kWidth, kHeight}));
        std::vector<uint32_t> bits(16 * 16);
        for (size_t i = 0; i < bits.size(); ++i) bits[i] = i % 3 == 0 ? 0xFFFFFFu : i % 5 == 0 ? 0x800000u : 0u;
        frame = CreateCompatibleDC(0);
        SelectObject(frame, CreateBitmap(16, 16, 1, 32, bits.data()));
        win16::gdi::TakeDamage();
    }
    static std::vector<uint32_t> Copy() { return gdi_test::GdiTest::ScreenCopy(kWidth, kHeight); }
    static ::testing::AssertionResult Exact(const std::vector<uint32_t>& before) {
        return gdi_test::GdiTest::DamageIsExact(before, win16::gdi::TakeDamage(), kWidth, kHeight);
    }

    win16::headless::Driver driver{Wide()};
    win16::ModuleImage module{};
    HDC screen = 0, frame = 0;
};

TEST_F(WideExactDamage, AFillOverRowsAlreadyDrawnIntoDamagesWhatThePresentShowed) {
    ASSERT_TRUE(BitBlt(screen, 20, 0, 16, 16, frame, 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(screen, 150, 2, 16, 16, frame, 0, 0, SRCCOPY));   // in a block nothing draws into again
    win16::gdi::TakeDamage();
    const std::vector<uint32_t> shown = Copy();
    ASSERT_TRUE(BitBlt(screen, 24, 4, 16, 16, frame, 0, 0, SRCCOPY));
    RECT wide{0, 0, 200, 22};
    FillRect(screen, &wide, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(Exact(shown));

    // Across whole rows, as the flash's last frame is taken down.
    ASSERT_TRUE(BitBlt(screen, 20, 20, 16, 16, frame, 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(screen, 200, 22, 16, 16, frame, 0, 0, SRCCOPY));
    win16::gdi::TakeDamage();
    const std::vector<uint32_t> again = Copy();
    ASSERT_TRUE(BitBlt(screen, 22, 22, 16, 16, frame, 0, 0, SRCCOPY));
    RECT all{0, 0, kWidth, kHeight};
    FillRect(screen, &all, GetStockObject(BLACK_BRUSH));
    EXPECT_TRUE(Exact(again));
}

// Drawing into memory bitmaps damages nothing on the screen.
TEST_F(ExactDamage, MemoryBitmapsDamageNothing) {
    RECT r{0, 0, 16, 16};
    FillRect(colour, &r, GetStockObject(GRAY_BRUSH));
    BitBlt(colour, 0, 0, 16, 16, monochrome, 0, 0, SRCINVERT);
    SetPixel(colour, 3, 3, RGB(9, 9, 9));
    EXPECT_EQ(win16::gdi::TakeDamage(), Rects{});
}

}  // namespace
