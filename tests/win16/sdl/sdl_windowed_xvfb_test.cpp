// Windowed mode on a real X server: each visible top-level win16 window is a
// native window of its own at its place, titled with its caption, stacked and focused as
// win16 activates them; in saver mode a window the saver window owns is
// drawn above it and gets the held input.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>

#include "test_support/e2e/desktop.h"
#include "win16/backend/desktop/desktop_backend.h"
#include "win16/platform.h"
#include "windows.h"
// After the test framework: Xlib's macros (None, Status) would clash with it.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

// Drives win16 windows from two threads and checks what an X server shows of them. The test's own
// thread is the task: it makes the windows and runs the message loop in Run, while a second thread
// plays the user, looking at the server through XView and pressing keys with xdotool. That second
// thread makes window calls only by handing steps to the loop through OnTask or Hand, since
// windows and the two maps belong to the task's thread. What it sees goes into locals of the test,
// checked after Run has joined it. Most tests end the loop with Escape, which PlainProc turns into
// a quit.
std::atomic<int> ticks{0};
// Written by the task's thread and read by the player's, hence atomic; 0 stands for no key yet.
std::atomic<HWND> keyedWindow{0};
std::map<HWND, COLORREF> colourOf;   // used on the task's thread only
std::map<HWND, int> deactivations;   // likewise

// Each window paints itself in the colour its creation parameter names.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = BeginPaint(hwnd, &ps);
            RECT r;
            GetClientRect(hwnd, &r);
            HBRUSH brush = CreateSolidBrush(colourOf[hwnd]);
            FillRect(dc, &r, brush);
            DeleteObject(brush);
            EndPaint(hwnd, &ps);
            return 0;
        }
        case WM_TIMER:
            ++ticks;
            return 0;
        case WM_ACTIVATE:
            // The low word alone holds the activation state; the high word tells whether the
            // window is minimised. The message still goes on to DefWindowProc, so counting changes
            // nothing in how activation works.
            if (LOWORD(wParam) == WA_INACTIVE) ++deactivations[hwnd];
            break;
        case WM_KEYDOWN:
            // Recorded before the quit, so the Escape that ends a test also tells which window had
            // the keys.
            keyedWindow = hwnd;
            if (wParam == VK_ESCAPE) PostQuitMessage(3);
            return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

using desktop::WaitFor;

// What the X server says of the native windows: the test's own connection.
struct NativeWindow {
    ::Window id;
    // Relative to the parent, which is the root for the windows Stack lists, so these are screen
    // coordinates.
    int x, y, width, height;
    std::string title;
};

