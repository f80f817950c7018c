// LoadBitmap and LoadIcon through the platform: the module's own frames and
// icon, and resource files built in the test.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dib_builder.h"
#include "icon_builder.h"
#include "resource_ids.h"
#include "win16/gdi/gdi.h"
#include "test_support/win16/kernel/kernel_test_support.h"
#include "windows.h"

namespace korvane {
// Loads bitmaps and icons through the Win16 calls and checks the handles, sizes and pixels that
// come back. One fixture runs the platform on the module's own resources; a second runs it on a
// resource file assembled in memory, where each pixel is known beforehand. Bitmaps are read back
// through a memory context, icons by drawing them on a backdrop of one known colour and reading
// the screen. Several tests also count live GDI objects, so a failed load that left something
// behind would show.
const win16::ModuleImage& ModuleImage();
}

namespace {

using namespace gdi_test;
using kernel_test::Platform;
using kernel_test::ResBuilder;
using kernel_test::ScratchFolder;

// The colours of a bitmap, read back through a memory context.
std::set<COLORREF> ColoursOf(HBITMAP bitmap, int width, int height) {
    // The bitmap remains the caller's: it is selected out again before the context is deleted, so
    // the handle can still be used afterwards.
    HDC mem = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(mem, bitmap);
    std::set<COLORREF> colours;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) colours.insert(GetPixel(mem, x, y));
    SelectObject(mem, old);
    DeleteDC(mem);
    return colours;
}

// A display context over the screen, whose top-left 100 × 100 pixels are
// 0x123456, a colour no icon here uses.
HDC Backdrop() {
    // The caller must close the returned context with CloseDisplayDC. Screen pixels read back as
    // 0x00RRGGBB, so RGB(0x12, 0x34, 0x56) is compared as 0x123456 in the tests.
    HDC screen = win16::gdi::OpenDisplayDC({0, 0}, win16::Region(win16::IRect{0, 0, 640, 480}));
    HBRUSH back = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    RECT area{0, 0, 100, 100};
    FillRect(screen, &area, back);
    DeleteObject(back);
    return screen;
}

class ModuleBitmaps : public ::testing::Test {
protected:
    // Declaration order matters: platform is built from the folder's path, and inst is asked for
    // once the platform is up.
    ScratchFolder folder;
    Platform platform{korvane::ModuleImage(), folder.Path()};
    HINSTANCE inst = win16::ModuleInstance();
};

TEST_F(ModuleBitmaps, TheFramesBecome148SquareColourBitmapsOfTheirOwnColours) {
    const COLORREF black = RGB(0, 0, 0), white = RGB(255, 255, 255), grey = RGB(192, 192, 192),
                   yellow = RGB(255, 255, 0);
    const struct {
        const char* name;
        std::set<COLORREF> colours;
    } frames[] = {{"BounceDIB", {black, white}},
                  {"Bounce2DIB", {black, white, grey}},
                  {"Bounce3DIB", {black, white, grey, yellow}}};
    for (const auto& f : frames) {
        HBITMAP h = LoadBitmap(inst, f.name);
        ASSERT_NE(h, 0) << f.name;
        BITMAP bm{};
        ASSERT_EQ(GetObject(h, BITMAP_RECORD_BYTES, &bm), BITMAP_RECORD_BYTES);
        EXPECT_EQ(bm.bmWidth, 148);
        EXPECT_EQ(bm.bmHeight, 148);
        EXPECT_EQ(bm.bmBitsPixel, 32);
        EXPECT_EQ(ColoursOf(h, 148, 148), f.colours) << f.name;
    }
    // The three frames loaded above are never deleted, so they alone make up the count; ColoursOf
    // must leave nothing counted behind.
    EXPECT_EQ(win16::CurrentAccounting().gdiObjects, 3);
}

TEST_F(ModuleBitmaps, RowsComeOutTopFirst) {
    // The line starts at the top edge right of centre and ends near the
    // bottom-left corner; stored bottom row first, it must not come out
    // upside down.
    HBITMAP h = LoadBitmap(inst, "BounceDIB");
    HDC mem = CreateCompatibleDC(0);
    SelectObject(mem, h);
    // Looks for a white pixel in row y over columns x0 up to but not including x1. Columns 60 to
    // 73 of the top row are left unchecked between the two expectations below.
    auto whiteIn = [&](int y, int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            if (GetPixel(mem, x, y) == RGB(255, 255, 255)) return true;
        return false;
    };
    EXPECT_TRUE(whiteIn(0, 74, 148)) << "the top row, right of centre";
    EXPECT_FALSE(whiteIn(0, 0, 60)) << "the top row, left";
    bool nearBottomLeft = false;
    for (int y = 120; y < 148; ++y) nearBottomLeft = nearBottomLeft || whiteIn(y, 0, 30);
    EXPECT_TRUE(nearBottomLeft);
}

TEST_F(ModuleBitmaps, NamesMatchWithoutRegardToCase) {
    HBITMAP a = LoadBitmap(inst, "bouncedib");
    HBITMAP b = LoadBitmap(inst, "BOUNCE3DIB");
    EXPECT_NE(a, 0);
    EXPECT_NE(b, 0);
    EXPECT_NE(a, b) << "each load is a bitmap of its own";
}

