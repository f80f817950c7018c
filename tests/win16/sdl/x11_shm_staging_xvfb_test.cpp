// The staging segment on a private X server: whatever the patches and
// however small the segment, the window ends up showing exactly the screen
// where it was sent, and its black background elsewhere.
#include <gtest/gtest.h>

#include <random>

#include "test_support/e2e/desktop.h"
#include "win16/backend/x11/x11_shm_staging.h"

// After the test framework: Xlib's macros (None, Status) would clash with it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace win16;
using namespace win16::native;

constexpr ISize kWindow{320, 200};

// A screen larger than the window, every pixel of its own colour, so that a
// pixel sent from the wrong place shows.
struct Screen {
    ISize size{400, 300};
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(size.width) * size.height);
    Screen() { Repaint(0); }
    void Repaint(uint32_t seed) {
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x)
                pixels[size_t(y) * size.width + x] = (((uint32_t(x) * 2654435761u) ^ (uint32_t(y) * 40503u) ^ seed) & 0xFFFFFF) | 0x010101;
    }
    ScreenView View() const { return {size, pixels}; }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size.width + x]; }
};

// A mapped window of our own on the server, and what it shows.
class StagingOnX : public ::testing::Test {
protected:
    desktop::Xvfb x{640, 480};
    Display* display = nullptr;
    ::Window window = 0;

    void SetUp() override {
        display = XOpenDisplay(x.Display().c_str());
        ASSERT_TRUE(display);
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.event_mask = StructureNotifyMask;
        window = XCreateWindow(display, DefaultRootWindow(display), 10, 20, kWindow.width, kWindow.height, 0,
                               CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &a);
        XMapWindow(display, window);
        XEvent e;
        do {
            XWindowEvent(display, window, StructureNotifyMask, &e);
        } while (e.type != MapNotify);
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
    }

    // A segment of `bytes` serving the window, which has been sent the
    // screen whole from `origin` on.
    std::unique_ptr<X11ShmStaging> StagingShowing(const Screen& s, IPoint origin, size_t bytes) {
        auto staging = X11ShmStaging::Make(display, window, bytes);
        if (!staging || !staging->Adopt(window)) return nullptr;
        const IRect whole = IRect::FromSize(0, 0, kWindow.width, kWindow.height);
        staging->Put(window, s.View(), origin, std::vector<Patch>{{whole, {whole}}});
        return staging;
    }

    // What the window shows, 0x00RRGGBB, row after row.
    std::vector<uint32_t> Shown() {
        XSync(display, False);
        XImage* image = XGetImage(display, window, 0, 0, kWindow.width, kWindow.height, AllPlanes, ZPixmap);
        std::vector<uint32_t> out;
        for (int row = 0; image && row < kWindow.height; ++row)
            for (int col = 0; col < kWindow.width; ++col) out.push_back(uint32_t(XGetPixel(image, col, row)) & 0xFFFFFF);
        if (image) XDestroyImage(image);
        return out;
    }
};

