/*
 * Checks creating windows and registering classes, on success and on refusal. A refused creation
 * returns no handle, so OnMessage lambdas pick up the handle and the creation data while the call
 * is still running, and the message log then shows how far creation got. The driver's accounting
 * shows that refused calls leave no window or class behind. Class counts start from the three
 * classes that UserTest::SetUp registers.
 */
#include <cstring>

#include "user_fixture.h"

namespace user_test {
namespace {

using win16::IRect;

class Creation : public UserTest {};

TEST_F(Creation, SendsCreationMessagesBeforeReturningAndShowsAfterWards) {
    // Starts as true so that the check below also fails if WM_CREATE never arrives.
    bool visibleDuringCreate = true;
    HWND seenInCreate = 0;
    CREATESTRUCT seen{};
    std::string seenClass, seenTitle;
    OnMessage() = [&](HWND hwnd, UINT m, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        if (m == WM_CREATE) {
            visibleDuringCreate = IsWindowVisible(hwnd);
            seenInCreate = hwnd;
            // lParam holds a segmented pointer, which MapSL turns into one that can be read here.
            // The structure and both strings are copied during the message, so the later checks do
            // not depend on how long the originals last.
            seen = *static_cast<CREATESTRUCT*>(MapSL(static_cast<SEGPTR>(lParam)));
            seenClass = seen.lpszClass;
            seenTitle = seen.lpszName;
        }
        return std::nullopt;
    };
    int param = 7;
    HWND hwnd = CreateWindowEx(0, kPlain, "Title", WS_POPUP | WS_VISIBLE, 10, 20, 100, 50, 0, 0, kInstance, &param);
    ASSERT_NE(hwnd, 0);
    EXPECT_EQ(seenInCreate, hwnd);
    EXPECT_FALSE(visibleDuringCreate);
    EXPECT_TRUE(IsWindowVisible(hwnd));
    // The caller's pointer must come through unchanged, not as a copy of what it points to.
    EXPECT_EQ(seen.lpCreateParams, &param);
    EXPECT_EQ(seen.x, 10);
    EXPECT_EQ(seen.y, 20);
    EXPECT_EQ(seen.cx, 100);
    EXPECT_EQ(seen.cy, 50);
    EXPECT_EQ(static_cast<DWORD>(seen.style), WS_POPUP | WS_VISIBLE);
    EXPECT_EQ(seenClass, kPlain);
    EXPECT_EQ(seenTitle, "Title");

    // The list serves as filter and as expected result: messages of other kinds may come in
    // between, but a listed one that is missing, repeated or out of order fails the test.
    std::vector<UINT> expected = {WM_NCCREATE, WM_CREATE,   WM_SIZE,     WM_MOVE,    WM_SHOWWINDOW,
                                  WM_ACTIVATEAPP, WM_NCACTIVATE, WM_ACTIVATE, WM_SETFOCUS};
    EXPECT_EQ(MessagesTo(hwnd, expected), expected);
    EXPECT_EQ(GetActiveWindow(), hwnd);
    EXPECT_EQ(GetFocus(), hwnd);
    char title[16];
    // The returned length leaves out the terminating zero: "Title" gives 5.
    EXPECT_EQ(GetWindowText(hwnd, title, sizeof title), 5);
    EXPECT_STREQ(title, "Title");
}

TEST_F(Creation, AHiddenWindowIsNeitherShownNorActivated) {
    HWND hwnd = Make(WS_POPUP, {0, 0, 50, 50});
    ASSERT_NE(hwnd, 0);
    EXPECT_FALSE(IsWindowVisible(hwnd));
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_TRUE(MessagesTo(hwnd, {WM_SHOWWINDOW, WM_ACTIVATE}).empty());
}

TEST_F(Creation, CreateAnsweredWithMinusOneFailsAndTakesTheWindowAway) {
    HWND made = 0;
    OnMessage() = [&](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_CREATE) {
            made = hwnd;
            return -1;
        }
        return std::nullopt;
    };
    // WM_SHOWWINDOW is in the filter below but not in the expected list, which proves that the
    // window was never shown although WS_VISIBLE was asked for.
    EXPECT_EQ(Make(WS_POPUP | WS_VISIBLE, {0, 0, 50, 50}), 0);
    ASSERT_NE(made, 0);
    EXPECT_FALSE(IsWindow(made));
    EXPECT_EQ(MessagesTo(made, {WM_CREATE, WM_DESTROY, WM_NCDESTROY, WM_SHOWWINDOW}),
              (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
    EXPECT_EQ(driver.CurrentAccounting().windows, 0);
}

TEST_F(Creation, NonClientCreateAnsweredWithZeroFailsWithoutCreate) {
    HWND made = 0;
    OnMessage() = [&](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_NCCREATE) {
            made = hwnd;
            return 0;
        }
        return std::nullopt;
    };
    EXPECT_EQ(Make(WS_POPUP, {0, 0, 50, 50}), 0);
    // No filter here, so these two are the window's whole history: a window refused at WM_NCCREATE
    // gets neither WM_CREATE nor WM_DESTROY, unlike one refused at WM_CREATE.
    EXPECT_EQ(MessagesTo(made), (std::vector<UINT>{WM_NCCREATE, WM_NCDESTROY}));
    EXPECT_EQ(driver.CurrentAccounting().windows, 0);
}

TEST_F(Creation, FailsForUnknownClassesMissingParentsAndInjectedFaults) {
    EXPECT_EQ(CreateWindow("NoSuchClass", "", WS_POPUP, 0, 0, 5, 5, 0, 0, kInstance, nullptr), 0);
    EXPECT_EQ(CreateWindow(kPlain, "", WS_POPUP, 0, 0, 5, 5, 0, 0, /*another instance*/ 0x1234, nullptr), 0);
    // A child needs a parent that exists; a zero handle and a handle of no window are both
    // refused.
    EXPECT_EQ(Make(WS_CHILD, {0, 0, 5, 5}, /*no parent*/ 0), 0);
    EXPECT_EQ(Make(WS_CHILD, {0, 0, 5, 5}, /*dead parent*/ 0x7777), 0);

    driver.InjectFault({"CreateWindowEx", "plain", 1});   // the detail matches without regard to case
    EXPECT_NE(Make(WS_POPUP, {0, 0, 5, 5}, 0, 0, kBare), 0) << "the fault names another class";
    EXPECT_EQ(Make(WS_POPUP, {0, 0, 5, 5}), 0);
    EXPECT_NE(Make(WS_POPUP, {0, 0, 5, 5}), 0) << "the fault was for one call";
    // The kBare window and the last kPlain one; the call that met the fault adds none.
    EXPECT_EQ(driver.CurrentAccounting().windows, 2);
}

TEST_F(Creation, OverlappedWindowsGetACaptionAndDefaultPlaceAndSize) {
    // CW_USEDEFAULT as x and as width leaves place and size to the system. The style passed has no
    // caption bits.
    HWND hwnd = CreateWindow(kPlain, "", WS_OVERLAPPED, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, 0, 0, kInstance, nullptr);
    ASSERT_NE(hwnd, 0);
    // WS_CAPTION is made of more than one bit, so the masked value is compared with the whole
    // mask; a test for non-zero would pass with just a border.
    EXPECT_EQ(GetWindowLong(hwnd, GWL_STYLE) & WS_CAPTION, static_cast<LONG>(WS_CAPTION));
    RECT r;
    GetWindowRect(hwnd, &r);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.right - r.left, 480);
    EXPECT_EQ(r.bottom - r.top, 360);
}

class Classes : public UserTest {};

TEST_F(Classes, RegistrationRefusesDuplicatesPerInstanceAndHonoursFaults) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = kInstance;
    wc.lpszClassName = "PLAIN";   // names match without regard to case
    // SetUp has already registered "Plain" for kInstance, so this is a duplicate; under instance
    // 0x2000 the same name is free.
    EXPECT_EQ(RegisterClass(&wc), 0);
    wc.hInstance = 0x2000;
    ATOM other = RegisterClass(&wc);
    // Atoms for string names start at 0xC000, so a lower value would not be a valid class atom.
    EXPECT_GE(other, 0xC000) << "another instance may use the name";

