// The saver as another saver's hack: its screen drawn into a window of the
// test's own (as a saver daemon hands its hacks a window), at that window's
// size and following it, with nothing grabbed, no input heard and no
// password asked; a signal ends it with 0 even with protection on. Windows
// that cannot be drawn in, and ids that are not ids, end it at once.
#include <cstring>

#include "test_support/e2e/saver_session.h"
// After the test framework: Xlib's macros (None, Status) would clash with it.
#include "test_support/e2e/root_pixels.h"

namespace e2e {
namespace {

// A window of the test's own, on its own connection.
class OwnWindow {
public:
    OwnWindow(const std::string& display, int width, int height, bool inputOnly = false) {
        d_ = XOpenDisplay(display.c_str());
        if (!d_) throw std::runtime_error("no display " + display);
        XSetWindowAttributes a{};
        a.background_pixel = 0x7A30E0;
        a.override_redirect = True;
        w_ = XCreateWindow(d_, DefaultRootWindow(d_), 40, 30, static_cast<unsigned>(width),
                           static_cast<unsigned>(height), 0, inputOnly ? 0 : CopyFromParent,
                           inputOnly ? InputOnly : InputOutput, CopyFromParent,
                           (inputOnly ? 0 : CWBackPixel) | CWOverrideRedirect, &a);
        XMapRaised(d_, w_);
        XSync(d_, False);
    }
    ~OwnWindow() {
        if (w_) XDestroyWindow(d_, w_);
        XCloseDisplay(d_);
    }
    std::string Id() const { return std::to_string(w_); }
    std::string HexId() const {
        char text[32];
        std::snprintf(text, sizeof text, "0x%lx", w_);
        return text;
    }
    void Resize(int width, int height) {
        XResizeWindow(d_, w_, static_cast<unsigned>(width), static_cast<unsigned>(height));
        XSync(d_, False);
    }
    void Destroy() {
        XDestroyWindow(d_, w_);
        XSync(d_, False);
        w_ = 0;
    }
    // The white pixels (the strikes) inside [x0, x1) × [y0, y1) of the
    // window, and those of any colour but black and the window's own.
    struct Seen {
        long white = 0, black = 0, background = 0, other = 0;
    };
    Seen Look(int x0, int y0, int x1, int y1) {
        Seen seen;
        XImage* image = XGetImage(d_, w_, x0, y0, static_cast<unsigned>(x1 - x0), static_cast<unsigned>(y1 - y0),
                                  AllPlanes, ZPixmap);
        if (!image) return seen;
        for (int y = 0; y < y1 - y0; ++y)
            for (int x = 0; x < x1 - x0; ++x) {
                const unsigned long p = XGetPixel(image, x, y) & 0xFFFFFF;
                (p == 0xFFFFFF ? seen.white : p == 0 ? seen.black : p == 0x7A30E0 ? seen.background : seen.other)++;
            }
        XDestroyImage(image);
        return seen;
    }
    // The keyboard and the pointer can be had: no one holds them.
    bool CanGrab() {
        const Window root = DefaultRootWindow(d_);
        bool keyboard = XGrabKeyboard(d_, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
        bool pointer = XGrabPointer(d_, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, 0, 0,
                                    CurrentTime) == GrabSuccess;
        XUngrabKeyboard(d_, CurrentTime);
        XUngrabPointer(d_, CurrentTime);
        XSync(d_, False);
        return keyboard && pointer;
    }
    unsigned long Pixmap() { return XCreatePixmap(d_, w_, 8, 8, static_cast<unsigned>(DefaultDepth(d_, 0))); }

private:
    Display* d_ = nullptr;
    Window w_ = 0;
};

class Hack : public SaverSession {
protected:
    Child Start(const std::vector<std::string>& args, Env extra = {}) {
        std::vector<std::string> argv{kKorvane};
        argv.insert(argv.end(), args.begin(), args.end());
        return Child::Start(argv, Environment(std::move(extra)), {}, (dir.Path() / "korvane.out").string(),
                            (dir.Path() / "korvane.err").string());
    }
    // The window shows the animation: a strike (white) on black.
    bool Animates(OwnWindow& w, Child& hack, int x0, int y0, int x1, int y1) {
        return WaitFor(
            [&] {
                auto seen = w.Look(x0, y0, x1, y1);
                return !hack.Running() || (seen.white > 50 && seen.black > seen.white);
            },
            kPatience, 50ms) &&
               hack.Running();
    }
};

struct Launch {
    const char* name;
    std::vector<std::string> args;   // "ID" stands for the window's id
    bool idInEnvironment;
};
void PrintTo(const Launch& l, std::ostream* os) { *os << l.name; }

class HackLaunch : public Hack, public ::testing::WithParamInterface<Launch> {};

TEST_P(HackLaunch, DrawsIntoTheWindowTakesNothingAndASignalEndsItWithZero) {
    ProtectWithAbc();
    OwnWindow w(x.Display(), 400, 300);
    std::vector<std::string> args = GetParam().args;
    for (auto& a : args)
        if (a == "ID") a = w.HexId();
    Env env;
    if (GetParam().idInEnvironment) env["XSCREENSAVER_WINDOW"] = w.Id();
    Child hack = Start(args, env);
    ASSERT_TRUE(Animates(w, hack, 0, 0, 400, 300)) << Stderr();
    // Nothing of the screen beyond the window is the saver's.
    EXPECT_GT(Share(x.ColourCounts(dir.Path(), "1920x500+0+580"), kWhite), 0.2) << "the desktop still shows";
    EXPECT_TRUE(w.CanGrab()) << "the hack holds the keyboard or the pointer";
    // Keys and clicks over it reach other programs; it neither ends nor asks.
    x.Xdotool({"mousemove", "200", "200"});
    x.Xdotool({"click", "1"});
    x.Xdotool({"key", "x", "Return"});
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(hack.Running());
    EXPECT_EQ(ScreenColours(x.Display(), 0, 40, 30, 400, 300)[kActiveCaption], 0) << "a prompt came up";
    hack.Signal(SIGTERM);
    EXPECT_EQ(hack.ExitCode(kPatience), 0) << Stderr();
    EXPECT_EQ(Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Forms, HackLaunch,
    ::testing::Values(Launch{"WindowIdOption", {"-window-id", "ID"}, false},
                      Launch{"RootOptionWithTheDaemonsWindow", {"-root"}, true},
                      Launch{"SaverLineWithTheDaemonsWindow", {"/s"}, true},
                      Launch{"NoSoundAndTheSaverLine", {"-no-sound", "-window-id", "ID", "/s"}, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(Hack, FollowsTheWindowsSizeAndEndsWithIt) {
    OwnWindow w(x.Display(), 320, 200);
    Child hack = Start({"-window-id", w.Id()});
    ASSERT_TRUE(Animates(w, hack, 0, 0, 320, 200)) << Stderr();
    // Grown, the screen is scaled to it: strikes come beyond the old size.
    w.Resize(800, 600);
    EXPECT_TRUE(Animates(w, hack, 320, 200, 800, 600)) << Stderr();
    // All of it, once the whole picture has reached the server.
    EXPECT_TRUE(WaitFor([&] { return w.Look(0, 0, 800, 600).background == 0; }, kPatience))
        << "the window's own background still shows";
    w.Resize(160, 100);
    EXPECT_TRUE(Animates(w, hack, 0, 0, 160, 100)) << Stderr();
    w.Destroy();
    EXPECT_EQ(hack.ExitCode(kPatience), 0) << Stderr();
}

TEST_F(Hack, TheSoundIsTheSettingsUnlessSilenced) {
    OwnWindow w(x.Display(), 200, 150);
    for (bool silent : {false, true}) {
        const auto capture = dir.Path() / (silent ? "silent.raw" : "heard.raw");
        std::vector<std::string> args{"-window-id", w.Id()};
        if (silent) args.insert(args.begin(), "-no-sound");
        Child hack = Start(args, {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", capture.string()}});
        ASSERT_TRUE(Animates(w, hack, 0, 0, 200, 150)) << Stderr();
        std::this_thread::sleep_for(1000ms);
        hack.Signal(SIGTERM);
        EXPECT_EQ(hack.ExitCode(kPatience), 0) << Stderr();
        std::string heard = ReadFile(capture);
        const bool sound = std::any_of(heard.begin(), heard.end(), [](char c) { return c != 0; });
        EXPECT_EQ(sound, !silent) << (silent ? "-no-sound still sounded" : "the settings' sound was not heard");
    }
}

struct RefusedLine {
    const char* name;
    std::vector<std::string> args;   // "PIXMAP", "INPUTONLY" stand for ids the test makes
    const char* environment;         // XSCREENSAVER_WINDOW, or null
    const char* said;                // what the one line holds
};
void PrintTo(const RefusedLine& b, std::ostream* os) { *os << b.name; }

class HackRefused : public Hack, public ::testing::WithParamInterface<RefusedLine> {};

TEST_P(HackRefused, OneLineStatusTwoAndNoWindowOfItsOwn) {
    OwnWindow w(x.Display(), 100, 100);
    OwnWindow inputOnly(x.Display(), 100, 100, true);
    const RefusedLine& bad = GetParam();
    std::vector<std::string> args = bad.args;
    for (auto& a : args) {
        if (a == "PIXMAP") a = std::to_string(w.Pixmap());
        if (a == "INPUTONLY") a = inputOnly.Id();
    }
    Env env;
    if (bad.environment) env["XSCREENSAVER_WINDOW"] = bad.environment;
    Child hack = Start(args, env);
    EXPECT_EQ(hack.ExitCode(kPatience), kNoDisplayStatus);
    std::string said = Stderr();
    EXPECT_NE(said.find(bad.said), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_GT(Share(x.ColourCounts(dir.Path()), kWhite), 0.2) << "the screen was covered";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HackRefused,
    ::testing::Values(RefusedLine{"NoSuchWindow", {"-window-id", "0x1ffffff0"}, nullptr, "does not exist"},
                      RefusedLine{"APixmap", {"-window-id", "PIXMAP"}, nullptr, "does not exist"},
                      RefusedLine{"InputOnly", {"-window-id", "INPUTONLY"}, nullptr, "input-only"},
                      RefusedLine{"NotANumber", {"-window-id", "12abc"}, nullptr, "is not a window id"},
                      RefusedLine{"NoId", {"-window-id"}, nullptr, "needs a window id"},
                      RefusedLine{"EnvironmentNotANumber", {"/s"}, "window", "XSCREENSAVER_WINDOW"},
                      RefusedLine{"EnvironmentWithRoot", {"-root"}, "", "XSCREENSAVER_WINDOW"},
                      RefusedLine{"NotTheSaversLine", {"-root", "/c"}, nullptr, "take no command line but /s"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace e2e
