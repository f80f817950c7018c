// What an edit shows: stars for a password, the selection in the highlight
// colours, the pointer's place as a character boundary, the line scrolled.
#include <tuple>

#include "controls_fixture.h"

namespace controls_test {
namespace {

constexpr int kTextLeft = 2;   // a bordered edit's text starts this far in

class EditView : public ControlsTest {
protected:
    HWND MakeEdit(DWORD style, const char* text, RECT r = {20, 20, 140, 42}, WORD id = 107) {
        return Control("EDIT", text, WS_BORDER | style, r, id);
    }
    int Count(HWND e, int colour) {
        int n = 0;
        for (uint32_t p : ClientPixels(e)) n += p == Sys(colour);
        return n;
    }
    // Where the boundary after `prefix` lies in the client area, measured
    // with the edit's own font.
    static int After(HWND e, const char* prefix) {
        // The measure holds for an edit that has not been sent another font and whose line is not
        // scrolled: it starts from kTextLeft and adds the width, the low word of GetTextExtent.
        // The old font goes back before the DC is released.
        HDC hdc = GetDC(e);
        HGDIOBJ old = SelectObject(hdc, GetStockObject(SYSTEM_FONT));
        int x = LOWORD(GetTextExtent(hdc, prefix, lstrlen(prefix)));
        SelectObject(hdc, old);
        ReleaseDC(e, hdc);
        return kTextLeft + x;
    }
    // Start of the selection in the low word, end in the high word, in text order: a drag from 3
    // back to 1 reads as (1, 3), so the result does not tell which end is the anchor.
    static DWORD Sel(HWND e) { return static_cast<DWORD>(SendMessage(e, EM_GETSEL, 0, 0)); }
    int CaretX() {
        POINT p{};
        GetCaretPos(&p);
        return p.x;
    }
};

TEST_F(EditView, APasswordShowsOneStarACharacter) {
    HWND password = MakeEdit(ES_PASSWORD, "abc", {20, 20, 140, 42}, 1);
    HWND stars = MakeEdit(0, "***", {20, 60, 140, 82}, 2);
    HWND plain = MakeEdit(0, "abc", {20, 100, 140, 122}, 3);
    EXPECT_EQ(ClientPixels(password), ClientPixels(stars));
    EXPECT_NE(ClientPixels(password), ClientPixels(plain)) << "the letters themselves are not shown";
    // Two blank edits would compare equal as well, so some text pixels must be there.
    EXPECT_GT(Count(stars, COLOR_WINDOWTEXT), 0);
}

TEST_F(EditView, PasswordStarsInTheDialogFontAreFivePixelAsterisks) {
    HWND password = MakeEdit(ES_PASSWORD, "abc");
    HFONT dialogFont = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
    SendMessage(password, WM_SETFONT, dialogFont, TRUE);
    RECT client;
    GetClientRect(password, &client);
    const std::vector<uint32_t> pixels = ClientPixels(password);
    // The box starts inside out, so the first text pixel found sets all four edges.
    int left = client.right, right = -1, top = client.bottom, bottom = -1, ink = 0;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x)
            if (pixels[static_cast<size_t>(y) * client.right + x] == Sys(COLOR_WINDOWTEXT)) {
                ++ink;
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    // Three stars of five rays (11 pixels in a 5 × 5 square), 6 pixels apart:
    // not the face's 3 × 3 x-marks.
    EXPECT_EQ(ink, 3 * 11);
    EXPECT_EQ(right - left + 1, 2 * 6 + 5);
    EXPECT_EQ(bottom - top + 1, 5);
    const uint32_t text = Sys(COLOR_WINDOWTEXT);
    // Offsets from the top left of the first star. (2, 0), (0, 1) and (2, 4) lie on its rays and
    // (1, 1), (0, 2) and (0, 4) between them, so another shape with the same size and pixel count
    // can still fail.
    for (auto [dx, dy, on] : {std::tuple{2, 0, true}, {0, 1, true}, {1, 1, false}, {1, 2, true}, {2, 2, true},
                              {0, 2, false}, {2, 4, true}, {0, 4, false}})
        EXPECT_EQ(pixels[static_cast<size_t>(top + dy) * client.right + left + dx] == text, on) << dx << "," << dy;
    // The edit uses dialogFont until it is destroyed, so the font is deleted only after it.
    DestroyWindow(password);
    DeleteObject(dialogFont);
}

TEST_F(EditView, TheSelectionIsInvertedWhileTheEditHasTheFocus) {
    HWND e = MakeEdit(0, "selected");
    SendMessage(e, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    EXPECT_EQ(Count(e, COLOR_HIGHLIGHT), 0) << "hidden without the focus";
    SetFocus(e);
    // Set again after the focus change, so the colours below do not depend on what taking the
    // focus does to the earlier selection.
    SendMessage(e, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
    EXPECT_GT(Count(e, COLOR_HIGHLIGHT), 0);
    EXPECT_GT(Count(e, COLOR_HIGHLIGHTTEXT), 0);
    SetFocus(parent);
    EXPECT_EQ(Count(e, COLOR_HIGHLIGHT), 0);
    HWND kept = MakeEdit(ES_NOHIDESEL, "kept", {20, 60, 140, 82}, 2);
    SendMessage(kept, EM_SETSEL, 0, MAKELONG(0, 2));
    EXPECT_GT(Count(kept, COLOR_HIGHLIGHT), 0) << "ES_NOHIDESEL shows it always";
}

TEST_F(EditView, ThePointerSelectsBetweenCharacters) {
    HWND e = MakeEdit(0, "hello world");
    int y = 8;
    driver.ButtonDown(OnScreenAt(e, After(e, "hel"), y));
    Pump();
    EXPECT_EQ(GetFocus(), e) << "a press takes the focus";
    EXPECT_EQ(GetCapture(), e);
    EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(3, 3)));
    // Eight characters precede this point; one pixel past their boundary still counts as 8, and
    // one pixel short of the boundary after "h" counts as 1 below.
    driver.MoveCursor(OnScreenAt(e, After(e, "hello wo") + 1, y));
    Pump();
    EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(3, 8)));
    driver.MoveCursor(OnScreenAt(e, After(e, "h") - 1, y));
    Pump();
    EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(1, 3))) << "dragging back past the anchor";
    driver.ButtonUp(OnScreenAt(e, After(e, "h"), y));
    Pump();
    EXPECT_EQ(GetCapture(), 0);
    // After the backward drag the selection is 1 to 3, but its anchor is 3, so a click after five
    // characters gives 3 to 5 rather than 1 to 5.
    driver.ButtonDown(OnScreenAt(e, After(e, "hello"), y), win16::MouseButton::Left, {.shift = true});
    driver.ButtonUp(OnScreenAt(e, After(e, "hello"), y));
    Pump();
    EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(3, 5))) << "Shift+click extends from where the drag began";
    driver.Click(OnScreenAt(e, 110, y));
    Pump();
    EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(11, 11))) << "past the text: its end";
}

