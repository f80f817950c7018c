#include "win16/backend/native/clip_bands.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace win16;
using namespace win16::native;

namespace {

constexpr ISize kArea{120, 80};

// Which pixels of a kArea field the rectangles cover, and how often.
std::vector<int> Coverage(const std::vector<IRect>& rects) {
    std::vector<int> n(size_t(kArea.width) * kArea.height, 0);
    for (const IRect& r : rects)
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) ++n[size_t(y) * kArea.width + x];
    return n;
}

std::vector<int> Covered(const std::vector<IRect>& rects) {
    std::vector<int> n = Coverage(rects);
    for (int& c : n) c = c > 0;
    return n;
}

// Shapes of damage as the backend meets them: the bands must cover exactly
// the pixels of the pieces, each once, in the order a YXBanded list claims.
TEST(ClipBands, CoverExactlyThePiecesInBandedOrder) {
    struct Case {
        const char* what;
        std::vector<IRect> pieces;
        size_t bands;   // rectangles expected, where the shape fixes it (0: not checked)
    };
    std::vector<IRect> stroke;   // a thin diagonal, one run a row, as GDI reports a bolt
    for (int i = 0; i < 60; ++i) stroke.push_back(IRect::FromSize(10 + i, 5 + i, 3, 1));
    std::vector<IRect> twoStrokes;   // crossing strokes, their runs meeting in one row
    for (int i = 0; i < 40; ++i) {
        twoStrokes.push_back(IRect::FromSize(10 + i, 10 + i, 2, 1));
        twoStrokes.push_back(IRect::FromSize(60 - i, 10 + i, 2, 1));
    }
    std::stable_sort(twoStrokes.begin(), twoStrokes.end(), [](const IRect& a, const IRect& b) { return a.top < b.top; });
    const Case cases[] = {
        {"nothing", {}, 0},
        {"empty pieces only", {{5, 5, 5, 9}, {7, 3, 9, 3}}, 0},
        // An empty piece amid banded rows is dropped, and the rows around it
        // still coalesce.
        {"an empty piece amid rows", {{0, 0, 5, 1}, {7, 0, 7, 1}, {0, 1, 5, 2}}, 1},
        {"one rectangle", {IRect::FromSize(3, 4, 20, 10)}, 1},
        {"a diagonal stroke", stroke, 60},
        {"crossing strokes", twoStrokes, 0},
        // A tall rectangle beside row runs, as the erase strips lie beside a
        // frame: it is cut at every row the runs begin and end.
        {"a tall strip beside row runs", {{0, 0, 4, 10}, {10, 2, 14, 3}, {12, 5, 20, 6}}, 7},
        {"overlapping", {{0, 0, 30, 20}, {10, 10, 50, 40}}, 3},
        {"touching side by side make one", {{0, 0, 10, 5}, {10, 0, 20, 5}}, 1},
        // Pieces banded already are taken as they come; others' bands are
        // joined where the same stretches follow each other.
        {"banded already: as it comes", {{4, 0, 9, 5}, {4, 5, 9, 12}}, 2},
        {"one under the other, same columns, make one", {{4, 5, 9, 12}, {4, 0, 9, 5}}, 1},
        {"two columns in rows of their own coalesce", {{8, 0, 9, 1}, {0, 0, 3, 1}, {0, 1, 3, 2}, {8, 1, 9, 2}}, 2},
        {"out of order", {{50, 60, 70, 70}, {0, 0, 5, 5}, {20, 3, 30, 30}, {1, 40, 100, 41}}, 0},
        {"a contained piece", {{0, 0, 40, 40}, {10, 10, 20, 20}}, 1},
        {"a gap between rows", {{0, 0, 5, 2}, {0, 7, 5, 9}}, 2},
        {"a ring", {{0, 0, 30, 3}, {0, 3, 3, 27}, {27, 3, 30, 27}, {0, 27, 30, 30}}, 4},
    };
    ClipBands bands;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<IRect> out{{1, 1, 2, 2}};   // appended to, never replaced
        bands.Build(c.pieces, out);
        EXPECT_EQ(out.front(), (IRect{1, 1, 2, 2}));
        out.erase(out.begin());
        EXPECT_TRUE(IsYXBanded(out));
        EXPECT_EQ(Coverage(out), Covered(c.pieces)) << "each covered pixel once, no other";
        if (c.bands) {
            EXPECT_EQ(out.size(), c.bands);
        }
    }
}

// The check itself: each way a list can break the order it claims.
TEST(ClipBands, TheCheckRejectsEveryBrokenOrder) {
    struct Case {
        const char* what;
        std::vector<IRect> rects;
        bool banded;
    };
    const Case cases[] = {
        {"two bands", {{0, 0, 5, 2}, {8, 0, 9, 2}, {0, 2, 3, 4}}, true},
        {"an empty rectangle", {{0, 0, 0, 2}}, false},
        {"left to right broken", {{8, 0, 9, 2}, {0, 0, 5, 2}}, false},
        {"touching in a band", {{0, 0, 5, 2}, {5, 0, 9, 2}}, false},
        {"overlapping in a band", {{0, 0, 5, 2}, {4, 0, 9, 2}}, false},
        {"one top, two bottoms", {{0, 0, 5, 2}, {8, 0, 9, 3}}, false},
        {"bands overlapping", {{0, 0, 5, 3}, {0, 2, 5, 4}}, false},
        {"bands out of order", {{0, 5, 5, 6}, {0, 0, 5, 1}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsYXBanded(c.rects), c.banded) << c.what;
}

// Built again and again with the same scratch: what one build leaves does
// not reach the next.
TEST(ClipBands, EachBuildStandsAlone) {
    ClipBands bands;
    std::vector<IRect> first, second;
    bands.Build(std::vector<IRect>{{0, 0, 50, 50}, {60, 0, 70, 80}}, first);
    bands.Build(std::vector<IRect>{{5, 5, 6, 6}}, second);
    EXPECT_EQ(second, (std::vector<IRect>{{5, 5, 6, 6}}));
}

}  // namespace
