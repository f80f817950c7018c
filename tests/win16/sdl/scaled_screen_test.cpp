/*
 * Checks that ScaledScreen enlarges a screen by a whole factor, for indexed and direct-colour
 * screens alike. Scale takes the screen and the damage in screen coordinates, returns a view of
 * the enlarged pixels and reports the damage in device coordinates. The scaler keeps its pixels
 * between calls, so the tests alter a screen, call the same scaler again and compare the views.
 * The last test goes through PresentTo instead, with a native system that records the rectangles
 * it is asked to make.
 */
#include "win16/backend/native/scaled_screen.h"

#include <gtest/gtest.h>

#include <array>

using namespace win16;
using namespace win16::native;

namespace {

// A small indexed screen with a few of the 16 colours.
struct Indexed {
    static constexpr ISize kSize{7, 5};
    std::array<uint32_t, 16> palette{};
    std::vector<uint8_t> indices = std::vector<uint8_t>(size_t(kSize.width) * kSize.height, 0);

    Indexed() {
        for (uint32_t i = 0; i < 16; ++i) palette[i] = i * 0x0F0F0F;
        // Five and sixteen share no factor, so sixteen pixels in a row get different indices. The
        // pixel below differs by 7 * 5 = 35, which is 3 modulo 16, so a copy shifted by one pixel
        // either way fails the comparison.
        for (size_t i = 0; i < indices.size(); ++i) indices[i] = static_cast<uint8_t>((i * 5) % 16);
    }
    ScreenView View() const { return ScreenView{kSize, {}, indices, palette}; }
    uint8_t& At(int x, int y) { return indices[size_t(y) * kSize.width + x]; }
};

// Every device pixel is its win16 pixel's colour, repeated over the square.
void ExpectRepeated(const ScreenView& win16, const ScreenView& device, int factor) {
    ASSERT_EQ(device.size, (ISize{win16.size.width * factor, win16.size.height * factor}));
    for (int y = 0; y < device.size.height; ++y)
        for (int x = 0; x < device.size.width; ++x)
            ASSERT_EQ(device.At(x, y), win16.At(x / factor, y / factor)) << x << "," << y << " at " << factor;
}

TEST(ScaledScreen, RepeatsEveryPixelAndKeepsThePalette) {
    Indexed screen;
    for (int factor : {2, 3, 4}) {
        ScaledScreen scaled(factor);
        std::vector<IRect> damage;
        const IRect some[] = {{1, 1, 3, 2}};
        // The damage covers two pixels, yet the whole result must be right, because a new scaler
        // has no earlier pixels to keep.
        ScreenView device = scaled.Scale(screen.View(), some, damage);
        ExpectRepeated(screen.View(), device, factor);
        EXPECT_EQ(device.palette.data(), screen.palette.data()) << "the same 16 colours, by index";
        EXPECT_EQ(damage, (std::vector<IRect>{Scaled(some[0], factor)}));
    }
}

// Only what the damage names is scaled again: a change the damage does not
// name stays unseen, and damage reaching past the screen is clipped to it.
TEST(ScaledScreen, ScalesAgainOnlyTheDamage) {
    Indexed screen;
    ScaledScreen scaled(2);
    std::vector<IRect> damage;
    scaled.Scale(screen.View(), {}, damage);
    EXPECT_TRUE(damage.empty()) << "the first scaling names no damage of its own";
    screen.At(1, 1) = 15;
    screen.At(6, 4) = 14;
    // Right and bottom are exclusive: clipped to the 7 by 5 screen this is {5, 3, 7, 5}, doubled
    // {10, 6, 14, 10}. It takes in (6, 4) but not (1, 1).
    const IRect named[] = {{5, 3, 9, 9}};
    ScreenView device = scaled.Scale(screen.View(), named, damage);
    EXPECT_EQ(damage, (std::vector<IRect>{{10, 6, 14, 10}}));
    // Pixel (6, 4) fills device columns 12 to 13 and rows 8 to 9; these two are its opposite
    // corners.
    EXPECT_EQ(device.At(12, 8), screen.palette[14]);
    EXPECT_EQ(device.At(13, 9), screen.palette[14]);
    EXPECT_NE(device.At(2, 2), screen.palette[15]) << "the undamaged change is not shown";
    const IRect it[] = {{1, 1, 2, 2}};
    device = scaled.Scale(screen.View(), it, damage);
    ExpectRepeated(screen.View(), device, 2);
}

// A screen of another size, or given as pixels rather than indices, is
// scaled whole again.
TEST(ScaledScreen, ANewScreenIsScaledWhole) {
    Indexed indexed;
    ScaledScreen scaled(2);
    std::vector<IRect> damage;
    scaled.Scale(indexed.View(), {}, damage);
    std::vector<uint32_t> pixels(12);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x800000u * (i % 2) + static_cast<uint32_t>(i);
    const ScreenView direct{{4, 3}, pixels};
    ScreenView device = scaled.Scale(direct, {}, damage);
    EXPECT_TRUE(device.palette.empty());
    ExpectRepeated(direct, device, 2);
    // Going back to indices also passes no damage, so pixels left from the direct screen would
    // fail the comparison.
    device = scaled.Scale(indexed.View(), {}, damage);
    ExpectRepeated(indexed.View(), device, 2);
}

// The top-level windows reach native windows in device pixels: a dialog
// at 2 is twice as large, at twice its place.
TEST(ScaledScreen, PresentsWindowsAtTheirDevicePlace) {
    struct Recorder final : NativeSystem {
        std::vector<IRect> made;
        Handle Make(const IRect& view, NativeRole, const NativeLabel&) override {
            made.push_back(view);
            // Handles count up from 1, so none is zero.
            return static_cast<Handle>(made.size());
        }
        void Move(Handle, const IRect&) override {}
        void Destroy(Handle) override {}
        void Show(Handle, const ScreenView&, std::span<const IRect>, NativeFill) override {}
        void Raise(std::span<const Handle>) override {}
        void Focus(Handle) override {}
        bool HasFocus() override { return true; }
        void HideCursor(bool) override {}
        void Hold(std::span<const Handle>, uint64_t) override {}
        void LetGo() override {}
    } system;
    std::vector<uint8_t> indices(size_t(640) * 480, 0);
    std::array<uint32_t, 16> palette{};
    const ScreenView screen{{640, 480}, {}, indices, palette};
    const TopLevelWindow dialog{
        .hwnd = 5, .rect = IRect::FromSize(52, 53, 308, 188), .active = true, .caption = "Dialog", .owner = 0};
    ScaledScreen scaled(2);
    {
        NativeWindows windows(system, {IRect::FromSize(0, 0, 1280, 960)});
        scaled.PresentTo(windows, screen, {}, PresentInfo{.windows = std::span(&dialog, 1)}, 0);
    }
    EXPECT_EQ(system.made, (std::vector<IRect>{IRect::FromSize(104, 106, 616, 376)}));
}

}  // namespace