TEST_F(EditView, DraggingPastTheEdgeScrollsACharacterAtEachMove) {
    // Digits are all as wide as each other: a character in is a character out.
    HWND e = MakeEdit(0, "012345678901234567890123456789012345", {20, 20, 80, 42});
    driver.ButtonDown(OnScreenAt(e, kTextLeft, 8));
    Pump();
    std::vector<int> ends;
    for (int i = 0; i < 4; ++i) {
        // The box is 60 pixels wide, so 70 to 73 lie past its right edge, and each position
        // differs from the one before. The moves reach the edit out there because the press
        // captured the pointer.
        driver.MoveCursor(OnScreenAt(e, 70 + i, 8));
        Pump();
        ends.push_back(HIWORD(Sel(e)));
    }
    for (size_t i = 1; i < ends.size(); ++i) EXPECT_EQ(ends[i], ends[i - 1] + 1) << "move " << i;
    EXPECT_EQ(LOWORD(Sel(e)), 0) << "the anchor stays where the press was";
    // The text has 36 characters, so 40 moves of one character each are enough to return to 0 from
    // any end. Switching between -5 and -6 makes each one a real move.
    for (int i = 0; i < 40; ++i) {   // each taken before the next (moves in a row would make one)
        driver.MoveCursor(OnScreenAt(e, -5 - i % 2, 8));
        Pump();
    }
    EXPECT_EQ(Sel(e), static_cast<DWORD>(MAKELONG(0, 0))) << "and back to the start past the left edge";
    driver.ButtonUp(OnScreenAt(e, -5, 8));
}

TEST_F(EditView, ALongLineScrollsToKeepTheCaretInTheBox) {
    HWND e = MakeEdit(0, "", {20, 20, 80, 42});
    RECT c;
    GetClientRect(e, &c);
    SetFocus(e);
    driver.Type("a line much longer than the box");
    Pump();
    EXPECT_GT(CaretX(), c.right / 2);
    EXPECT_LT(CaretX(), c.right) << "the caret stays in the box";
    EXPECT_GT(Count(e, COLOR_WINDOWTEXT), 0);
    driver.KeyPress(VK_HOME);
    Pump();
    EXPECT_EQ(CaretX(), kTextLeft);
    std::vector<uint32_t> atStart = ClientPixels(e);
    driver.KeyPress(VK_END);
    Pump();
    EXPECT_LT(CaretX(), c.right);
    EXPECT_NE(ClientPixels(e), atStart) << "the end of the line is in view";
}

TEST_F(EditView, AWiderBoxBringsTheScrolledLineBack) {
    const char* text = "longer than the narrow box";
    HWND e = MakeEdit(0, text, {20, 20, 70, 42});
    SetFocus(e);
    driver.KeyPress(VK_END);
    Pump();
    // After gives the place in an unscrolled line, so a caret to the left of it means that the
    // line has moved.
    EXPECT_LT(CaretX(), After(e, text)) << "scrolled";
    // No Pump follows, so the resize itself has to bring the line back before MoveWindow returns.
    MoveWindow(e, 20, 20, 300, 22, TRUE);
    EXPECT_EQ(CaretX(), After(e, text)) << "the whole line in view again";
}

}  // namespace
}  // namespace controls_test
