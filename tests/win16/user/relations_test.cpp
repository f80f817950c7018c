/*
 * Checks what a window remembers about others and about itself: parent and owner, its extra bytes,
 * its procedure and its text. Values are mostly written through one call and read back through
 * another, which shows that the two share the same storage. Handles that name no window are tried
 * as well and answer 0.
 */
#include "user_fixture.h"

namespace user_test {
namespace {

class Relations : public UserTest {};

TEST_F(Relations, ParentWordIsTheParentOfAChildTheOwnerOfAPopupOrNothing) {
    HWND top = Make(WS_POPUP | WS_VISIBLE, {0, 0, 200, 200});
    HWND child = Make(WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, top, 0, kPlain, 33);
    HWND owned = Make(WS_POPUP, {0, 0, 50, 50}, child);   // owned by the child's top-level window
    struct Case {
        HWND hwnd;
        HWND parentWord;
        HWND owner;
    };
    // The parent word has two meanings, told apart by GW_OWNER: the child has a parent but no
    // owner, while for the owned popup both calls give the owner. Ownership does not make it a
    // child, as IsChild shows below.
    for (Case c : {Case{top, 0, 0}, Case{child, top, 0}, Case{owned, top, top}}) {
        SCOPED_TRACE(c.hwnd);
        EXPECT_EQ(GetWindowWord(c.hwnd, GWW_HWNDPARENT), c.parentWord);
        EXPECT_EQ(GetParent(c.hwnd), c.parentWord);
        EXPECT_EQ(GetWindow(c.hwnd, GW_OWNER), c.owner);
    }
    EXPECT_TRUE(IsChild(top, child));
    EXPECT_FALSE(IsChild(top, owned));
    EXPECT_FALSE(IsChild(child, top));
    EXPECT_EQ(GetWindowWord(child, GWW_ID), 33);
    EXPECT_EQ(GetWindowWord(child, GWW_HINSTANCE), kInstance);
    EXPECT_EQ(GetWindowLong(child, GWL_STYLE) & WS_CHILD, static_cast<LONG>(WS_CHILD));
}

TEST_F(Relations, ExtraBytesHoldWordsAndLongsWithinTheirSize) {
    HWND hwnd = Make(WS_POPUP, {0, 0, 10, 10});   // 8 extra bytes
    EXPECT_EQ(SetWindowLong(hwnd, 4, 0x12345678), 0);
    EXPECT_EQ(GetWindowLong(hwnd, 4), 0x12345678);
    // The low word comes first, so the long at offset 4 can be read as 0x5678 at 4 and 0x1234 at
    // 6.
    EXPECT_EQ(GetWindowWord(hwnd, 4), 0x5678);
    EXPECT_EQ(GetWindowWord(hwnd, 6), 0x1234);
    EXPECT_EQ(SetWindowWord(hwnd, 0, 0xBEEF), 0);
    EXPECT_EQ(GetWindowWord(hwnd, 0), 0xBEEF);
    // A long at 6 needs bytes 6 to 9 of the 8. It is refused whole, and the long at 4 keeps its
    // value.
    EXPECT_EQ(SetWindowLong(hwnd, 6, 1), 0) << "would reach past the end";
    EXPECT_EQ(GetWindowLong(hwnd, 6), 0);
    EXPECT_EQ(GetWindowLong(hwnd, 4), 0x12345678);
    EXPECT_EQ(GetWindowLong(0x7777, 0), 0);
}

// A window procedure is a plain function and can capture nothing, so its counter and the procedure
// it hands on to are globals.
int subclassCalls = 0;
WNDPROC previousProc = nullptr;
LRESULT CALLBACK Subclass(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Answered before the count and not passed on, so 99 proves that this procedure is in place.
    if (msg == WM_USER) return 99;
    ++subclassCalls;
    return CallWindowProc(previousProc, hwnd, msg, wParam, lParam);
}

TEST_F(Relations, AProcedureTakenFromTheWindowCanBeCalledAndReplaced) {
    HWND hwnd = Make(WS_POPUP, {0, 0, 10, 10});
    LONG original = GetWindowLong(hwnd, GWL_WNDPROC);
    ASSERT_NE(original, 0);
    // Must be set before the Carrier window is made, since creating it already sends messages
    // through Subclass, which passes them on to this procedure.
    previousProc = reinterpret_cast<WNDPROC>(static_cast<intptr_t>(original));
    EXPECT_EQ(SetWindowLong(hwnd, GWL_WNDPROC, GetWindowLong(hwnd, GWL_WNDPROC)), original);
    EXPECT_EQ(SetWindowLong(hwnd, GWL_WNDPROC, 0), original) << "no procedure is no change";
    // A procedure travels through a LONG in the platform's own form.
    WNDCLASS wc{};
    wc.lpfnWndProc = Subclass;
    wc.hInstance = kInstance;
    wc.lpszClassName = "Carrier";
    RegisterClass(&wc);
    HWND carrier = Make(WS_POPUP, {0, 0, 10, 10}, 0, 0, "Carrier");
    LONG subclass = GetWindowLong(carrier, GWL_WNDPROC);
    EXPECT_EQ(SetWindowLong(hwnd, GWL_WNDPROC, subclass), original);
    EXPECT_EQ(SendMessage(hwnd, WM_USER, 0, 0), 99);
    // Creating the carrier has already raised the count, so it starts again from zero here.
    subclassCalls = 0;
    Log().clear();
    SendMessage(hwnd, WM_USER + 1, 0, 0);
    EXPECT_EQ(subclassCalls, 1);
    EXPECT_EQ(MessagesTo(hwnd), (std::vector<UINT>{WM_USER + 1})) << "passed on to the recording procedure";
    EXPECT_EQ(CallWindowProc(nullptr, hwnd, WM_USER, 0, 0), 0);
}

TEST_F(Relations, TextGoesThroughTheTextMessages) {
    HWND hwnd = Make(WS_POPUP, {0, 0, 10, 10});
    std::string seen;
    OnMessage() = [&](HWND, UINT m, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
        // The text travels as a segmented address in lParam and has to be mapped before it can be
        // read as a string.
        auto text = static_cast<LPCSTR>(MapSL(static_cast<SEGPTR>(lParam)));
        if (m == WM_SETTEXT) seen = text ? text : "(null)";
        return std::nullopt;
    };
    SetWindowText(hwnd, "Korvane");
    EXPECT_EQ(seen, "Korvane");
    EXPECT_EQ(GetWindowTextLength(hwnd), 7);
    char buffer[5] = "xxxx";
    // The size includes the terminating zero, so 5 bytes hold 4 of the 7 letters.
    EXPECT_EQ(GetWindowText(hwnd, buffer, sizeof buffer), 4);
    EXPECT_STREQ(buffer, "Korv");
    EXPECT_EQ(GetWindowText(hwnd, buffer, 0), 0);
    SetWindowText(hwnd, nullptr);
    EXPECT_EQ(GetWindowTextLength(hwnd), 0);
    // An unknown window gives no text, but the buffer is still left holding an empty string.
    EXPECT_EQ(GetWindowText(0x7777, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
}  // namespace user_test
