// How buttons look, read from the screen.
#include "controls_fixture.h"

namespace controls_test {
namespace {

// The rectangle is in the parent's client coordinates, with right and bottom exclusive: 100 - 20 =
// 80 and 44 - 20 = 24. The probes below use the button's own client coordinates, from 0, 0 to kW -
// 1, kH - 1.
constexpr RECT kRect{20, 20, 100, 44};   // 80 x 24
constexpr int kW = 80, kH = 24;

class ButtonLook : public ControlsTest {
protected:
    HWND MakeButton(DWORD type, const char* text = "OK", RECT r = kRect, WORD id = 1) {
        return Control("BUTTON", text, type, r, id);
    }
    // Counts the pixels that match a system colour exactly. The area is in client coordinates and
    // leaves out its right column and bottom row, as a RECT does.
    int Count(HWND b, RECT area, int colour) {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) n += ClientPixel(b, x, y) == Sys(colour);
        }
        return n;
    }
};

// One client pixel and the COLOR_ index it must show; Sys turns the index into the screen's colour
// when the test runs.
struct Probe {
    int x, y;
    int colour;
};
struct LookCase {
    const char* name;
    DWORD type;
    // Sent as wParam: the check for a check box, the pushed state for the push buttons.
    WORD state;   // BM_SETSTATE / BM_SETCHECK
    std::vector<Probe> probes;
};

// The check box figures follow from a 13-pixel square centred in 24 rows: (24 - 13) / 2 = 5, so it
// covers x 0 to 12 and y 5 to 17, with its centre at 6, 11. The push button's bevel takes columns
// 1 and 2 at the left and 77 and 78 at the right, which leaves 76 as the last column of the face.
const LookCase kLooks[] = {
    {"push button: cut corners, outline, two-pixel bevel",
     BS_PUSHBUTTON, 0,
     {{0, 0, COLOR_WINDOW}, {kW - 1, kH - 1, COLOR_WINDOW}, {1, 0, COLOR_WINDOWFRAME}, {0, 1, COLOR_WINDOWFRAME},
      {1, 1, COLOR_BTNHIGHLIGHT}, {2, 2, COLOR_BTNHIGHLIGHT}, {3, 3, COLOR_BTNFACE}, {kW - 2, 10, COLOR_BTNSHADOW},
      {kW - 3, 10, COLOR_BTNSHADOW}, {kW - 4, 10, COLOR_BTNFACE}, {10, kH - 2, COLOR_BTNSHADOW}}},
    {"default push button: the outline doubled",
     BS_DEFPUSHBUTTON, 0,
     {{0, 0, COLOR_WINDOW}, {1, 1, COLOR_WINDOWFRAME}, {kW - 2, 10, COLOR_WINDOWFRAME}, {10, kH - 2, COLOR_WINDOWFRAME},
      {2, 2, COLOR_BTNHIGHLIGHT}, {kW - 3, 10, COLOR_BTNSHADOW}, {4, 4, COLOR_BTNFACE}}},
    {"pressed: a one-pixel shadow at the top and left, the face flat",
     BS_PUSHBUTTON, 1,
     {{1, 1, COLOR_BTNSHADOW}, {10, 1, COLOR_BTNSHADOW}, {1, 10, COLOR_BTNSHADOW}, {2, 2, COLOR_BTNFACE},
      {kW - 2, 10, COLOR_BTNFACE}, {10, kH - 2, COLOR_BTNFACE}}},
    {"check box: a white square in the frame colour, vertically centred",
     BS_AUTOCHECKBOX, 0,
     {{0, 5, COLOR_WINDOWFRAME}, {12, 17, COLOR_WINDOWFRAME}, {0, 4, COLOR_WINDOW}, {6, 11, COLOR_WINDOW},
      {1, 6, COLOR_WINDOW}}},
    {"checked: a cross corner to corner",
     BS_AUTOCHECKBOX, 1,
     {{6, 11, COLOR_WINDOWTEXT}, {1, 6, COLOR_WINDOWTEXT}, {11, 6, COLOR_WINDOWTEXT}, {1, 16, COLOR_WINDOWTEXT},
      {6, 7, COLOR_WINDOW}}},
};