class XView {
public:
    // A connection apart from the backend's, so the player's thread can query the server while the
    // task's thread is busy with its own. Tests open it before Run and then use it from the
    // player's thread alone.
    explicit XView(const std::string& display) : d_(XOpenDisplay(display.c_str())) {}
    ~XView() {
        if (d_) XCloseDisplay(d_);
    }
    // The root's mapped children, bottom to top, but for those of 1 × 1.
    std::vector<NativeWindow> Stack() {
        std::vector<NativeWindow> out;
        ::Window root, parent, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d_, DefaultRootWindow(d_), &root, &parent, &children, &n)) return out;
        for (unsigned i = 0; i < n; ++i) {
            XWindowAttributes a;
            // Width alone decides: a window one pixel wide is left out whatever its height.
            // Unmapped windows are skipped too, so hiding a window shortens the list just as
            // destroying it does.
            if (!XGetWindowAttributes(d_, children[i], &a) || a.map_state != IsViewable || a.width <= 1) continue;
            char* name = nullptr;
            // Reads WM_NAME and leaves the pointer null where it is not set, which becomes an
            // empty title.
            XFetchName(d_, children[i], &name);
            out.push_back({children[i], a.x, a.y, a.width, a.height, name ? name : ""});
            if (name) XFree(name);
        }
        if (children) XFree(children);
        return out;
    }
    // A property's bytes (8-bit text), or its 32-bit items as text ids.
    std::string Text(::Window w, const char* name) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        std::string out;
        // The length is in 32-bit units, so 1024 reads up to 4096 bytes. A property that is not
        // there also returns Success, but with format 0, and so gives an empty string.
        if (XGetWindowProperty(d_, w, XInternAtom(d_, name, False), 0, 1024, False, AnyPropertyType, &type, &format,
                               &n, &after, &data) == Success && data && format == 8)
            out.assign(reinterpret_cast<char*>(data), n);
        if (data) XFree(data);
        return out;
    }
    std::vector<std::string> AtomNames(::Window w, const char* name) {
        Atom type;
        int format;
        unsigned long n, after;
        unsigned char* data = nullptr;
        std::vector<std::string> out;
        if (XGetWindowProperty(d_, w, XInternAtom(d_, name, False), 0, 64, False, XA_ATOM, &type, &format, &n, &after,
                               &data) == Success && data && format == 32) {
            for (unsigned long i = 0; i < n; ++i) {
                // Xlib hands 32-bit items over as an array of longs, 8 bytes each on a 64-bit
                // system. Atom is such a long, so indexing by Atom steps correctly where uint32_t
                // would not.
                char* atom = XGetAtomName(d_, reinterpret_cast<Atom*>(data)[i]);
                out.push_back(atom);
                XFree(atom);
            }
        }
        if (data) XFree(data);
        return out;
    }
    ::Window TransientFor(::Window w) {
        ::Window owner = 0;
        // 0 means the window has no WM_TRANSIENT_FOR hint, that is, no owner as X sees it.
        return XGetTransientForHint(d_, w, &owner) ? owner : 0;
    }
    ::Window Focus() {
        ::Window w = 0;
        int revert = 0;
        XGetInputFocus(d_, &w, &revert);
        return w;
    }

private:
    Display* d_;
};

class SdlWindowsOnX : public ::testing::Test {
protected:
    // Declared first and so destroyed last: the server outlives the backend connected to it. Its
    // 800 x 600 is also the size the saver windows are made with.
    desktop::Xvfb x{800, 600};
    desktop::TempDir dir;
    std::unique_ptr<win16::native::DesktopBackend> backend;