    wc.lpszClassName = "Faulty";
    driver.InjectFault({"RegisterClass", "Faulty", -1});
    EXPECT_EQ(RegisterClass(&wc), 0);
    wc.lpszClassName = "Fine";
    EXPECT_NE(RegisterClass(&wc), 0) << "the fault names another class";

    wc.lpszClassName = "";
    EXPECT_EQ(RegisterClass(&wc), 0);
    wc.lpszClassName = "NoProc";
    wc.lpfnWndProc = nullptr;
    EXPECT_EQ(RegisterClass(&wc), 0);
    EXPECT_EQ(RegisterClass(nullptr), 0);
    // Three classes from SetUp, plus "PLAIN" for the other instance and "Fine", make five. The
    // refused registrations add nothing.
    EXPECT_EQ(driver.CurrentAccounting().windowClasses, 5);
}

TEST_F(Classes, GetClassInfoReportsWhatWasRegistered) {
    WNDCLASS wc{};
    // The lower-case name finds the class registered as "Clicks". The values checked below are
    // those that UserTest::Register filled in.
    ASSERT_TRUE(GetClassInfo(kInstance, "clicks", &wc));
    EXPECT_EQ(wc.style, CS_DBLCLKS);
    EXPECT_EQ(wc.lpfnWndProc, RecordingProc);
    EXPECT_EQ(wc.cbWndExtra, 8);
    EXPECT_EQ(wc.hbrBackground, COLOR_BTNFACE + 1);
    EXPECT_FALSE(GetClassInfo(kInstance, "Unknown", &wc));
    EXPECT_FALSE(GetClassInfo(0x2000, kPlain, &wc)) << "a class of another instance";
}

TEST_F(Classes, UnregisterWaitsUntilNoWindowUsesTheClass) {
    HWND hwnd = Make(WS_POPUP, {0, 0, 5, 5}, 0, 0, kBare);
    // Refused while the window lives, and the class stays usable. After DestroyWindow it succeeds
    // once; a second call finds no such class, and neither does a new window.
    EXPECT_FALSE(UnregisterClass(kBare, kInstance));
    DestroyWindow(hwnd);
    EXPECT_TRUE(UnregisterClass(kBare, kInstance));
    EXPECT_FALSE(UnregisterClass(kBare, kInstance));
    EXPECT_EQ(Make(WS_POPUP, {0, 0, 5, 5}, 0, 0, kBare), 0);
    EXPECT_EQ(driver.CurrentAccounting().windowClasses, 2);
}

TEST_F(Classes, ACreatedWindowCanNameItsClassByAtom) {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.hInstance = kInstance;
    wc.lpszClassName = "ByAtom";
    ATOM atom = RegisterClass(&wc);
    ASSERT_NE(atom, 0);
    // MAKEINTATOM puts the atom where the name pointer would go, so creation has to recognise it
    // and not read it as a string.
    EXPECT_NE(CreateWindow(MAKEINTATOM(atom), "", WS_POPUP, 0, 0, 5, 5, 0, 0, kInstance, nullptr), 0);
}

}  // namespace
}  // namespace user_test
