// Several monitors and dense screens, as a user meets them: the win16
// screen is the primary monitor (the others black while the saver runs),
// and at a scale above 1 every win16 pixel is a square of device pixels of
// its own colour.
#include "test_support/e2e/saver_session.h"
#include "test_support/e2e/root_pixels.h"

#include <set>

namespace e2e {
namespace {

// What a rectangle of the root shows, read from the server, 0x00RRGGBB
// each (a 24-bit TrueColor screen).
struct Shot {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<uint32_t> rgb;
    uint32_t At(int x, int y) const { return rgb[size_t(y - top) * size_t(width) + size_t(x - left)]; }
    friend bool operator==(const Shot&, const Shot&) = default;
};

Shot TakeShot(const std::string& display, int left, int top, int width, int height) {
    Shot shot{left, top, width, height, {}};
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return shot;
    XImage* image = XGetImage(d, DefaultRootWindow(d), left, top, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    for (int y = 0; image && y < height; ++y)
        for (int x = 0; x < width; ++x) shot.rgb.push_back(static_cast<uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF);
    if (image) XDestroyImage(image);
    XCloseDisplay(d);
    return shot;
}

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return right <= left; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Where `shot` differs from `before`, a shot of the same rectangle.
Box BoundsOfChange(const Shot& before, const Shot& shot) {
    Box b{shot.left + shot.width, shot.top + shot.height, shot.left, shot.top};
    for (int y = shot.top; y < shot.top + shot.height; ++y)
        for (int x = shot.left; x < shot.left + shot.width; ++x)
            if (shot.At(x, y) != before.At(x, y))
                b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1), std::max(b.bottom, y + 1)};
    return b.right > b.left ? b : Box{};
}

// Where the pixels of `colour` (or, with none given, all but black) lie.
Box BoundsOf(const Shot& shot, std::optional<uint32_t> colour = std::nullopt) {
    Box b{shot.left + shot.width, shot.top + shot.height, shot.left, shot.top};
    for (int y = shot.top; y < shot.top + shot.height; ++y)
        for (int x = shot.left; x < shot.left + shot.width; ++x) {
            uint32_t c = shot.At(x, y);
            if (colour ? c != *colour : c == 0) continue;
            b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1), std::max(b.bottom, y + 1)};
        }
    return b.right > b.left ? b : Box{};
}

constexpr uint32_t kCaption = 0x000080;

const std::set<uint32_t> kSixteen = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                     0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                     0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};

class Screens : public SaverSession {
protected:
    explicit Screens(int width, int height)
        : SaverSession(std::vector<std::string>{std::to_string(width) + "x" + std::to_string(height) + "x24"}),
          width_(width),
          height_(height) {}

    // A monitor of 1024 × 768 at `left`; a name beginning with '*' makes
    // it the primary. The first takes the server's own output.
    void AddMonitor(const std::string& name, int left, bool first) {
        x.Tool({"xrandr", "--setmonitor", name, "1024/270x768/203+" + std::to_string(left) + "+0",
                first ? "screen" : "none"});
    }
    Shot Whole() const { return TakeShot(x.Display(), 0, 0, width_, height_); }
    // Waits for a window with an active caption, drawn and still for a
    // moment: the screen as it then is.
    std::optional<Shot> Dialog(Child& program) {
        std::optional<Shot> last;
        auto until = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < until && program.Running()) {
            Shot now = Whole();
            const Box caption = BoundsOf(now, kCaption);
            if (!caption.Empty() && last && BoundsOf(*last, kCaption).Width() == caption.Width()) return now;
            last = now;
            std::this_thread::sleep_for(200ms);
        }
        return std::nullopt;
    }
    bool AllBlack(int left, int width) const {
        Shot part = TakeShot(x.Display(), left, 0, width, height_);
        return std::all_of(part.rgb.begin(), part.rgb.end(), [](uint32_t c) { return c == 0; });
    }

    int width_, height_;
};

// Two monitors side by side; `right` names the right one ("*right" the
// primary).
class SideBySide : public Screens {
protected:
    explicit SideBySide(const char* right) : Screens(2048, 768) {
        AddMonitor("left", 0, true);
        AddMonitor(right, 1024, false);
    }
};

class TwoMonitors : public SideBySide {
protected:
    TwoMonitors() : SideBySide("*right") {}
};

TEST_F(TwoMonitors, TheConfigurationDialogIsOnThePrimary) {
    const Shot before = Whole();
    Child configure = Korvane("/c");
    auto shot = Dialog(configure);
    ASSERT_TRUE(shot) << "the configuration dialog never showed; " << Stderr();
    Box dialog = BoundsOfChange(before, *shot);
    EXPECT_GE(dialog.left, 1024) << "the dialog reaches into the left monitor";
    EXPECT_LE(dialog.right, 2048);
    x.Xdotool({"key", "Escape"});
    EXPECT_TRUE(configure.ExitCode(kPatience)) << Stderr();
}