    void SetUp() override {
        // Both must be set before the backend opens, as SDL reads them when it starts: the display
        // leads it to the private server, and the dummy driver spares it a sound device.
        setenv("DISPLAY", x.Display().c_str(), 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string whyNot;
        backend = win16::native::DesktopBackend::Open("windows", whyNot);
        // A failed assertion here ends SetUp, and the test framework then skips the test's body.
        ASSERT_TRUE(backend) << whyNot;
        win16::PlatformOptions options{dir.Make("windows").string(), dir.Make("run").string()};
        win16::Initialise(*backend, win16::ModuleImage{}, options);
        WNDCLASS wc{};
        wc.lpfnWndProc = PlainProc;
        wc.hInstance = win16::ModuleInstance();
        wc.lpszClassName = "Plain";
        ASSERT_TRUE(RegisterClass(&wc));
    }

    // Call it on the task's thread only, from the test's body before Run or from a step. SW_SHOW
    // also activates, so the window made last is the active one.
    HWND Make(DWORD exStyle, HWND owner, int left, int top, int width, int height, COLORREF colour) {
        HWND hwnd = CreateWindowEx(exStyle, "Plain", "A caption", WS_POPUP, left, top, width, height, owner, 0,
                                   win16::ModuleInstance(), nullptr);
        // Set before the window is shown, because painting looks it up: a missing entry would be
        // created as 0 and paint black.
        colourOf[hwnd] = colour;
        ShowWindow(hwnd, SW_SHOW);
        return hwnd;
    }

    // Runs the task's loop while `user` plays the user; a timer keeps the
    // task answering, and what OnTask hands over runs on the task's thread.
    WPARAM Run(HWND timerWindow, const std::function<void()>& user) {
        // GetMessage sleeps while the queue is empty, and a handed step wakes nothing. The timer
        // message every 30 ms is what brings the loop round to TakeStep, so the timer's window has
        // to live as long as steps are expected.
        SetTimer(timerWindow, 1, 30, nullptr);
        std::thread player(user);
        MSG msg;
        while (GetMessage(&msg, 0, 0, 0)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
            // Steps are taken only here, between messages of this loop. While a step runs a modal
            // loop of its own, no further step is taken until it returns.
            if (std::function<void()> step = TakeStep()) {
                step();
                // Set once the step has returned, so whatever the step wrote into the test's
                // locals is there for the player's thread to read.
                stepDone = true;
            }
        }
        // Joined before Shutdown and before returning: the player works on locals captured by
        // reference, which the test reads without a lock afterwards.
        player.join();
        win16::Shutdown();
        return msg.wParam;
    }
    // Has the task's thread run `step`, and waits until it has.
    bool OnTask(std::function<void()> step) {
        Hand(std::move(step));
        // False when the wait gives up before the step has run to its end.
        return WaitFor([&] { return stepDone.load(); });
    }
    // Hands `step` to the task's thread without waiting (a modal loop).
    void Hand(std::function<void()> step) {
        std::lock_guard guard(stepLock);
        // Cleared under the same lock that guards the taking, so a step cannot finish before its
        // flag is reset. There is one slot: handing over a second step before the first is taken
        // replaces it.
        stepDone = false;
        pending = std::move(step);
    }
    bool StepDone() const { return stepDone; }

private:
    std::function<void()> TakeStep() {
        std::lock_guard guard(stepLock);
        // Emptied as it is taken, so a step runs once. The lock is gone before the step runs,
        // which leaves Hand free even during a long one.
        return std::exchange(pending, nullptr);
    }
    std::mutex stepLock;
    std::function<void()> pending;
    std::atomic<bool> stepDone{false};
};

// ColourCounts names colours as hex text, so these two appear as "#C02020" and "#2020C0".
constexpr COLORREF kRed = RGB(0xC0, 0x20, 0x20), kBlue = RGB(0x20, 0x20, 0xC0);

TEST_F(SdlWindowsOnX, TopLevelWindowsAreTitledNativeWindowsStackedAndFocusedAsActivated) {
    HWND a = Make(0, 0, 100, 50, 300, 200, kRed);
    HWND b = Make(0, 0, 250, 150, 300, 200, kBlue);   // made last: active, in front
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    XView view(x.Display());
    std::vector<NativeWindow> first, later;
    std::map<std::string, long> overlapFirst, overlapLater;
    ::Window focusFirst = 0, focusLater = 0;
    Run(a, [&] {
        // The windows share x 250 to 399 and y 150 to 249. The sample, x 260 to 359 and y 160 to
        // 209, lies well inside, so its colour tells which window is in front.
        auto overlap = [&] { return x.ColourCounts(dir.Path(), "100x50+260+160"); };
        if (!WaitFor([&] { return ticks > 3 && view.Stack().size() == 2; })) return;
        // A window is mapped before it is painted, so two windows in the stack do not yet mean
        // blue pixels.
        WaitFor([&] { return overlap().count("#2020C0"); });
        first = view.Stack();
        focusFirst = view.Focus();
        overlapFirst = overlap();
        OnTask([&] { SetActiveWindow(a); });
        WaitFor([&] { return view.Stack().size() == 2 && view.Stack().back().x == 100 && overlap().count("#C02020"); });
        // The wait above ends at the first red pixel; the pause lets the rest of the painting and
        // the focus follow before they are read.
        std::this_thread::sleep_for(200ms);
        later = view.Stack();
        focusLater = view.Focus();
        overlapLater = overlap();
        x.Xdotool({"key", "Escape"});
    });
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].x, 100);
    EXPECT_EQ(first[0].y, 50);
    EXPECT_EQ(first[0].width, 300);
    EXPECT_EQ(first[1].x, 250) << "the window made last is on top";
    EXPECT_EQ(first[1].y, 150);
    for (const NativeWindow& w : first) EXPECT_EQ(w.title, "A caption") << "the window manager's title is the caption";
    EXPECT_EQ(focusFirst, first[1].id) << "the active window has the input focus";
    // The whole map is compared, so all 5000 pixels must be blue: one pixel of another colour
    // would add an entry.
    EXPECT_EQ(overlapFirst, (std::map<std::string, long>{{"#2020C0", 100 * 50}}));
    ASSERT_EQ(later.size(), 2u);
    EXPECT_EQ(later[1].x, 100) << "the window activated comes to the top";
    EXPECT_EQ(focusLater, later[1].id);
    EXPECT_EQ(overlapLater, (std::map<std::string, long>{{"#C02020", 100 * 50}}));
    EXPECT_EQ(keyedWindow.load(), a) << "keys go to the active window";
}

