// The saver's grabs on a private X server: taken in one round trip, with or
// without another request waiting alongside, and told as held only when
// both are ours.
#include <gtest/gtest.h>

#include "test_support/e2e/desktop.h"
#include "win16/backend/x11/x11_grab.h"

// After the test framework: Xlib's macros (None, Status) would clash with it.
#include <X11/Xlib.h>

namespace {

using namespace win16::native;

// A mapped window on its own connection: the saver's, or another program's.
struct Client {
    Display* display = nullptr;
    ::Window window = 0;
    explicit Client(const std::string& name) : display(XOpenDisplay(name.c_str())) {
        if (!display) return;
        XSetWindowAttributes a{};
        a.override_redirect = True;
        a.event_mask = StructureNotifyMask;
        window = XCreateWindow(display, DefaultRootWindow(display), 0, 0, 50, 50, 0, CopyFromParent, InputOutput,
                               CopyFromParent, CWOverrideRedirect | CWEventMask, &a);
        XMapWindow(display, window);
        XEvent e;
        do {
            XWindowEvent(display, window, StructureNotifyMask, &e);
        } while (e.type != MapNotify);
    }
    ~Client() {
        if (display) XCloseDisplay(display);
    }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;
};

TEST(GrabOnX, HeldOnlyWhenBothAreOursWithOrWithoutARequestAlongside) {
    struct Case {
        const char* what;
        bool otherHoldsKeyboard, otherHoldsPointer, alongside;
        bool held;
    };
    const Case cases[] = {
        {"free", false, false, false, true},
        {"free, beside another request", false, false, true, true},
        {"keyboard held elsewhere", true, false, false, false},
        {"keyboard held elsewhere, beside another request", true, false, true, false},
        {"pointer held elsewhere", false, true, false, false},
        {"pointer held elsewhere, beside another request", false, true, true, false},
    };
    desktop::Xvfb x{320, 240};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Client other(x.Display()), saver(x.Display());
        ASSERT_TRUE(other.display && saver.display);
        if (c.otherHoldsKeyboard) {
            ASSERT_EQ(XGrabKeyboard(other.display, other.window, False, GrabModeAsync, GrabModeAsync, CurrentTime), GrabSuccess);
        }
        if (c.otherHoldsPointer) {
            ASSERT_EQ(XGrabPointer(other.display, other.window, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, 0, 0,
                                   CurrentTime),
                      GrabSuccess);
        }
        XSync(other.display, False);

        InputGrab grab(saver.display, "test");
        grab.Hold(saver.window, 0);   // the first try, on its own
        EXPECT_EQ(grab.Held(), c.held);
        int ran = 0;
        // A round trip of its own, as the monitors' is: the grabs' answers
        // come with it.
        InputGrab::Meanwhile meanwhile = [&] {
            ++ran;
            XSync(saver.display, False);
        };
        EXPECT_EQ(grab.Keep(2000, true, c.alongside ? meanwhile : InputGrab::Meanwhile{}), c.held);
        EXPECT_EQ(ran, c.alongside ? 1 : 0);
        if (c.held) {
            // Really ours: another program's grabs find both taken.
            Client third(x.Display());
            EXPECT_EQ(XGrabKeyboard(third.display, third.window, False, GrabModeAsync, GrabModeAsync, CurrentTime),
                      AlreadyGrabbed);
            EXPECT_EQ(XGrabPointer(third.display, third.window, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, 0,
                                   0, CurrentTime),
                      AlreadyGrabbed);
        }
        grab.Release();
    }
}

// A request alongside runs once even when the grabs are not due, or not
// held at all, so that the monitors are asked whatever the grabs do.
TEST(GrabOnX, TheRequestAlongsideRunsOnceWhateverTheGrabsDo) {
    desktop::Xvfb x{320, 240};
    Client saver(x.Display());
    ASSERT_TRUE(saver.display);
    int ran = 0;
    const InputGrab::Meanwhile meanwhile = [&] { ++ran; };
    InputGrab grab(saver.display, "test");
    EXPECT_FALSE(grab.Keep(0, true, meanwhile)) << "nothing held yet";
    EXPECT_EQ(ran, 1);
    grab.Hold(saver.window, 0);
    ASSERT_TRUE(grab.Held());
    EXPECT_TRUE(grab.Keep(10, false, meanwhile)) << "not due: held as it was";
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(grab.Keep(InputGrab::kCheckMs + 10, false, meanwhile)) << "due: tried, and held";
    EXPECT_EQ(ran, 3);
}

}  // namespace
