// A platform brought up on a small screen with a backend of the test's own,
// so GDI can be driven call by call.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win16/backend.h"
#include "win16/gdi/gdi.h"
#include "win16/platform.h"
#include "windows.h"

namespace gdi_test {

class ScreenOnlyBackend : public win16::Backend {
public:
    explicit ScreenOnlyBackend(win16::ISize size) : size_(size) {}
    win16::ISize ScreenSize() override { return size_; }
    void Present(const win16::ScreenView&, std::span<const win16::IRect>, const win16::PresentInfo&) override {}
    void WaitForInput(std::optional<uint64_t>) override {}
    uint64_t NowMs() override { return 0; }
    int64_t CalendarSeconds() override { return 0; }
    win16::IPoint CursorPos() override { return {}; }
    void SetCursorPos(win16::IPoint) override {}
    void AttachAudio(win16::AudioSource*) override {}
    bool ShouldFail(std::string_view operation, std::string_view) override {
        for (const auto& f : failing)
            if (f == operation) return true;
        return false;
    }
    std::vector<std::string> failing;

private:
    win16::ISize size_;
};

class GdiTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override {
        win16::Initialise(backend, module);
        win16::gdi::TakeDamage();
    }
    void TearDown() override { win16::Shutdown(); }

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

    static std::vector<uint32_t> ScreenCopy() {
        auto pixels = win16::gdi::Screen().pixels;
        return {pixels.begin(), pixels.end()};
    }

    // How many screen pixels equal `pixel`.
    static int CountScreen(uint32_t pixel) {
        int n = 0;
        for (uint32_t p : win16::gdi::Screen().pixels) n += p == pixel;
        return n;
    }

    ScreenOnlyBackend backend{{kWidth, kHeight}};
    win16::ModuleImage module{};
};

}  // namespace gdi_test