TEST_F(SdlWindowsOnX, ACaptionSetAnewIsTheTitleAndAnOwnedWindowIsItsOwnersDialogOffTheTaskBar) {
    HWND a = Make(0, 0, 100, 50, 300, 200, kRed);
    HWND b = Make(0, a, 250, 150, 300, 200, kBlue);
    XView view(x.Display());
    std::string utf8, latin1;
    ::Window owner = 0, ownersOwner = 1;
    std::vector<std::string> ownerState, dialogState, dialogType;
    Run(a, [&] {
        if (!WaitFor([&] { return ticks > 3 && view.Stack().size() == 2; })) return;
        OnTask([&] { SetWindowText(a, "Caf\xE9 \x80"); });   // é and the euro sign, in Windows-1252
        // Found by its place, since its title is what changes.
        auto ownerWindow = [&] {
            for (const NativeWindow& w : view.Stack())
                if (w.x == 100) return w.id;
            return ::Window{0};
        };
        // Only the title's change is awaited, not its expected value, so a wrong conversion fails
        // the comparison below and shows what came instead.
        WaitFor([&] { return view.Text(ownerWindow(), "_NET_WM_NAME") != "A caption"; });
        std::vector<NativeWindow> stack = view.Stack();
        ::Window dialog = stack.back().id;
        utf8 = view.Text(ownerWindow(), "_NET_WM_NAME");
        latin1 = view.Text(ownerWindow(), "WM_NAME");
        owner = view.TransientFor(dialog);
        ownersOwner = view.TransientFor(ownerWindow());
        ownerState = view.AtomNames(ownerWindow(), "_NET_WM_STATE");
        dialogState = view.AtomNames(dialog, "_NET_WM_STATE");
        dialogType = view.AtomNames(dialog, "_NET_WM_WINDOW_TYPE");
        OnTask([&] { DestroyWindow(b); });
        x.Xdotool({"key", "Escape"});
    });
    // Byte E9 is U+00E9, in UTF-8 C3 A9; byte 80 is U+20AC, in UTF-8 E2 82 AC. WM_NAME keeps E9 as
    // it is and gets a question mark for the euro.
    EXPECT_EQ(utf8, "Caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(latin1, "Caf\xE9 ?") << "Latin-1 has no euro sign";
    EXPECT_NE(owner, 0u);
    EXPECT_EQ(ownersOwner, 0u);
    EXPECT_EQ(ownerState, std::vector<std::string>{}) << "in the task bar";
    EXPECT_EQ(dialogState, (std::vector<std::string>{"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}));
    EXPECT_EQ(dialogType, std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"});
}

TEST_F(SdlWindowsOnX, InSaverModeAnOwnedWindowIsDrawnAboveAndGetsTheHeldInput) {
    HWND saver = Make(WS_EX_TOPMOST, 0, 0, 0, 800, 600, RGB(0, 0, 0));
    HWND prompt = 0;
    XView view(x.Display());
    std::vector<NativeWindow> stack;
    std::map<std::string, long> promptArea;
    Run(saver, [&] {
        if (!WaitFor([&] { return ticks > 3; })) return;
        // Made by a step once the saver's loop is running, and owned by the saver's window.
        OnTask([&] { prompt = Make(WS_EX_TOPMOST, saver, 300, 200, 200, 100, kBlue); });
        WaitFor([&] { return x.ColourCounts(dir.Path(), "200x100+300+200").count("#2020C0"); });
        stack = view.Stack();
        promptArea = x.ColourCounts(dir.Path(), "200x100+300+200");
        x.Xdotool({"key", "Escape"});
    });
    // The prompt adds no native window, so its blue pixels are drawn into the saver's, and the
    // Escape sent to that one window must be passed on to the prompt by the platform.
    EXPECT_EQ(stack.size(), 1u) << "one full-screen native window";
    EXPECT_EQ(promptArea, (std::map<std::string, long>{{"#2020C0", 200 * 100}}));
    EXPECT_EQ(keyedWindow.load(), prompt);
}

// A message box, as the platform's dialogs make it, on the real display: in
// windowed mode a native window of its own, titled, with the input focus;
// in saver mode drawn into the saver's window. Enter ends it either way.
struct MessageBoxCase {
    // Also the end of the test's name, where the framework takes only letters, digits and
    // underscores.
    const char* name;
    bool saverMode;
};
void PrintTo(const MessageBoxCase& c, std::ostream* os) { *os << c.name; }

class MessageBoxOnX : public SdlWindowsOnX, public ::testing::WithParamInterface<MessageBoxCase> {};

TEST_P(MessageBoxOnX, ShowsAndAnswersTheKeyboard) {
    bool saver = GetParam().saverMode;
    HWND owner = saver ? Make(WS_EX_TOPMOST, 0, 0, 0, 800, 600, RGB(0, 0, 0)) : Make(0, 0, 20, 20, 200, 100, kRed);
    XView view(x.Display());
    // No answer yet; -1 cannot be mistaken for IDOK.
    std::atomic<int> answer{-1};
    std::vector<NativeWindow> during;
    ::Window focus = 0;
    std::map<std::string, long> middle;
    Run(owner, [&] {
        if (!WaitFor([&] { return ticks > 3; })) return;
        // Handed over without waiting: MessageBox returns only once answered, and the Return that
        // answers it is pressed further down by this same thread. OnTask would wait in vain.
        Hand([&] { answer = MessageBox(owner, "The text of the box.", "Caption", MB_OK | MB_ICONEXCLAMATION); });
        // The box is centred over its owner, white left of its button.
        std::string inside = saver ? "6x6+330+335" : "6x6+50+105";
        // Both samples lie 70 left of and 35 below the owner's centre: 400,300 gives 330,335 and
        // 120,70 gives 50,105. All 36 pixels must be white; without the box they would show the
        // owner's black or red.
        WaitFor([&] { return x.ColourCounts(dir.Path(), inside) == std::map<std::string, long>{{"#FFFFFF", 36}}; });
        std::this_thread::sleep_for(200ms);
        during = view.Stack();
        focus = view.Focus();
        middle = x.ColourCounts(dir.Path(), inside);
        x.Xdotool({"key", "Return"});
        // Escape must come after the box has gone: sent earlier, it could reach the box instead of
        // the owner, whose procedure ends the loop.
        WaitFor([&] { return StepDone(); });
        x.Xdotool({"key", "Escape"});
    });
    EXPECT_EQ(answer.load(), IDOK);
    EXPECT_EQ(middle, (std::map<std::string, long>{{"#FFFFFF", 36}})) << "the box shows over its owner";
    if (saver) {
        EXPECT_EQ(during.size(), 1u) << "drawn into the saver's one window";
    } else {
        ASSERT_EQ(during.size(), 2u) << "a native window of its own";
        EXPECT_EQ(during.back().title, "Caption");
        EXPECT_EQ(focus, during.back().id) << "the box has the input focus";
        EXPECT_LT(during.back().width, 800) << "the box at its own place and size";
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, MessageBoxOnX,
                         ::testing::Values(MessageBoxCase{"Windowed", false}, MessageBoxCase{"SaverMode", true}),
                         [](const auto& test) { return std::string(test.param.name); });

// A window that comes and goes in front of the active one (an owned window
// that takes the activation and gives it back, hidden before it is destroyed
// or not, as a message box; a popup that never takes it, as a menu's): the
// owner is not deactivated on its way out, its native window has the input
// focus again, and the next key reaches it.
struct PassingWindowCase {
    const char* name;
    bool activated;
    bool hiddenFirst;
    int ownerDeactivations;   // the passing window's own taking of the activation
};
void PrintTo(const PassingWindowCase& c, std::ostream* os) { *os << c.name; }

class PassingWindowOnX : public SdlWindowsOnX, public ::testing::WithParamInterface<PassingWindowCase> {};

TEST_P(PassingWindowOnX, LeavesTheOwnerActiveWithTheFocusAndTheKeys) {
    const PassingWindowCase& c = GetParam();
    HWND owner = Make(0, 0, 100, 100, 300, 200, kRed);
    XView view(x.Display());
    ::Window ownerNative = 0;
    bool focusBack = false;
    HWND activeAtEnd = 0;
    // Starts at a value no case expects, so a last step that never ran fails the test.
    int ownerDeactivations = -1;
    Run(owner, [&] {
        // The owner must hold the X focus before anything passes, or getting it back would prove
        // nothing.
        bool ready = WaitFor([&] {
            auto stack = view.Stack();
            return ticks > 3 && stack.size() == 1 && view.Focus() == stack[0].id;
        });
        if (ready) {
            ownerNative = view.Stack()[0].id;
            HWND passing = 0;
            OnTask([&] {
                // Drops what the setting up counted, so the figure covers only the passing
                // window's coming and going: 1 when it takes the activation once, 2 if its leaving
                // deactivated the owner again.
                deactivations.clear();
                if (c.activated) {
                    passing = Make(0, owner, 200, 150, 200, 100, kBlue);
                    return;
                }
                // Created hidden at 1 x 1, then placed and shown in one call with SWP_NOACTIVATE;
                // Make would activate it.
                passing = CreateWindowEx(0, "Plain", "", WS_POPUP, 0, 0, 1, 1, owner, 0, win16::ModuleInstance(), nullptr);
                colourOf[passing] = kBlue;
                SetWindowPos(passing, HWND_TOP, 200, 150, 200, 100, SWP_NOACTIVATE | SWP_SHOWWINDOW);
            });
            // The window has to be seen first, or the later wait for a stack of one could succeed
            // before it had ever appeared.
            WaitFor([&] { return view.Stack().size() == 2; });
            if (c.hiddenFirst) {
                OnTask([&] { ShowWindow(passing, SW_HIDE); });
                WaitFor([&] { return view.Stack().size() == 1; });
            }
            OnTask([&] { DestroyWindow(passing); });
            WaitFor([&] { return view.Stack().size() == 1; });
            focusBack = WaitFor([&] { return view.Focus() == ownerNative; });
            // Forgets earlier keys, so what is read next is the window that got the space. Escape
            // would not do here: it would end the loop before the last step is taken.
            keyedWindow = 0;
            x.Xdotool({"key", "space"});
            WaitFor([&] { return keyedWindow.load() != 0; });
        }
        // Outside the condition, so the loop is ended even when the owner never got the focus. The
        // active window and the counts are read on the task's thread, to which they belong.
        OnTask([&] {
            activeAtEnd = GetActiveWindow();
            // An owner never deactivated has no entry, and the lookup then gives 0, as the popup's
            // case expects.
            ownerDeactivations = deactivations[owner];
            PostQuitMessage(0);
        });
    });
    ASSERT_NE(ownerNative, 0u) << "the owner's native window never had the focus";
    EXPECT_TRUE(focusBack) << "the owner's native window has the input focus again";
    EXPECT_EQ(activeAtEnd, owner);
    EXPECT_EQ(ownerDeactivations, c.ownerDeactivations) << "no deactivation on the passing window's way out";
    EXPECT_EQ(keyedWindow.load(), owner) << "the next key reaches the owner";
}

INSTANTIATE_TEST_SUITE_P(Passing, PassingWindowOnX,
                         ::testing::Values(PassingWindowCase{"OwnedWindow", true, false, 1},
                                           PassingWindowCase{"OwnedWindowHiddenFirst", true, true, 1},
                                           PassingWindowCase{"PopupNeverActivated", false, false, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
