#include "win16/backend/native/damage_patches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

using namespace win16;
using namespace win16::native;

namespace {

constexpr ISize kSize{400, 200};

// Which pixels of a kSize area a list of rectangles covers, and how often.
std::vector<int> Coverage(const std::vector<IRect>& rects, IPoint offset = {}) {
    std::vector<int> n(size_t(kSize.width) * kSize.height, 0);
    for (const IRect& r : rects)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                int sx = x + offset.x, sy = y + offset.y;
                if (sx >= 0 && sy >= 0 && sx < kSize.width && sy < kSize.height) ++n[size_t(sy) * kSize.width + sx];
            }
    return n;
}

std::vector<IRect> BoundsOf(const std::vector<Patch>& patches) {
    std::vector<IRect> out;
    for (const Patch& p : patches) out.push_back(p.bounds);
    return out;
}

// Damage, the part of the screen a window shows and where its (0, 0) is,
// and the patches that must come of it. Whatever the grouping, the pieces
// together are exactly the damage the window shows, each in its patch.
TEST(DamagePatches, DamageThatLiesCloseMakesOnePatch) {
    struct Case {
        const char* what;
        std::vector<IRect> damage;
        IRect shown;
        IPoint origin;
        std::vector<IRect> patches;
    };
    const IRect all = IRect::FromSize(0, 0, kSize.width, kSize.height);
    std::vector<IRect> steep;   // a stroke moving 3 pixels a row: no two rows touch
    for (int i = 0; i < 20; ++i) steep.push_back(IRect::FromSize(100 + 3 * i, 50 + i, 1, 1));
    const Case cases[] = {
        {"one rectangle", {IRect::FromSize(10, 20, 30, 5)}, all, {}, {{10, 20, 40, 25}}},
        {"far apart in the same rows", {IRect::FromSize(10, 10, 20, 20), IRect::FromSize(300, 15, 20, 20)}, all, {},
         {{10, 10, 30, 30}, {300, 15, 320, 35}}},
        {"a steep stroke, rows apart", steep, all, {}, {{100, 50, 158, 70}}},
        {"just under the gap apart",
         {IRect::FromSize(10, 10, 5, 5), IRect::FromSize(15 + kJoinGap - 1, 10, 5, 5)}, all, {},
         {{10, 10, 20 + kJoinGap - 1, 15}}},
        {"the gap apart", {IRect::FromSize(10, 10, 5, 5), IRect::FromSize(15 + kJoinGap, 10, 5, 5)}, all, {},
         {{10, 10, 15, 15}, {15 + kJoinGap, 10, 20 + kJoinGap, 15}}},
        {"rows the gap apart", {IRect::FromSize(10, 10, 5, 5), IRect::FromSize(10, 15 + kJoinGap, 5, 5)}, all, {},
         {{10, 10, 15, 15}, {10, 15 + kJoinGap, 15, 20 + kJoinGap}}},
        {"a bar joining two columns",
         {IRect::FromSize(10, 10, 5, 50), IRect::FromSize(100, 10, 5, 50), IRect::FromSize(10, 60, 95, 3)}, all, {},
         {{10, 10, 105, 63}}},
        {"overlapping boxes", {IRect::FromSize(10, 10, 50, 50), IRect::FromSize(30, 30, 50, 50)}, all, {},
         {{10, 10, 80, 80}}},
        {"outside what the window shows", {IRect::FromSize(0, 0, 50, 50)}, IRect::FromSize(100, 0, 300, 200),
         {100, 0}, {}},
        {"partly outside, in window coordinates", {IRect::FromSize(80, 40, 50, 50)}, IRect::FromSize(100, 20, 300, 100),
         {100, 20}, {{0, 20, 30, 70}}},
        {"nothing", {}, all, {}, {}},
        {"rows out of order", {IRect::FromSize(10, 40, 5, 1), IRect::FromSize(10, 10, 5, 1), IRect::FromSize(12, 11, 5, 1)},
         all, {}, {{10, 10, 17, 12}, {10, 40, 15, 41}}},
        // The bar joins the column's patch after the dot's had been made:
        // the column's bounds grow over the dot's, and the two are one.
        {"bounds that grow over another's",
         {IRect::FromSize(10, 10, 2, 90), IRect::FromSize(60, 50, 2, 2), IRect::FromSize(10, 100, 70, 2)}, all, {},
         {{10, 10, 80, 102}}},
    };
    PatchGrouper grouper;   // one for all the cases, as a presenter keeps one
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Patch> patches;
        grouper.Group(c.damage, c.shown, c.origin, patches);
        EXPECT_EQ(BoundsOf(patches), c.patches);
        std::vector<IRect> pieces, shownDamage;
        for (const Patch& p : patches)
            for (const IRect& piece : p.pieces) {
                EXPECT_EQ(p.bounds.Intersect(piece), piece) << "a piece outside its patch";
                pieces.push_back(piece);
            }
        EXPECT_TRUE(BoundsApart(patches));
        for (const IRect& d : c.damage) shownDamage.push_back(d.Intersect(c.shown));
        std::vector<int> sent = Coverage(pieces, c.origin), damaged = Coverage(shownDamage);
        for (size_t i = 0; i < sent.size(); ++i) ASSERT_EQ(sent[i] > 0, damaged[i] > 0) << "pixel " << i;
        // The pieces of all patches in one list, top to bottom: the same
        // rectangles as the patches hold, none lost, none twice.
        std::vector<Patch> again;
        std::vector<IRect> together{{1, 2, 3, 4}};   // replaced, not appended to
        grouper.Group(c.damage, c.shown, c.origin, again, &together);
        EXPECT_EQ(BoundsOf(again), c.patches);
        EXPECT_TRUE(std::is_sorted(together.begin(), together.end(),
                                   [](const IRect& a, const IRect& b) { return a.top < b.top; }));
        auto order = [](const IRect& a, const IRect& b) {
            return std::tie(a.top, a.left, a.bottom, a.right) < std::tie(b.top, b.left, b.bottom, b.right);
        };
        std::sort(pieces.begin(), pieces.end(), order);
        std::sort(together.begin(), together.end(), order);
        EXPECT_EQ(together, pieces);
    }
}