TEST_F(ModuleBitmaps, MissingOrFailingBitmapsGiveNull) {
    EXPECT_EQ(LoadBitmap(inst, "NoSuchDIB"), 0);
    EXPECT_EQ(LoadBitmap(0, "BounceDIB"), 0) << "the platform's own bitmaps are not provided";
    EXPECT_EQ(LoadBitmap(inst, nullptr), 0);
    // The fault names one resource, so the loads of its neighbours before and after it must still
    // succeed.
    platform.driver.InjectFault({"LoadBitmap", "Bounce2DIB", -1});
    EXPECT_NE(LoadBitmap(inst, "BounceDIB"), 0);
    EXPECT_EQ(LoadBitmap(inst, "Bounce2DIB"), 0);
    EXPECT_NE(LoadBitmap(inst, "Bounce3DIB"), 0);
    // Two successful loads; the four that returned null add nothing.
    EXPECT_EQ(win16::CurrentAccounting().gdiObjects, 2);
}

// A module of resources made here: a known 4-bit bitmap, a damaged one and
// an icon group of three images.
class BuiltResources : public ::testing::Test {
protected:
    static std::vector<uint8_t> Resources() {
        DibFields good;
        good.width = 3;
        good.height = 2;
        good.bitCount = 4;
        good.palette = SixteenColours();
        // Three 4-bit pixels need 12 bits, and rows are padded to 4 bytes. The high half of a byte
        // is the left pixel, so 0x9A, 0xB0 reads 9, 10, 11 and then an unused 0.
        good.bits = {0x9A, 0xB0, 0, 0,    // bottom row: 9 10 11
                     0x12, 0x30, 0, 0};   // top row: 1 2 3
        DibFields broken = good;
        // The header still promises two rows of 4 bytes. Cutting 8 bytes to 6 removes only the top
        // row's padding, so even a loss that touches no pixel must be refused.
        broken.bits.resize(6);   // the top row cut short
        // Image 2 is the 32 × 32 one: its left half is clear, with one white
        // pixel there to flip the screen; its right half opaque red (9).
        auto image2 = IconImageBytes(
            32, 32, [](int x, int y) { return x < 16 ? (x == 3 && y == 4 ? 15 : 0) : 9; },
            [](int x, int) { return x < 16; });
        // Opaque and of another size and colour than image 2, so choosing the wrong image shows in
        // both IconSize and the pixels drawn.
        auto small = IconImageBytes(
            16, 16, [](int, int) { return 12; }, [](int, int) { return false; });
        ResBuilder res;
        res.Add(2, u"GOOD", BuildDib(good));
        res.Add(2, u"BROKEN", BuildDib(broken));
        res.Add(3, 1, small);
        res.Add(3, 2, image2);
        res.Add(3, 3, small);
        // Types 2, 3 and 14 are bitmap, icon image and icon group. The 32 × 32 entry stands in the
        // middle, so taking simply the first or last entry would fail.
        res.Add(14, 7, IconGroupBytes({{16, 16, 16, 4, 1}, {32, 32, 16, 4, 2}, {16, 16, 16, 4, 3}}));
        // Refers to image 40, which is not among the images added above.
        res.Add(14, u"NOIMAGE", IconGroupBytes({{32, 32, 16, 4, 40}}));
        res.Add(14, u"\u00C9CLAIR", IconGroupBytes({{16, 16, 16, 4, 1}}));
        return res.Bytes();
    }
    // The resource bytes and the definition must be initialised before platform, whose initialiser
    // uses them.
    const std::vector<uint8_t> resources = Resources();
    const std::string definition = kernel_test::Records({"NAME=GDITEST"});
    ScratchFolder folder;
    Platform platform{win16::ModuleImage{resources, definition, {}, nullptr}, folder.Path()};
    HINSTANCE inst = win16::ModuleInstance();
};

TEST_F(BuiltResources, AFourBitBitmapGivesExactlyItsPixels) {
    HBITMAP h = LoadBitmap(inst, "Good");
    ASSERT_NE(h, 0);
    HDC mem = CreateCompatibleDC(0);
    SelectObject(mem, h);
    auto colours = SixteenColours();
    // Turns a 0x00RRGGBB palette entry into a COLORREF, which holds red in the low byte: 0xFF0000
    // becomes 0x0000FF.
    auto ref = [&](int index) { return RGB(colours[index] >> 16, (colours[index] >> 8) & 0xFF, colours[index] & 0xFF); };
    EXPECT_EQ(GetPixel(mem, 0, 0), ref(1));
    EXPECT_EQ(GetPixel(mem, 1, 0), ref(2));
    EXPECT_EQ(GetPixel(mem, 2, 0), ref(3));
    EXPECT_EQ(GetPixel(mem, 0, 1), ref(9));
    EXPECT_EQ(GetPixel(mem, 1, 1), ref(10));
    EXPECT_EQ(GetPixel(mem, 2, 1), ref(11));
    // Column 3 exists in the stored row only as padding; the width of 3 puts it outside, and
    // GetPixel answers CLR_INVALID.
    EXPECT_EQ(GetPixel(mem, 3, 1), 0xFFFFFFFFu) << "past the bitmap";
}

