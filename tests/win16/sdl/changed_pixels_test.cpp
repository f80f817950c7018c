#include "win16/backend/sdl/changed_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace win16;
using namespace win16::sdl;

namespace {

struct Fixture {
    ISize size{1000, 300};
    std::vector<uint32_t> screen = std::vector<uint32_t>(size_t(size.width) * size.height, 0);
    std::vector<uint32_t> shown = screen;

    ScreenView View() const { return {size, screen}; }
    Framebuffer Whole() { return {shown.data(), size.width, IRect::FromSize(0, 0, size.width, size.height)}; }
    void Fill(const IRect& r, uint32_t colour) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) screen[size_t(y) * size.width + x] = colour;
    }
};

TEST(ChangedPixels, NothingChangedSendsNothing) {
    Fixture f;
    std::vector<IRect> changed;
    CopyChangedPixels(f.View(), IRect::FromSize(0, 0, 1000, 300), f.Whole(), changed);
    EXPECT_TRUE(changed.empty());
}

// Changes are sent in whole blocks of 64 columns.
TEST(ChangedPixels, SendsOnlyTheChangedPartOfADamagedArea) {
    Fixture f;
    f.Fill(IRect::FromSize(300, 100, 20, 10), 0xFFFFFF);
    std::vector<IRect> changed;
    CopyChangedPixels(f.View(), IRect::FromSize(0, 0, 1000, 300), f.Whole(), changed);
    EXPECT_EQ(changed, (std::vector<IRect>{{256, 100, 320, 110}}));
    EXPECT_EQ(f.shown, f.screen);
}

TEST(ChangedPixels, ChangesFarApartInTheSameRowsStaySeparate) {
    Fixture f;
    f.Fill(IRect::FromSize(10, 50, 100, 100), 0xFFFF00);
    f.Fill(IRect::FromSize(800, 60, 100, 100), 0xC0C0C0);
    std::vector<IRect> changed;
    CopyChangedPixels(f.View(), IRect::FromSize(0, 0, 1000, 300), f.Whole(), changed);
    EXPECT_EQ(f.shown, f.screen);
    std::sort(changed.begin(), changed.end(), [](const IRect& a, const IRect& b) { return a.left < b.left; });
    EXPECT_EQ(changed, (std::vector<IRect>{{0, 50, 128, 150}, {768, 60, 960, 160}}));
}

TEST(ChangedPixels, CopiesOnlyInsideTheDamageAndTheTarget) {
    Fixture f;
    f.Fill(IRect::FromSize(0, 0, 1000, 300), 0x123456);
    // A target showing only part of the screen (a window at 200, 100).
    std::vector<uint32_t> window(size_t(300) * 100, 0);
    Framebuffer target{window.data(), 300, IRect::FromSize(200, 100, 300, 100)};
    std::vector<IRect> changed;
    CopyChangedPixels(f.View(), IRect::FromSize(150, 150, 100, 500), target, changed);
    // Damage ∩ window = (200..250, 150..200), in window coordinates (0..50, 50..100).
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], IRect::FromSize(0, 50, 50, 50));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) {
            bool inside = x < 50 && y >= 50;
            ASSERT_EQ(window[size_t(y) * 300 + x], inside ? 0x123456u : 0u) << x << "," << y;
        }
}

TEST(ChangedPixels, RowsBetweenChangesSplitBands) {
    Fixture f;
    f.Fill(IRect::FromSize(10, 10, 5, 2), 1);
    f.Fill(IRect::FromSize(10, 20, 5, 2), 2);
    std::vector<IRect> changed;
    CopyChangedPixels(f.View(), IRect::FromSize(0, 0, 100, 100), f.Whole(), changed);
    std::sort(changed.begin(), changed.end(), [](const IRect& a, const IRect& b) { return a.top < b.top; });
    EXPECT_EQ(changed, (std::vector<IRect>{{0, 10, 64, 12}, {0, 20, 64, 22}}));
}

TEST(ChangedPixels, AWideChangeComesBackAsOneRectangle) {
    Fixture f;
    f.Fill(IRect::FromSize(0, 0, 1000, 300), 0xFFFFFF);
    std::vector<IRect> changed;
    CopyChangedPixels(f.View(), IRect::FromSize(0, 0, 1000, 300), f.Whole(), changed);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0], IRect::FromSize(0, 0, 1000, 300));
    // The same again changes nothing.
    changed.clear();
    CopyChangedPixels(f.View(), IRect::FromSize(0, 0, 1000, 300), f.Whole(), changed);
    EXPECT_TRUE(changed.empty());
}

TEST(ChangedPixels, DamageOutsideTheScreenIsIgnored) {
    Fixture f;
    std::vector<IRect> changed;
    CopyChangedPixels(f.View(), IRect::FromSize(-50, -50, 40, 40), f.Whole(), changed);
    CopyChangedPixels(f.View(), IRect::FromSize(990, 290, 40, 40), f.Whole(), changed);
    EXPECT_TRUE(changed.empty());
}

}  // namespace