// A screen of a few shapes on black, for the scan of a new window.
struct Screen {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kSize.width) * kSize.height, 0);
    ScreenView View() const { return {kSize, pixels}; }
    void Fill(const IRect& r, uint32_t colour) {
        for (int y = r.top; y < r.bottom; ++y) std::fill_n(pixels.begin() + y * kSize.width + r.left, r.Width(), colour);
    }
};

TEST(DamagePatches, ANewWindowLacksWhatIsNotBlack) {
    struct Case {
        const char* what;
        std::vector<std::pair<IRect, uint32_t>> drawn;
        IRect area;
        std::vector<IRect> pieces;
    };
    const IRect all = IRect::FromSize(0, 0, kSize.width, kSize.height);
    const Case cases[] = {
        {"all black", {}, all, {}},
        {"a square: one piece", {{IRect::FromSize(50, 60, 20, 10), 0xFFFFFF}}, all, {{50, 60, 70, 70}}},
        {"a short black gap is sent with its row",
         {{IRect::FromSize(50, 60, 4, 1), 0x800000}, {IRect::FromSize(54 + kJoinGap - 1, 60, 4, 1), 0x008000}}, all,
         {{50, 60, 58 + kJoinGap - 1, 61}}},
        {"a longer one is not",
         {{IRect::FromSize(50, 60, 4, 1), 0x800000}, {IRect::FromSize(54 + kJoinGap, 60, 4, 1), 0x008000}}, all,
         {{50, 60, 54, 61}, {54 + kJoinGap, 60, 58 + kJoinGap, 61}}},
        {"a step: a piece a stretch", {{IRect::FromSize(10, 10, 10, 2), 0xFF}, {IRect::FromSize(10, 12, 20, 2), 0xFF}},
         all, {{10, 10, 20, 12}, {10, 12, 30, 14}}},
        {"only inside the area", {{IRect::FromSize(0, 0, 400, 200), 0x123456}}, IRect::FromSize(390, 190, 50, 50),
         {{390, 190, 400, 200}}},
        {"the top byte is no colour", {{IRect::FromSize(0, 0, 400, 200), 0xFF000000u}}, all, {}},
        {"single pixels on either side of a stretch of eight",
         {{IRect::FromSize(7, 3, 1, 1), 0x808080}, {IRect::FromSize(8 + kJoinGap, 3, 1, 1), 0x808080},
          {IRect::FromSize(399, 199, 1, 1), 0xC0C0C0}},
         all, {{7, 3, 8, 4}, {8 + kJoinGap, 3, 9 + kJoinGap, 4}, {399, 199, 400, 200}}},
        {"an area that starts between stretches", {{IRect::FromSize(0, 5, 400, 1), 0xFF0000}},
         IRect::FromSize(13, 0, 21, 10), {{13, 5, 34, 6}}},
    };
    // The same screen as 32-bit pixels and as indices into a palette: with
    // one black entry, first or later, with two (a colour with a top byte
    // is black too), or as the screen's own: 256 entries, those no colour
    // has taken black.
    std::vector<std::vector<uint32_t>> palettes = {
        {0x000000, 0x800000, 0x008000, 0xFF, 0xFFFFFF, 0x123456, 0x808080, 0xC0C0C0, 0xFF0000},
        {0xFFFFFF, 0x800000, 0x008000, 0xFF, 0x000000, 0x123456, 0x808080, 0xC0C0C0, 0xFF0000},
        {0x000000, 0x800000, 0x008000, 0xFF, 0xFFFFFF, 0x123456, 0x808080, 0xC0C0C0, 0xFF0000, 0xFF000000u},
    };
    palettes.push_back(palettes[0]);
    palettes.back().resize(256, 0);
    auto entryOf = [](const std::vector<uint32_t>& palette, uint32_t colour) {
        auto at = std::find(palette.begin(), palette.end(), colour);
        if (at == palette.end())
            at = std::find_if(palette.begin(), palette.end(), [&](uint32_t p) { return ((p ^ colour) & 0xFFFFFF) == 0; });
        return uint8_t(at - palette.begin());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        for (auto [r, colour] : c.drawn) s.Fill(r, colour);
        std::vector<IRect> pieces;
        NonBlackPieces(s.View(), c.area, pieces);
        EXPECT_EQ(pieces, c.pieces);
        for (const std::vector<uint32_t>& palette : palettes) {
            SCOPED_TRACE(testing::Message() << "indexed, " << palette.size() << " entries, black at "
                                            << int(entryOf(palette, 0)));
            std::vector<uint8_t> indices(s.pixels.size());
            for (size_t i = 0; i < indices.size(); ++i) indices[i] = entryOf(palette, s.pixels[i]);
            pieces.clear();
            NonBlackPieces({kSize, {}, indices, palette}, c.area, pieces);
            EXPECT_EQ(pieces, c.pieces);
        }
    }
}

