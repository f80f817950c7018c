// A saver's screen that the display draws itself: a drawing on the client
// over what the display drew reads it back first, so every drawing shows,
// and reads, what it would have on a screen drawn on the client alone.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "win16/gdi/gdi.h"
#include "win16/headless.h"
#include "win16/platform.h"
#include "windows.h"

namespace {

constexpr int kWidth = 64, kHeight = 48;

// What a scene showed once presented, and what it read on the way.
struct Outcome {
    std::vector<uint32_t> shown;
    std::vector<COLORREF> read;
    int64_t serverPixels = 0;
    int forgotten = 0;
    std::vector<uint32_t> client;   // the client's own screen at the end
};

struct Scene {
    const char* name;
    bool displayDraws;
    // Draws on `screen` (a saver window's context), with `frame` a 16 × 16
    // bitmap selected into `mem`; appends what it reads.
    std::function<void(HDC screen, HDC mem, HBITMAP frame, std::vector<COLORREF>& read)> draw;
};

// `takeBackAll`: a drawing on the client over the whole screen ends the
// scene (a pixel read, which takes back all the context's clip).
Outcome Play(const Scene& scene, bool serverDrawing, bool serverReads = true, bool takeBackAll = false) {
    win16::headless::Options options;
    options.screen = {kWidth, kHeight};
    options.direct = true;
    options.serverDrawing = serverDrawing;
    options.serverReads = serverReads;
    win16::headless::Driver driver(options);
    win16::ModuleImage module{};
    driver.StartDirect(module);
    win16::headless::HeadlessBackend& backend = driver.Backend();
    // A present that shows a saver's screen: the display draws from then on.
    const win16::PresentInfo saver{true, false, {}};
    backend.Present(win16::gdi::Screen(), win16::gdi::TakeDamage(), saver);

    std::vector<uint32_t> bits(16 * 16);
    // 64 colours, in words with their high byte set too, which no display
    // shows.
    for (int i = 0; i < 256; ++i) bits[size_t(i)] = uint32_t((i / 4 * 64) << 16 | (255 - i / 4) << 8 | 0x40);
    HBITMAP frame = CreateBitmap(16, 16, 1, 32, bits.data());
    HDC mem = CreateCompatibleDC(0);
    HGDIOBJ old = SelectObject(mem, frame);
    HDC screen = win16::gdi::OpenDisplayDC({0, 0}, win16::Region(win16::IRect{0, 0, kWidth, kHeight}), true);
    Outcome out;
    scene.draw(screen, mem, frame, out.read);
    if (takeBackAll) GetPixel(screen, 0, 0);
    win16::gdi::CloseDisplayDC(screen);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(frame);
    backend.Present(win16::gdi::Screen(), win16::gdi::TakeDamage(), saver);
    out.shown = driver.ScreenPixels();
    out.client = driver.FramebufferPixels();
    out.serverPixels = backend.ServerPixels();
    out.forgotten = backend.ForgottenBitmaps();
    return out;
}

const Scene kScenes[] = {
    {"pixels read and set over a copy", true,
     [](HDC screen, HDC mem, HBITMAP, std::vector<COLORREF>& read) {
         BitBlt(screen, 10, 10, 16, 16, mem, 0, 0, SRCCOPY);
         read.push_back(GetPixel(screen, 12, 13));
         read.push_back(GetPixel(screen, 25, 25));
         SetPixel(screen, 14, 14, RGB(255, 0, 0));
         read.push_back(GetPixel(screen, 14, 14));
     }},
    {"an inversion half over a copy", true,
     [](HDC screen, HDC mem, HBITMAP, std::vector<COLORREF>&) {
         BitBlt(screen, 4, 4, 16, 16, mem, 0, 0, SRCCOPY);
         RECT r{12, 0, 40, 12};
         InvertRect(screen, &r);
     }},
    {"a copy of the screen onto the screen", true,
     [](HDC screen, HDC mem, HBITMAP, std::vector<COLORREF>&) {
         BitBlt(screen, 0, 0, 16, 16, mem, 0, 0, SRCCOPY);
         BitBlt(screen, 30, 20, 20, 20, screen, 4, 4, SRCCOPY);
     }},
    {"the screen read into a bitmap and blitted back", true,
     [](HDC screen, HDC mem, HBITMAP, std::vector<COLORREF>& read) {
         BitBlt(screen, 20, 8, 16, 16, mem, 0, 0, SRCCOPY);
         HDC back = CreateCompatibleDC(0);
         HBITMAP held = CreateCompatibleBitmap(screen, 10, 10);
         HGDIOBJ old = SelectObject(back, held);
         BitBlt(back, 0, 0, 10, 10, screen, 24, 12, SRCCOPY);
         read.push_back(GetPixel(back, 3, 4));
         BitBlt(screen, 40, 30, 10, 10, back, 0, 0, SRCCOPY);
         SelectObject(back, old);
         DeleteObject(held);
         DeleteDC(back);
     }},
    {"fills of colour and black, a line and a destination raster operation", true,
     [](HDC screen, HDC mem, HBITMAP, std::vector<COLORREF>&) {
         HBRUSH red = CreateSolidBrush(RGB(200, 30, 30));
         RECT all{0, 0, kWidth, kHeight}, left{0, 0, 30, kHeight}, box{8, 8, 56, 40};
         FillRect(screen, &all, red);
         FillRect(screen, &left, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
         BitBlt(screen, 20, 20, 16, 16, mem, 0, 0, SRCCOPY);
         MoveTo(screen, 0, 0);
         LineTo(screen, 63, 47);
         PatBlt(screen, 16, 16, 24, 12, DSTINVERT);
         DrawFocusRect(screen, &box);
         PatBlt(screen, 0, 40, kWidth, 8, WHITENESS);
         DeleteObject(red);
     }},
    {"a frame drawn into after it was copied", true,
     [](HDC screen, HDC mem, HBITMAP, std::vector<COLORREF>&) {
         BitBlt(screen, 2, 2, 16, 16, mem, 0, 0, SRCCOPY);
         SetPixel(mem, 5, 5, RGB(0, 0, 255));
         PatBlt(mem, 0, 8, 16, 2, BLACKNESS);
         BitBlt(screen, 30, 2, 16, 16, mem, 0, 0, SRCCOPY);
     }},
    // More colours than the screen's palette holds: the screen shows some
    // as the nearest held, so the client draws it.
    {"a bitmap of more colours than the screen has", false,
     [](HDC screen, HDC, HBITMAP, std::vector<COLORREF>& read) {
         std::vector<uint32_t> many(32 * 16);
         for (size_t i = 0; i < many.size(); ++i) many[i] = uint32_t(i * 0x7F3);
         HBITMAP rich = CreateBitmap(32, 16, 1, 32, many.data());
         HDC from = CreateCompatibleDC(0);
         HGDIOBJ old = SelectObject(from, rich);
         BitBlt(screen, 3, 3, 32, 16, from, 0, 0, SRCCOPY);
         read.push_back(GetPixel(screen, 30, 17));
         SelectObject(from, old);
         DeleteDC(from);
         DeleteObject(rich);
     }},
};

TEST(ServerSide, EveryDrawingShowsAndReadsWhatTheClientAloneWouldHave) {
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        Outcome client = Play(scene, false);
        Outcome server = Play(scene, true);
        EXPECT_EQ(server.read, client.read);
        ASSERT_EQ(server.shown.size(), client.shown.size());
        int differ = 0;
        for (size_t p = 0; p < client.shown.size(); ++p) differ += server.shown[p] != client.shown[p];
        EXPECT_EQ(differ, 0) << "pixels differ";
        if (!scene.displayDraws) {
            EXPECT_EQ(server.serverPixels, 0);
            continue;
        }
        EXPECT_GT(server.serverPixels, 0) << "the display drew";
        EXPECT_GE(server.forgotten, 1) << "the frame, deleted, is forgotten";
    }
}

}  // namespace

// A display that cannot say what it shows (no X server can, for a window
// another client's may cover) is made to show what the client's screen
// holds wherever the client takes a part back: nothing the display drew
// stays behind unknown to the client.
TEST(ServerSide, WhereTheDisplayCannotReadBackItShowsWhatTheScreenHolds) {
    for (const Scene& scene : kScenes) {
        SCOPED_TRACE(scene.name);
        Outcome server = Play(scene, true, false, true);
        ASSERT_EQ(server.shown.size(), server.client.size());
        int differ = 0;
        for (size_t p = 0; p < server.shown.size(); ++p) differ += server.shown[p] != server.client[p];
        EXPECT_EQ(differ, 0) << "pixels the display shows that the screen does not hold";
    }
}