TEST_F(BuiltResources, ADamagedBitmapIsRefused) {
    EXPECT_EQ(LoadBitmap(inst, "BROKEN"), 0);
    EXPECT_EQ(win16::CurrentAccounting().gdiObjects, 0);
}

TEST_F(BuiltResources, TheIconTakesTheBestImageAndDrawsThroughItsMask) {
    HICON icon = LoadIcon(inst, MAKEINTRESOURCE(7));
    ASSERT_NE(icon, 0);
    EXPECT_EQ(win16::gdi::IconSize(icon), (win16::ISize{32, 32}));
    HDC screen = Backdrop();
    ASSERT_TRUE(DrawIcon(screen, 10, 20, icon));
    auto at = [](int x, int y) { return win16::gdi::Screen().At(x, y); };
    EXPECT_EQ(at(10, 20), 0x123456u) << "clear and black: the screen shows";
    // Where the mask is clear the icon's colour is XORed onto the screen: black changes nothing,
    // while white turns 0x123456 into 0xEDCBA9.
    EXPECT_EQ(at(10 + 3, 20 + 4), 0x123456u ^ 0xFFFFFFu) << "clear and white: the screen flips";
    EXPECT_EQ(at(10 + 16, 20), 0xFF0000u) << "opaque: the icon's colour";
    EXPECT_EQ(at(10 + 31, 20 + 31), 0xFF0000u);
    EXPECT_EQ(at(10 + 32, 20 + 31), 0x123456u) << "right of the icon";
    win16::gdi::CloseDisplayDC(screen);
}

TEST_F(BuiltResources, OneNameInTwoCasesIsOneIcon) {
    // Accented letters fold too: lookup and the icon cache agree on 1252.
    HICON upper = LoadIcon(inst, "\xC9" "CLAIR");
    ASSERT_NE(upper, 0);
    EXPECT_EQ(LoadIcon(inst, "\xE9" "clair"), upper);
    EXPECT_EQ(LoadIcon(inst, "\xE9" "CLAIR"), upper);
}

TEST_F(BuiltResources, AGroupWhoseImageIsMissingGivesNoIcon) {
    // Here the group is found but its image is not; in the next line there is no group 8 at all.
    EXPECT_EQ(LoadIcon(inst, "NoImage"), 0);
    EXPECT_EQ(LoadIcon(inst, MAKEINTRESOURCE(8)), 0);
}

class ModuleIcon : public ModuleBitmaps {};

TEST_F(ModuleIcon, GroupHundredIsTheOpaqueSaverIcon) {
    HICON icon = LoadIcon(inst, MAKEINTRESOURCE(ICON_SAVER));
    ASSERT_NE(icon, 0);
    EXPECT_EQ(LoadIcon(inst, MAKEINTRESOURCE(ICON_SAVER)), icon) << "loads of one resource share a handle";
    EXPECT_EQ(win16::gdi::IconSize(icon), (win16::ISize{32, 32}));

    HDC screen = Backdrop();
    ASSERT_TRUE(DrawIcon(screen, 16, 16, icon));
    std::set<uint32_t> colours;
    // The icon lies wholly within the backdrop, so a clear pixel would add 0x123456, or a mix with
    // it, to the set.
    for (int y = 16; y < 48; ++y)
        for (int x = 16; x < 48; ++x) colours.insert(win16::gdi::Screen().At(x, y));
    EXPECT_EQ(colours, (std::set<uint32_t>{0x000000, 0xFFFFFF, 0xFFFF00, 0xC0C0C0}))
        << "every pixel opaque, in the line's colours on black";
    EXPECT_EQ(win16::gdi::Screen().At(15, 15), 0x123456u);
    win16::gdi::CloseDisplayDC(screen);

    // One destroy ends the handle although two loads returned it, so loads are not counted, and
    // the second destroy fails.
    EXPECT_TRUE(DestroyIcon(icon));
    EXPECT_FALSE(DestroyIcon(icon));
    HICON again = LoadIcon(inst, MAKEINTRESOURCE(ICON_SAVER));
    EXPECT_NE(again, 0) << "destroyed, the icon loads afresh";
}

TEST_F(ModuleIcon, MissingOrFailingIconsGiveNull) {
    EXPECT_EQ(LoadIcon(inst, MAKEINTRESOURCE(ICON_SAVER + 1)), 0);
    EXPECT_EQ(LoadIcon(inst, nullptr), 0);
    // An integer resource is named to the fault as # and its decimal number. This test has not
    // loaded the icon before, so no shared handle could answer instead.
    platform.driver.InjectFault({"LoadIcon", "#100", -1});
    EXPECT_EQ(LoadIcon(inst, MAKEINTRESOURCE(ICON_SAVER)), 0);
}

}  // namespace