// Black drawn through several entries of the palette, in stretches of
// every length about the eight pixels looked at at once, with colours
// between them: the indexed scan finds what the scan of the same screen's
// colours finds.
TEST(DamagePatches, BlackInManyEntriesIsBlack) {
    std::vector<uint32_t> palette(256, 0);
    palette[1] = 0xFFFFFF;
    palette[2] = 0x800000;
    const uint8_t blacks[] = {0, 3, 17, 255};
    Screen s;
    std::vector<uint8_t> indices(s.pixels.size());
    uint32_t seed = 12345;
    auto next = [&](uint32_t n) { return (seed = seed * 1103515245u + 12345u) / 65536 % n; };
    for (size_t i = 0; i < indices.size();) {
        // A black stretch of 1 to 40 pixels in one entry, now and then a
        // colour of 1 to 3 pixels.
        uint8_t black = blacks[next(4)];
        for (uint32_t k = 1 + next(40); k > 0 && i < indices.size(); --k) indices[i++] = black;
        if (next(3) == 0)
            for (uint32_t k = 1 + next(3); k > 0 && i < indices.size(); --k, ++i) {
                indices[i] = uint8_t(1 + next(2));
                s.pixels[i] = palette[indices[i]];
            }
    }
    for (const IRect& area : {IRect::FromSize(0, 0, kSize.width, kSize.height), IRect::FromSize(3, 5, 101, 7)}) {
        std::vector<IRect> fromColours, fromIndices;
        NonBlackPieces(s.View(), area, fromColours);
        NonBlackPieces({kSize, {}, indices, palette}, area, fromIndices);
        EXPECT_FALSE(fromColours.empty());
        EXPECT_EQ(fromIndices, fromColours);
    }
}

