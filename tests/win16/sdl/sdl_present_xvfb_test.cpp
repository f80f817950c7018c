// Presenting on a private X server through the desktop backend, in saver
// mode, at each depth (each a way of showing a window: 24 bits through the
// staging segment, 16 and 30 through converted Xlib images of our own): the
// display shows exactly the screen after many presents, and what the server
// exposes (the window lost its contents there) is shown again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "test_support/e2e/desktop.h"
#include "win16/backend/desktop/desktop_backend.h"

// After the test framework: Xlib's macros (None, Status) would clash with it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace win16;

constexpr ISize kSize{320, 240};

struct DepthCase {
    int depth;
    int tolerance;   // how far a channel may lie from the screen's, rounded to the display's bits
};
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.depth << " bits"; }

class PresentOnX : public ::testing::TestWithParam<DepthCase> {
protected:
    desktop::Xvfb x{std::vector<std::string>{"320x240x" + std::to_string(GetParam().depth)}};
    std::vector<uint32_t> screen = std::vector<uint32_t>(size_t(kSize.width) * kSize.height, 0);
    std::unique_ptr<native::DesktopBackend> backend;
    Display* display = nullptr;   // our own look at the server

    void SetUp() override {
        setenv("DISPLAY", x.Display().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string whyNot;
        backend = native::DesktopBackend::Open("probe", whyNot);
        ASSERT_TRUE(backend) << whyNot;
        ASSERT_EQ(backend->ScreenSize(), kSize);
        display = XOpenDisplay(x.Display().c_str());
        ASSERT_TRUE(display);
    }
    void TearDown() override {
        backend.reset();
        if (display) XCloseDisplay(display);
    }

    void Fill(const IRect& r, uint32_t colour) {
        for (int y = r.top; y < r.bottom; ++y) std::fill_n(screen.begin() + y * kSize.width + r.left, r.Width(), colour);
    }
    void Present(std::span<const IRect> damage) {
        PresentInfo info;
        info.saverMode = true;
        backend->Present({kSize, screen}, damage, info);
    }
    // Lets the backend read its events for `ms`.
    void Pump(uint64_t ms) {
        uint64_t until = backend->NowMs() + ms;
        while (backend->NowMs() < until) backend->WaitForInput(until);
    }
    // What the display shows, 0x00RRGGBB, through the root's channel masks.
    std::vector<uint32_t> Shown() {
        XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, kSize.width, kSize.height, AllPlanes,
                                  ZPixmap);
        const Visual* v = DefaultVisual(display, DefaultScreen(display));
        auto channel = [](unsigned long pixel, unsigned long mask) {
            int shift = 0;
            while (mask && !(mask & 1)) {
                mask >>= 1;
                ++shift;
            }
            return mask ? uint32_t((((pixel >> shift) & mask) * 255 + mask / 2) / mask) : 0u;
        };
        std::vector<uint32_t> out;
        for (int row = 0; image && row < kSize.height; ++row)
            for (int col = 0; col < kSize.width; ++col) {
                unsigned long p = XGetPixel(image, col, row);
                out.push_back(channel(p, v->red_mask) << 16 | channel(p, v->green_mask) << 8 | channel(p, v->blue_mask));
            }
        if (image) XDestroyImage(image);
        return out;
    }
    bool Near(uint32_t a, uint32_t b) const {
        for (int shift : {0, 8, 16})
            if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > GetParam().tolerance) return false;
        return true;
    }
    // Pumps until the display shows the screen (or 5 s have passed); how many
    // pixels differ then.
    size_t WrongPixels() {
        size_t wrong = 0;
        for (uint64_t until = backend->NowMs() + 5000; backend->NowMs() < until;) {
            Pump(50);
            std::vector<uint32_t> shown = Shown();
            wrong = 0;
            for (size_t i = 0; i < screen.size(); ++i) wrong += shown.size() != screen.size() || !Near(shown[i], screen[i]);
            if (wrong == 0) break;
        }
        return wrong;
    }
};

TEST_P(PresentOnX, ShowsTheScreenExactlyAfterManyPresents) {
    // The first present: a black screen with a few things on it.
    Fill(IRect::FromSize(10, 10, 100, 50), 0xC0C0C0);
    Fill(IRect::FromSize(200, 150, 30, 30), 0xFFFF00);
    const IRect whole[] = {IRect::FromSize(0, 0, kSize.width, kSize.height)};
    Present(whole);
    ASSERT_EQ(WrongPixels(), 0u) << "the first frame";
    // Then many presents, each of a few changed rectangles, exactly damaged;
    // together they pass through the staging segment several times over.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> xs(0, kSize.width - 1), ys(0, kSize.height - 1), sizes(1, 80);
    for (int step = 1; step <= 500; ++step) {
        std::vector<IRect> damage;
        for (int n = 0; n < 3; ++n) {
            IRect r = IRect::FromSize(xs(random), ys(random), sizes(random), sizes(random)).Intersect(whole[0]);
            Fill(r, uint32_t(step) * 0x2468ACu & 0xFFFFFF);
            damage.push_back(r);
        }
        Present(damage);
        if (step % 50 == 0) backend->WaitForInput(backend->NowMs());
    }
    EXPECT_EQ(WrongPixels(), 0u);
}

// Another window mapped over the saver's and taken away again: the server
// paints the part it uncovers black, and the backend sends it again, read
// from the screen (nothing else keeps what the window showed).
TEST_P(PresentOnX, WhatTheServerExposesIsShownAgain) {
    for (int y = 0; y < kSize.height; ++y)
        for (int col = 0; col < kSize.width; ++col) screen[size_t(y) * kSize.width + col] = uint32_t(y << 16 | col << 4 | 0x80);
    const IRect whole[] = {IRect::FromSize(0, 0, kSize.width, kSize.height)};
    Present(whole);
    ASSERT_EQ(WrongPixels(), 0u) << "the first frame";
    XSetWindowAttributes a{};
    a.override_redirect = True;
    ::Window over = XCreateWindow(display, DefaultRootWindow(display), 40, 30, 200, 120, 0, CopyFromParent, InputOutput,
                                  CopyFromParent, CWOverrideRedirect, &a);
    XMapRaised(display, over);
    XSync(display, False);
    a.background_pixel = WhitePixel(display, DefaultScreen(display));
    XChangeWindowAttributes(display, over, CWBackPixel, &a);
    XClearWindow(display, over);
    XSync(display, False);
    std::vector<uint32_t> covered = Shown();
    EXPECT_EQ(covered[size_t(80) * kSize.width + 100], 0xFFFFFFu) << "the other window lies on top";
    XDestroyWindow(display, over);
    XSync(display, False);
    EXPECT_EQ(WrongPixels(), 0u);
}

// Within a channel: 16 bits keep 5 or 6 of each channel's 8 (rounded to the
// nearest), 30 bits all of them.
INSTANTIATE_TEST_SUITE_P(Depths, PresentOnX, ::testing::Values(DepthCase{24, 0}, DepthCase{16, 8}, DepthCase{30, 0}),
                         [](const auto& test) { return std::to_string(test.param.depth) + "Bits"; });

}  // namespace
