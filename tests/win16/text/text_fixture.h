// A platform on a small screen in the headless driver's direct mode, with
// helpers to find where text put its ink.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "win16/gdi/gdi.h"
#include "win16/headless.h"
#include "win16/platform.h"
#include "windows.h"

namespace text_test {

inline constexpr uint32_t kWhite = 0xFFFFFF;
inline constexpr uint32_t kBlack = 0x000000;

class TextTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 240;
    static constexpr int kHeight = 80;

    void SetUp() override {
        driver.StartDirect(module);
        dc = ScreenDC();
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        win16::gdi::TakeDamage();
    }

    HDC ScreenDC(win16::IRect clip = {0, 0, kWidth, kHeight}) {
        return win16::gdi::OpenDisplayDC({0, 0}, win16::Region(clip));
    }

    // The dialog font: 8 points of the sans face, as a dialog template's
    // point size becomes -MulDiv(8, 96, 72).
    static HFONT DialogFont(const char* face = "MS Sans Serif", int weight = FW_NORMAL, BYTE underline = 0) {
        return CreateFont(-11, 0, 0, 0, weight, 0, underline, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, face);
    }

    static uint32_t Screen(int x, int y) { return win16::gdi::Screen().At(x, y); }

    // The bounds of the screen pixels inside `area` that are not `background`.
    static win16::IRect InkBounds(win16::IRect area, uint32_t background = kWhite) {
        win16::IRect b;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (Screen(x, y) != background) b = b.Union({x, y, x + 1, y + 1});
        return b;
    }
    static win16::IRect InkBounds() { return InkBounds({0, 0, kWidth, kHeight}); }

    static std::vector<uint32_t> ScreenCopy() {
        auto view = win16::gdi::Screen();
        std::vector<uint32_t> pixels(size_t(view.size.width) * view.size.height);
        for (int y = 0; y < view.size.height; ++y)
            view.ReadRow(y, 0, view.size.width, pixels.data() + size_t(y) * view.size.width);
        return pixels;
    }

    static int Count(win16::IRect area, uint32_t pixel) {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x) n += Screen(x, y) == pixel;
        return n;
    }

    // Saves what was drawn as a PNG in the build folder's pictures/, for a
    // look (scripts/pictures.sh copies it into docs/images/). The framebuffer,
    // not the presented screen: drawing here is direct, and what was never
    // damaged (the white the screen starts with) is never presented.
    void SavePicture(const std::string& name) {
        const std::string folder = std::string(KORVANE_BINARY_DIR) + "/pictures";
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(win16::headless::WritePng(folder + "/" + name, driver.ScreenSize(), driver.FramebufferPixels()));
    }

    win16::headless::Driver driver{Options()};
    win16::ModuleImage module{};
    HDC dc = 0;

private:
    static win16::headless::Options Options() {
        win16::headless::Options options;
        options.screen = {kWidth, kHeight};
        options.direct = true;
        return options;
    }
};

}  // namespace text_test