TEST_F(TwoMonitors, TheOtherIsCoveredBlackAndThePointerThereEndsTheSaver) {
    x.Xdotool({"mousemove", "1500", "400"});
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver)) << Stderr();
    ASSERT_TRUE(desktop::WaitFor([&] { return AllBlack(0, 1024); }, kPatience)) << "the left monitor shows its stipple";
    // The flashes play on the primary alone, over the whole of it.
    std::set<uint32_t> seen;
    for (int i = 0; i < 20 && saver.Running(); ++i) {
        EXPECT_TRUE(AllBlack(0, 1024)) << "a flash on the other monitor";
        Shot primary = TakeShot(x.Display(), 1024, 0, 1024, 768);
        seen.insert(primary.rgb.begin(), primary.rgb.end());
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_TRUE(seen.count(0xFFFFFF)) << "the flashes show on the primary";
    EXPECT_TRUE(saver.Running());
    x.Xdotool({"mousemove", "300", "300"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
}

// The pointer resting on the other monitor as the saver starts: a move
// there along a row, which no edge of the win16 screen would show, is a
// move like any other.
TEST_F(TwoMonitors, AMoveAlongTheOtherMonitorEndsTheSaver) {
    x.Xdotool({"mousemove", "300", "300"});
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver)) << Stderr();
    x.Xdotool({"mousemove_relative", "--", "2", "0"});
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(saver.Running()) << "a move of 2 pixels ended the saver";
    x.Xdotool({"mousemove_relative", "--", "3", "0"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << "a move of 5 pixels must end it; " << Stderr();
}

// No monitor is the primary: the win16 screen is the one the pointer is on.
class TwoMonitorsNoPrimary : public SideBySide {
protected:
    TwoMonitorsNoPrimary() : SideBySide("right") {}
};

TEST_F(TwoMonitorsNoPrimary, TheDialogIsWhereThePointerIs) {
    for (int pointerX : {1500, 200}) {
        x.Xdotool({"mousemove", std::to_string(pointerX), "700"});
        const Shot before = Whole();
        Child configure = Korvane("/c");
        auto shot = Dialog(configure);
        ASSERT_TRUE(shot) << "the configuration dialog never showed; " << Stderr();
        Box dialog = BoundsOfChange(before, *shot);
        const int monitor = pointerX / 1024 * 1024;
        EXPECT_GE(dialog.left, monitor) << "pointer at " << pointerX;
        EXPECT_LE(dialog.right, monitor + 1024) << "pointer at " << pointerX;
        x.Xdotool({"key", "Escape"});
        EXPECT_TRUE(configure.ExitCode(kPatience)) << Stderr();
    }
}

class ThreeMonitors : public Screens {
protected:
    ThreeMonitors() : Screens(3072, 768) {
        AddMonitor("left", 0, true);
        AddMonitor("middle", 1024, false);
        AddMonitor("*right", 2048, false);
    }
};

// The password prompt is centred on the primary, not across the gaps, and
// both other monitors stay black beside it.
TEST_F(ThreeMonitors, ThePromptIsCentredOnThePrimaryAndTheOthersStayBlack) {
    ProtectWithAbc();
    x.Xdotool({"mousemove", "2500", "400"});
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver)) << Stderr();
    x.Xdotool({"key", "a"});
    auto shot = Dialog(saver);
    ASSERT_TRUE(shot) << "the prompt never showed; " << Stderr();
    Box caption = BoundsOf(*shot, kCaption);
    EXPECT_GE(caption.left, 2048);
    EXPECT_NEAR((caption.left + caption.right) / 2.0, 2048 + 512, 2.0) << "centred on the right monitor";
    EXPECT_TRUE(AllBlack(0, 2048)) << "the left and middle monitors";
    x.Xdotool({"type", "--delay", "50", "abc"});
    x.Xdotool({"key", "Return"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
}

// One monitor of 1920 × 1080: at 2, the win16 screen is 960 × 540.
class Scaled : public Screens {
protected:
    Scaled() : Screens(1920, 1080) {}
};

// Every 2 × 2 block of the dialog at 192 dpi is the one pixel the dialog
// has there at 96 dpi, and both show only the 16 colours.
TEST_F(Scaled, TheConfigurationDialogAt192DpiIsTwiceItsSize) {
    const Shot before = Whole();
    auto take = [&]() -> std::optional<Shot> {
        Child configure = Korvane("/c");
        auto shot = Dialog(configure);
        x.Xdotool({"key", "Escape"});
        EXPECT_TRUE(configure.ExitCode(kPatience)) << Stderr();
        return shot;
    };
    auto single = take();
    ASSERT_TRUE(single) << "the configuration dialog never showed; " << Stderr();
    WriteFile(dir.Path() / "dpi", "Xft.dpi: 192\n");
    x.Tool({"xrdb", "-merge", (dir.Path() / "dpi").string()});
    auto twice = take();
    ASSERT_TRUE(twice) << "the configuration dialog never showed at 192 dpi; " << Stderr();

    Box one = BoundsOfChange(before, *single), two = BoundsOfChange(before, *twice);
    ASSERT_FALSE(one.Empty());
    EXPECT_EQ(two.Width(), 2 * one.Width());
    EXPECT_EQ(two.Height(), 2 * one.Height());
    EXPECT_EQ(two.left, 2 * one.left);
    EXPECT_EQ(two.top, 2 * one.top);
    long unlike = 0;
    for (int y = one.top; y < one.bottom; ++y)
        for (int x1 = one.left; x1 < one.right; ++x1)
            for (int dy : {0, 1})
                for (int dx : {0, 1}) unlike += twice->At(2 * x1 + dx, 2 * y + dy) != single->At(x1, y);
    EXPECT_EQ(unlike, 0) << "device pixels unlike their win16 pixel";
    for (const auto& [shot, box] : {std::pair{&*single, one}, std::pair{&*twice, two}})
        for (int y = box.top; y < box.bottom; ++y)
            for (int x1 = box.left; x1 < box.right; ++x1)
                ASSERT_TRUE(kSixteen.count(shot->At(x1, y)))
                    << std::hex << shot->At(x1, y) << " is none of the 16 colours";
}

// A click at 2 is mapped back: Cancel, at twice its place, ends the dialog;
// where Cancel would be were the click not mapped back is no button.
TEST_F(Scaled, AClickOnTheScaledDialogHitsItsButton) {
    const Shot before = Whole();
    Child configure = Korvane("/c", {{"WIN16_SCALE", "2"}});
    auto shot = Dialog(configure);
    ASSERT_TRUE(shot) << "the configuration dialog never showed; " << Stderr();
    Box dialog = BoundsOfChange(before, *shot);
    // Cancel's face lies about (240, 76) win16 pixels into the dialog.
    auto click = [&](int x1, int y) {
        x.Xdotool({"mousemove", std::to_string(x1), std::to_string(y)});
        x.Xdotool({"click", "1"});
    };
    click(dialog.left / 2 + 240, dialog.top / 2 + 76);
    std::this_thread::sleep_for(800ms);
    EXPECT_TRUE(configure.Running()) << "a click at the unscaled place hit Cancel";
    click(dialog.left + 2 * 240, dialog.top + 2 * 76);
    EXPECT_TRUE(configure.ExitCode(kPatience)) << "Cancel at its scaled place did not end the dialog";
}

// The saver works on the win16 screen of 960 × 540: the prompt is centred
// there, so on the device it is centred and twice as large; the flashes
// behind it are squares of 2 × 2.
TEST_F(Scaled, TheSaverSeesTheScreenInWin16Pixels) {
    ProtectWithAbc();
    auto prompt = [&](Env env) -> std::pair<Box, bool> {
        Child saver = Korvane("/s", env);
        EXPECT_TRUE(Started(saver)) << Stderr();
        bool squares = true;
        if (env.count("WIN16_SCALE")) {
            for (int i = 0; i < 10; ++i) {
                Shot part = TakeShot(x.Display(), 0, 0, 1920, 1080);
                for (int y = 0; y < 1080; y += 2)
                    for (int x1 = 0; x1 < 1920; x1 += 2)
                        squares = squares && part.At(x1, y) == part.At(x1 + 1, y) &&
                                  part.At(x1, y) == part.At(x1, y + 1) && part.At(x1, y) == part.At(x1 + 1, y + 1);
                std::this_thread::sleep_for(60ms);
            }
        }
        x.Xdotool({"key", "a"});
        auto shot = Dialog(saver);
        EXPECT_TRUE(shot) << "the prompt never showed; " << Stderr();
        x.Xdotool({"type", "--delay", "50", "abc"});
        x.Xdotool({"key", "Return"});
        EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
        return {shot ? BoundsOf(*shot, kCaption) : Box{}, squares};
    };
    auto [one, ignored] = prompt({});
    auto [two, squares] = prompt({{"WIN16_SCALE", "2"}});
    ASSERT_FALSE(one.Empty());
    EXPECT_EQ(two.Width(), 2 * one.Width());
    EXPECT_EQ(two.Height(), 2 * one.Height());
    EXPECT_NEAR((two.left + two.right) / 2.0, 960, 2.0) << "centred on the device as on the win16 screen";
    EXPECT_TRUE(squares) << "a 2 × 2 block of the animation of more than one colour";
}

// The movement rule counts win16 pixels: at 2, a move of 4 + 2 device
// pixels is 2 + 1 of the screen and leaves the saver running; 2 more end it.
TEST_F(Scaled, PointerMovesCountInWin16Pixels) {
    x.Xdotool({"mousemove", "1000", "500"});
    Child saver = Korvane("/s", {{"WIN16_SCALE", "2"}});
    ASSERT_TRUE(Started(saver)) << Stderr();
    x.Xdotool({"mousemove_relative", "--", "4", "2"});
    std::this_thread::sleep_for(1500ms);
    EXPECT_TRUE(saver.Running()) << "a move of 3 win16 pixels ended the saver";
    x.Xdotool({"mousemove_relative", "--", "0", "2"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << "4 win16 pixels from the start must end it; " << Stderr();
}

}  // namespace
}  // namespace e2e