// The window at `origin` of the screen shows the screen inside `sent`
// (window coordinates), black elsewhere.
void ExpectShows(const std::vector<uint32_t>& shown, const Screen& s, IPoint origin, const std::vector<IRect>& sent) {
    ASSERT_EQ(shown.size(), size_t(kWindow.width) * kWindow.height);
    int wrong = 0;
    for (int y = 0; y < kWindow.height; ++y)
        for (int x = 0; x < kWindow.width; ++x) {
            bool in = std::any_of(sent.begin(), sent.end(), [&](const IRect& r) { return r.Contains({x, y}); });
            uint32_t expected = in ? s.At(x + origin.x, y + origin.y) : 0;
            if (shown[size_t(y) * kWindow.width + x] != expected && ++wrong <= 5)
                ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << shown[size_t(y) * kWindow.width + x]
                              << " instead of " << expected;
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(StagingOnX, SendsExactlyThePiecesHoweverSmallTheSegment) {
    struct Case {
        const char* what;
        size_t bytes;
        std::vector<Patch> patches;
        bool startsOver;   // the segment is used up at least once
    };
    std::vector<Patch> many;   // more than a 16 KiB segment holds at once
    for (int i = 0; i < 40; ++i) {
        IRect r = IRect::FromSize(8 * i, 5 * i % 170, 30, 30);
        many.push_back({r, {r}});
    }
    Patch diagonal{{40, 30, 143, 130}, {}};   // clipped to a stroke inside its box
    for (int i = 0; i < 100; ++i) diagonal.pieces.push_back(IRect::FromSize(40 + i, 30 + i, 3, 1));
    const IRect whole = IRect::FromSize(0, 0, kWindow.width, kWindow.height);
    const Case cases[] = {
        {"one patch, room to spare", kStagingBytes, {{{5, 6, 50, 40}, {{5, 6, 50, 40}}}}, false},
        {"more patches than the segment holds", 16 << 10, many, true},
        {"a patch larger than the whole segment", 16 << 10, {{whole, {whole}}}, true},
        {"a row wider than the segment", 512, {{whole, {whole}}}, true},
        {"a stroke clipped inside its box", kStagingBytes, {diagonal}, false},
        {"a stroke in strips", 4 << 10, {diagonal}, true},
    };
    Screen s;
    const IPoint origin{30, 40};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto staging = X11ShmStaging::Make(display, window, c.bytes);
        ASSERT_TRUE(staging) << "the server shares memory";
        ASSERT_TRUE(staging->Adopt(window));   // clears the window to black
        staging->Put(window, s.View(), origin, c.patches);
        std::vector<IRect> sent;
        int64_t pixels = 0;
        for (const Patch& p : c.patches) {
            sent.insert(sent.end(), p.pieces.begin(), p.pieces.end());
            pixels += p.Pixels();
        }
        ExpectShows(Shown(), s, origin, sent);
        EXPECT_EQ(staging->PixelsSent(), pixels) << "the count is of the pieces";
        // Starting over may find the server done already (nothing to wait
        // for); it can only wait when it starts over.
        if (!c.startsOver) {
            EXPECT_EQ(staging->Waits(), 0);
        }
    }
}

// Many presents of changing damage through a small segment, starting over
// again and again: at the end the window shows the screen exactly.
TEST_F(StagingOnX, StaysExactOverManyPresents) {
    Screen s;
    const IPoint origin{0, 0};
    const IRect whole = IRect::FromSize(0, 0, kWindow.width, kWindow.height);
    auto staging = StagingShowing(s, origin, 32 << 10);
    ASSERT_TRUE(staging);
    std::mt19937 random(11);
    for (int step = 1; step <= 300; ++step) {
        // Part of the screen changes; exactly that is damage.
        std::uniform_int_distribution<int> xs(0, kWindow.width - 1), ys(0, kWindow.height - 1), sizes(1, 60);
        std::vector<Patch> patches;
        for (int n = 0; n < 3; ++n) {
            IRect r = IRect::FromSize(xs(random), ys(random), sizes(random), sizes(random)).Intersect(whole);
            for (int row = r.top; row < r.bottom; ++row)
                for (int col = r.left; col < r.right; ++col) s.pixels[size_t(row) * s.size.width + col] ^= uint32_t(step * 0x10101) & 0xFFFFFF;
            patches.push_back({r, {r}});
        }
        staging->Put(window, s.View(), origin, patches);
    }
    ExpectShows(Shown(), s, origin, {whole});
}

// The animation's own case: thin strokes drawn and erased step after step,
// grouped as presenting groups them (patches apart, one clip for all the
// puts of a present), through a segment that starts over often.
TEST_F(StagingOnX, StaysExactOverManyPresentsOfStrokes) {
    Screen s;
    const IPoint origin{40, 30};
    const IRect whole = IRect::FromSize(0, 0, kWindow.width, kWindow.height);
    const IRect shown = whole.Offset(origin.x, origin.y);
    auto staging = StagingShowing(s, origin, 16 << 10);
    ASSERT_TRUE(staging);
    std::mt19937 random(5);
    std::vector<Patch> patches;
    PatchGrouper grouper;
    std::vector<IRect> together;
    for (int step = 1; step <= 300; ++step) {
        std::uniform_int_distribution<int> xs(0, s.size.width - 1), ys(0, s.size.height - 1), lengths(1, 80), widths(1, 4);
        std::vector<IRect> damage;
        for (int n = 0; n < 3; ++n) {
            const int x0 = xs(random), y0 = ys(random), length = lengths(random), width = widths(random);
            const int slope = n - 1;   // falling, upright, rising
            for (int i = 0; i < length && y0 + i < s.size.height; ++i) {
                IRect run = IRect::FromSize(x0 + slope * i, y0 + i, width, 1).Intersect(IRect::FromSize(0, 0, s.size.width, s.size.height));
                if (run.Empty()) continue;
                for (int col = run.left; col < run.right; ++col) s.pixels[size_t(run.top) * s.size.width + col] ^= uint32_t(step * 0x30507) & 0xFFFFFF;
                damage.push_back(run);
            }
        }
        std::stable_sort(damage.begin(), damage.end(), [](const IRect& a, const IRect& b) { return a.top < b.top; });
        // Every other step with the pieces given in one list, as presenting
        // gives them, the others gathering the clip from the patches.
        grouper.Group(damage, shown, origin, patches, &together);
        staging->Put(window, s.View(), origin, patches, step % 2 ? std::span<const IRect>(together) : std::span<const IRect>());
    }
    ExpectShows(Shown(), s, origin, {whole});
}

// A half of the segment is written again only once the server has read what
// was put from it: when nothing has come back from the server since (no
// reply, no event read), starting over waits; once its word has come, it
// does not.
TEST_F(StagingOnX, AHalfIsWrittenAgainOnlyOnceTheServerHasReadIt) {
    Screen s;
    const IPoint origin{0, 0};
    auto staging = X11ShmStaging::Make(display, window, 16 << 10);   // 4096 pixels, halves of 2048
    ASSERT_TRUE(staging);
    ASSERT_TRUE(staging->Adopt(window));
    // 40 x 50 = 2000 pixels a patch: the first fills most of the first half,
    // the second reaches the second half, the third starts over.
    std::vector<Patch> three;
    for (int i = 0; i < 3; ++i) {
        IRect r = IRect::FromSize(50 * i, 10, 40, 50);
        three.push_back({r, {r}});
    }
    staging->Put(window, s.View(), origin, three);
    EXPECT_EQ(staging->Waits(), 1) << "the first half again, with no word from the server";
    std::vector<IRect> sent;
    for (const Patch& p : three) sent.push_back(p.bounds);
    // Each time a round trip has read the server's word, the next half is
    // reached without a wait: the second half, then the first again.
    for (int pass = 0; pass < 2; ++pass) {
        ExpectShows(Shown(), s, origin, sent);
        staging->Put(window, s.View(), origin, std::span(three).subspan(size_t(pass), 1));
        EXPECT_EQ(staging->Waits(), 1) << "the server said it was done: nothing to wait for";
    }
    ExpectShows(Shown(), s, origin, sent);
}

}  // namespace