TEST_F(ButtonLook, EachKindDrawsItsWindows31Shape) {
    for (const LookCase& c : kLooks) {
        SCOPED_TRACE(c.name);
        HWND b = MakeButton(c.type);
        bool isCheck = c.type == BS_AUTOCHECKBOX;
        // The test does not pump between this message and the probes, so the new look must be on
        // the screen when SendMessage returns.
        SendMessage(b, isCheck ? BM_SETCHECK : BM_SETSTATE, c.state, 0);
        for (const Probe& p : c.probes) {
            EXPECT_EQ(ClientPixel(b, p.x, p.y), Sys(p.colour)) << "at " << p.x << "," << p.y;
        }
        // The next case puts its button at the same place with the same id, so this one has to go
        // first.
        DestroyWindow(b);
    }
}

TEST_F(ButtonLook, LeftTextPutsTheSquareAtTheRight) {
    HWND b = MakeButton(BS_AUTOCHECKBOX | BS_LEFTTEXT, "Sound");
    // The same 13-pixel square now ends at the right edge: x 67 to 79, y 5 to 17.
    EXPECT_EQ(ClientPixel(b, kW - 13, 5), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(ClientPixel(b, kW - 1, 17), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(ClientPixel(b, 0, 5), Sys(COLOR_WINDOW));
    // The area ends at x 63, short of the square, so that no pixel of its frame can be counted as
    // caption text.
    EXPECT_GT(Count(b, {0, 0, kW - 17, kH}, COLOR_WINDOWTEXT), 0) << "the caption on the left";
}

TEST_F(ButtonLook, APressedCheckBoxDoublesItsFrame) {
    HWND b = MakeButton(BS_AUTOCHECKBOX, "Sound");
    // 1, 6 lies diagonally inside the frame's corner at 0, 5. A second ring covers it, and 2, 7 is
    // then the first clear pixel.
    EXPECT_EQ(ClientPixel(b, 1, 6), Sys(COLOR_WINDOW));
    SendMessage(b, BM_SETSTATE, TRUE, 0);
    EXPECT_EQ(ClientPixel(b, 1, 6), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(ClientPixel(b, 2, 7), Sys(COLOR_WINDOW));
}

TEST_F(ButtonLook, BmSetStyleMovesTheDefaultBorder) {
    HWND ok = MakeButton(BS_DEFPUSHBUTTON, "OK", {20, 20, 100, 44}, 1);
    HWND help = MakeButton(BS_PUSHBUTTON, "&Help", {120, 20, 200, 44}, 2);
    // One pixel in from the left edge, halfway down, tells the two looks apart: the doubled
    // outline of a default button reaches it, while a plain button has its bevel there.
    auto thick = [&](HWND b) { return ClientPixel(b, 1, 12) == Sys(COLOR_WINDOWFRAME); };
    EXPECT_TRUE(thick(ok));
    EXPECT_FALSE(thick(help));
    // wParam carries the new button type and lParam says whether to redraw at once.
    SendMessage(ok, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendMessage(help, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_FALSE(thick(ok));
    EXPECT_TRUE(thick(help));
    // Without redraw the look waits for the next paint.
    SendMessage(help, BM_SETSTYLE, BS_PUSHBUTTON, FALSE);
    EXPECT_TRUE(thick(help));
    InvalidateRect(help, nullptr, TRUE);
    // UpdateWindow paints the invalidated button directly, without waiting for the message queue.
    UpdateWindow(help);
    EXPECT_FALSE(thick(help));
}

TEST_F(ButtonLook, TheFocusRectangleIsDrawnInsideTheFace) {
    HWND b = MakeButton(BS_PUSHBUTTON, "Cancel");
    std::vector<uint32_t> before = ClientPixels(b);
    SetFocus(b);
    std::vector<uint32_t> after = ClientPixels(b);
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i) {
        if (before[i] == after[i]) continue;
        ++changed;
        // ClientPixels lists the pixels row after row, so the index gives the position back: 805
        // is x = 805 % 80 = 5, y = 805 / 80 = 10.
        int x = static_cast<int>(i) % kW, y = static_cast<int>(i) / kW;
        // This keeps the dots in columns 3 to 76 and rows 3 to 20, clear of the outline and the
        // bevel.
        EXPECT_TRUE(x >= 3 && x < kW - 3 && y >= 3 && y < kH - 3) << "focus dot outside the face at " << x << "," << y;
    }
    EXPECT_GT(changed, 8) << "a dotted rectangle appeared";
    SetFocus(parent);
    EXPECT_EQ(ClientPixels(b), before) << "and went with the focus";
}

TEST_F(ButtonLook, DisabledButtonsDrawTheirCaptionGrey) {
    struct Case {
        DWORD type;
        RECT text;   // where the caption lies, in client coordinates
        int ink;
    };
    // The text areas leave out what is not caption. Four pixels on each side skip the push
    // button's outline and bevel, and starting at x 15 skips the 13-pixel square, whose frame
    // could otherwise count as ink.
    const Case cases[] = {
        {BS_PUSHBUTTON, {4, 4, kW - 4, kH - 4}, COLOR_BTNTEXT},
        {BS_AUTOCHECKBOX, {15, 0, kW, kH}, COLOR_WINDOWTEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type);
        HWND b = MakeButton(c.type, "Sound");
        EXPECT_GT(Count(b, c.text, c.ink), 0) << "the caption is drawn in ink";
        EXPECT_EQ(Count(b, c.text, COLOR_GRAYTEXT), 0);
        EnableWindow(b, FALSE);
        EXPECT_EQ(Count(b, c.text, c.ink), 0);
        EXPECT_GT(Count(b, c.text, COLOR_GRAYTEXT), 0) << "and greyed when disabled";
        DestroyWindow(b);
    }
}

TEST_F(ButtonLook, AGroupBoxFramesItsAreaWithTheCaptionInTheTopLine) {
    HWND g = Control("BUTTON", "Password Options", BS_GROUPBOX, {10, 60, 200, 120}, 5);
    RECT c;
    GetClientRect(g, &c);
    EXPECT_EQ(ClientPixel(g, 0, c.bottom - 1), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(ClientPixel(g, c.right - 1, 30), Sys(COLOR_WINDOWFRAME));
    EXPECT_EQ(ClientPixel(g, 50, 40), Sys(COLOR_WINDOW)) << "the inside is left clear";
    // The top line runs at the caption's middle, broken where the caption is.
    int line = -1;
    // Searches downwards in a column near the right end, beyond the caption, and stops at the
    // first frame pixel. The column is one in from the edge, so it meets the top line and not the
    // right side.
    for (int y = 0; y < 20 && line < 0; ++y) {
        if (ClientPixel(g, c.right - 2, y) == Sys(COLOR_WINDOWFRAME)) line = y;
    }
    // This fails both when no line was found, leaving -1, and when the line runs along the
    // control's very top, at 0.
    ASSERT_GT(line, 0) << "the frame's top is below the control's";
    EXPECT_EQ(ClientPixel(g, 2, line), Sys(COLOR_WINDOWFRAME));
    int unbroken = 0;
    // x 7 to 19 is 13 pixels, and an unbroken line would give all 13. The check asks for fewer,
    // not for none, since letters may put pixels of the same colour in that row.
    for (int x = 7; x < 20; ++x) unbroken += ClientPixel(g, x, line) == Sys(COLOR_WINDOWFRAME);
    EXPECT_LT(unbroken, 13) << "the caption interrupts the line";
}

}  // namespace
}  // namespace controls_test
