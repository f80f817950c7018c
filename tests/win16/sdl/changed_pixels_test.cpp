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
    // Presents the whole screen to `shown`, checking what every presenting
    // relies on: afterwards the target shows the screen, each piece lies in
    // its patch, no two pieces overlap, and every pixel that changed lies in
    // a piece.
    std::vector<Patch> PresentAll() {
        std::vector<uint32_t> before = shown;
        std::vector<Patch> changed;
        CopyChangedPixels(View(), IRect::FromSize(0, 0, size.width, size.height), Whole(), changed);
        EXPECT_EQ(shown, screen);
        std::vector<int> covered(screen.size(), 0);
        for (const Patch& p : changed)
            for (const IRect& piece : p.pieces) {
                EXPECT_EQ(p.bounds.Intersect(piece), piece);
                for (int y = piece.top; y < piece.bottom; ++y)
                    for (int x = piece.left; x < piece.right; ++x) ++covered[size_t(y) * size.width + x];
            }
        for (size_t i = 0; i < screen.size(); ++i) {
            EXPECT_LE(covered[i], 1) << "pieces overlap at " << i;
            if (before[i] != screen[i]) EXPECT_EQ(covered[i], 1) << "change at " << i << " not sent";
        }
        std::sort(changed.begin(), changed.end(),
                  [](const Patch& a, const Patch& b) { return std::pair(a.bounds.top, a.bounds.left) < std::pair(b.bounds.top, b.bounds.left); });
        return changed;
    }
};

std::vector<IRect> BoundsOf(const std::vector<Patch>& patches) {
    std::vector<IRect> out;
    for (const Patch& p : patches) out.push_back(p.bounds);
    return out;
}

TEST(ChangedPixels, NothingChangedSendsNothing) {
    Fixture f;
    EXPECT_TRUE(f.PresentAll().empty());
}

// Shapes on a black screen, and the patches (their bounds) that must come
// of them: exactly what changed, patches apart kept apart.
TEST(ChangedPixels, PatchesAreTheBoundsOfWhatChanged) {
    struct Case {
        const char* what;
        std::vector<IRect> filled;
        std::vector<IRect> patches;
    };
    const Case cases[] = {
        {"a small square", {IRect::FromSize(300, 100, 20, 10)}, {{300, 100, 320, 110}}},
        {"two far apart in the same rows",
         {IRect::FromSize(10, 50, 100, 100), IRect::FromSize(800, 60, 100, 100)},
         {{10, 50, 110, 150}, {800, 60, 900, 160}}},
        {"rows between them", {IRect::FromSize(10, 10, 5, 2), IRect::FromSize(10, 20, 5, 2)},
         {{10, 10, 15, 12}, {10, 20, 15, 22}}},
        {"the whole screen", {IRect::FromSize(0, 0, 1000, 300)}, {{0, 0, 1000, 300}}},
        {"across a block edge", {IRect::FromSize(60, 5, 10, 3)}, {{60, 5, 70, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        for (const IRect& r : c.filled) f.Fill(r, 0xFFFFFF);
        EXPECT_EQ(BoundsOf(f.PresentAll()), c.patches);
        // The same again changes nothing.
        EXPECT_TRUE(f.PresentAll().empty());
    }
}

TEST(ChangedPixels, RowsOfTheSameStretchAreOnePiece) {
    Fixture f;
    f.Fill(IRect::FromSize(300, 100, 20, 10), 0xFFFFFF);
    auto changed = f.PresentAll();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].pieces, (std::vector<IRect>{{300, 100, 320, 110}}));
}

// A thin diagonal stroke: its box is one patch, but what is sent within it
// is the stroke alone, a piece a row.
TEST(ChangedPixels, AThinDiagonalSendsItsPixelsNotItsBox) {
    Fixture f;
    for (int i = 0; i < 100; ++i) f.Fill(IRect::FromSize(200 + i, 50 + i, 3, 1), 0xFFFF00);
    auto changed = f.PresentAll();
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].bounds, (IRect{200, 50, 302, 150}));
    EXPECT_EQ(changed[0].pieces.size(), 100u);
    EXPECT_EQ(changed[0].Pixels(), 300);
}

// Gaps shorter than kJoinGap are sent with the changes on either side.
TEST(ChangedPixels, ShortGapsInARowJoin) {
    for (int gap : {1, kJoinGap - 1, kJoinGap, 40}) {
        SCOPED_TRACE(gap);
        Fixture f;
        f.Fill(IRect::FromSize(100, 10, 4, 1), 1);
        f.Fill(IRect::FromSize(104 + gap, 10, 4, 1), 2);
        size_t pieces = 0;
        int64_t pixels = 0;
        for (const Patch& p : f.PresentAll()) {
            pieces += p.pieces.size();
            pixels += p.Pixels();
        }
        EXPECT_EQ(pieces, gap < kJoinGap ? 1u : 2u);
        EXPECT_EQ(pixels, gap < kJoinGap ? 8 + gap : 8);
    }
}

// A pixel that changes back to what is shown is no change.
TEST(ChangedPixels, OnlyPixelsThatDifferFromTheTargetCount) {
    Fixture f;
    f.Fill(IRect::FromSize(0, 0, 1000, 300), 0x808080);
    f.PresentAll();
    f.Fill(IRect::FromSize(100, 100, 50, 50), 0x808080);   // drawn, but the same
    f.Fill(IRect::FromSize(120, 120, 2, 2), 0x000000);
    std::vector<Patch> changed;
    CopyChangedPixels(f.View(), IRect::FromSize(100, 100, 50, 50), f.Whole(), changed);
    EXPECT_EQ(BoundsOf(changed), (std::vector<IRect>{{120, 120, 122, 122}}));
}

TEST(ChangedPixels, CopiesOnlyInsideTheDamageAndTheTarget) {
    Fixture f;
    f.Fill(IRect::FromSize(0, 0, 1000, 300), 0x123456);
    // A target showing only part of the screen (a window at 200, 100).
    std::vector<uint32_t> window(size_t(300) * 100, 0);
    Framebuffer target{window.data(), 300, IRect::FromSize(200, 100, 300, 100)};
    std::vector<Patch> changed;
    CopyChangedPixels(f.View(), IRect::FromSize(150, 150, 100, 500), target, changed);
    // Damage ∩ window = (200..250, 150..200), in window coordinates (0..50, 50..100).
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].bounds, IRect::FromSize(0, 50, 50, 50));
    EXPECT_EQ(changed[0].pieces, (std::vector<IRect>{IRect::FromSize(0, 50, 50, 50)}));
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 300; ++x) {
            bool inside = x < 50 && y >= 50;
            ASSERT_EQ(window[size_t(y) * 300 + x], inside ? 0x123456u : 0u) << x << "," << y;
        }
}

TEST(ChangedPixels, DamageOutsideTheScreenIsIgnored) {
    Fixture f;
    f.Fill(IRect::FromSize(0, 0, 1000, 300), 0x123456);
    std::vector<Patch> changed;
    CopyChangedPixels(f.View(), IRect::FromSize(-50, -50, 40, 40), f.Whole(), changed);
    CopyChangedPixels(f.View(), IRect::FromSize(1000, 290, 40, 40), f.Whole(), changed);
    EXPECT_TRUE(changed.empty());
}

}  // namespace