// A patch too large for the staging room is cut up; the parts are each
// small enough and together send exactly the pieces of the patch.
TEST(DamagePatches, APatchLargerThanTheRoomIsSentInParts) {
    struct Case {
        const char* what;
        Patch patch;
        int64_t most;
        size_t parts;
    };
    std::vector<IRect> diagonal;
    for (int i = 0; i < 100; ++i) diagonal.push_back(IRect::FromSize(i, i, 3, 1));
    const Case cases[] = {
        {"it fits", {{0, 0, 100, 10}, {{0, 0, 100, 10}}}, 1000, 1},
        {"strips of whole rows", {{0, 0, 100, 10}, {{0, 0, 100, 10}}}, 300, 4},
        {"a row wider than the room: tiles", {{0, 0, 100, 2}, {{0, 0, 100, 2}}}, 30, 8},
        {"a diagonal's strips hold only its own pieces", {{0, 0, 102, 100}, diagonal}, 102 * 25, 4},
        {"parts with no piece are dropped", {{0, 0, 100, 100}, {{0, 0, 10, 10}, {90, 90, 100, 100}}}, 100 * 20, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Patch> parts;
        SplitToFit(c.patch, c.most, parts);
        EXPECT_EQ(parts.size(), c.parts);
        std::vector<IRect> sent;
        for (const Patch& p : parts) {
            EXPECT_LE(int64_t(p.bounds.Width()) * p.bounds.Height(), c.most);
            for (const IRect& piece : p.pieces) {
                EXPECT_EQ(p.bounds.Intersect(piece), piece);
                sent.push_back(piece);
            }
        }
        EXPECT_EQ(Coverage(sent), Coverage(c.patch.pieces));
    }
}

// The staged image holds each piece's pixels at its place in the bounds,
// read from the screen where the window lies, and nothing else is written.
TEST(DamagePatches, StagingReadsThePiecesAtTheirPlaces) {
    Screen s;
    for (int y = 0; y < kSize.height; ++y)
        for (int x = 0; x < kSize.width; ++x) s.pixels[size_t(y) * kSize.width + x] = uint32_t(y << 12 | x);
    const IPoint origin{100, 50};
    const Patch patch{{10, 5, 30, 25}, {{10, 5, 30, 6}, {20, 10, 25, 25}}};
    constexpr uint32_t kUntouched = 0xDEADBEEF;
    std::vector<uint32_t> room(20 * 20, kUntouched);
    StagePatch(s.View(), origin, patch, room.data());
    for (int y = 5; y < 25; ++y)
        for (int x = 10; x < 30; ++x) {
            bool inPiece = patch.pieces[0].Contains({x, y}) || patch.pieces[1].Contains({x, y});
            uint32_t expected = inPiece ? uint32_t((y + origin.y) << 12 | (x + origin.x)) : kUntouched;
            ASSERT_EQ(room[size_t(y - 5) * 20 + (x - 10)], expected) << x << "," << y;
        }
}

}  // namespace
