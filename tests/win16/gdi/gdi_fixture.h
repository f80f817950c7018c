// A platform brought up on a small screen in the headless driver's direct
// mode, so GDI can be driven call by call.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "rect_printer.h"
#include "win16/changed_bands.h"
#include "win16/gdi/gdi.h"
#include "win16/headless.h"
#include "win16/platform.h"
#include "windows.h"

namespace gdi_test {

class GdiTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        driver.StartDirect(module);
        win16::gdi::TakeDamage();
    }

    // A display context over the whole screen.
    HDC ScreenDC(win16::IPoint origin = {0, 0}) {
        return win16::gdi::OpenDisplayDC(origin, win16::Region(win16::IRect{0, 0, kWidth, kHeight}));
    }

    static uint32_t Screen(int x, int y) { return win16::gdi::Screen().At(x, y); }

    // Every screen pixel inside `r` equals `pixel` (0x00RRGGBB).
    static ::testing::AssertionResult AreaIs(win16::IRect r, uint32_t pixel) {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (Screen(x, y) != pixel)
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << std::hex
                                                         << Screen(x, y) << ", not " << pixel;
        return ::testing::AssertionSuccess();
    }

public:
    // The screen's pixels, of a screen `width` × `height` (public for
    // fixtures of other sizes).
    static std::vector<uint32_t> ScreenCopy(int width = kWidth, int height = kHeight) {
        std::vector<uint32_t> pixels(size_t(width) * height);
        for (int y = 0; y < height; ++y) win16::gdi::Screen().ReadRow(y, 0, width, pixels.data() + size_t(y) * width);
        return pixels;
    }

    // How many screen pixels equal `pixel`.
    static int CountScreen(uint32_t pixel) {
        int n = 0;
        for (uint32_t p : ScreenCopy()) n += p == pixel;
        return n;
    }

    // `damage` is exactly what changed since the screen was `before`: its
    // rectangles do not overlap and cover every changed pixel, and each row
    // of each begins and ends on a changed pixel with no unchanged stretch
    // of kJoinGap or more inside.
    static ::testing::AssertionResult DamageIsExact(const std::vector<uint32_t>& before,
                                                    const std::vector<win16::IRect>& damage, int width = kWidth,
                                                    int height = kHeight) {
        const std::vector<uint32_t> now = ScreenCopy(width, height);
        auto changed = [&](int x, int y) { return now[size_t(y) * width + x] != before[size_t(y) * width + x]; };
        std::vector<int> covered(now.size(), 0);
        for (const win16::IRect& r : damage) {
            for (int y = r.top; y < r.bottom; ++y) {
                if (!changed(r.left, y) || !changed(r.right - 1, y))
                    return ::testing::AssertionFailure() << "a row of {" << r.left << ", " << r.top << ", " << r.right
                                                         << ", " << r.bottom << "} ends on an unchanged pixel";
                int unchanged = 0;
                for (int x = r.left; x < r.right; ++x) {
                    unchanged = changed(x, y) ? 0 : unchanged + 1;
                    if (unchanged >= win16::core::kJoinGap)
                        return ::testing::AssertionFailure() << "unchanged pixels damaged before (" << x << ", " << y << ")";
                    if (covered[size_t(y) * width + x]++)
                        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is damaged twice";
                }
            }
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (changed(x, y) && !covered[size_t(y) * width + x])
                    return ::testing::AssertionFailure() << "(" << x << ", " << y << ") changed, not damaged";
        return ::testing::AssertionSuccess();
    }

protected:

    static win16::headless::Options SmallScreen() {
        win16::headless::Options options;
        options.screen = {kWidth, kHeight};
        options.direct = true;
        return options;
    }

    win16::headless::Driver driver{SmallScreen()};
    win16::ModuleImage module{};
};

}  // namespace gdi_test
