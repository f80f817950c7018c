// A window with a thick frame and the minimise and maximise boxes: what each
// part of the frame is, sizing by its edges and corners, and maximising and
// restoring by the box and by a double click on the caption.
#include "menu_task.h"

namespace menu_test {
namespace {

// The tests share one global script, so StartFramed sets it up afresh before the task reads it.
// The helpers work out points and rectangles from the system metrics and not from fixed pixels,
// and so follow whatever sizes the platform reports.
class SizingFrame : public MenuTaskTest {
protected:
    // The swallowed set is emptied so that every system command goes on to DefWindowProc, which
    // does the sizing, maximising and restoring. The script has to be complete before Start, as
    // TaskMain creates the window from it.
    void StartFramed() {
        script = {};
        script.style = WS_OVERLAPPEDWINDOW | WS_VISIBLE;
        script.exStyle = 0;
        script.swallowed = {};
        Start();
    }
    // The thickness of the sizing frame on one side: the frame metric and one border line.
    static int Edge() { return GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXBORDER); }
    // The step from one caption box to the next, its border line included.
    static int BoxWidth() { return GetSystemMetrics(SM_CXSIZE) + GetSystemMetrics(SM_CXBORDER); }
    // The centre of a caption box: 0 the maximise box (right end), 1 the
    // minimise box left of it.
    static IPoint BoxAt(int fromRight) {
        // Counted from the inner side of the right frame: the maximise box's centre is half a box
        // width in, the minimise box's one and a half.
        IRect r = RectOf(window);
        return {r.right - Edge() - BoxWidth() * fromRight - BoxWidth() / 2, r.top + Edge() + GetSystemMetrics(SM_CYSIZE) / 2};
    }
    // Asks the window directly, so the cursor need not move. MAKELONG keeps the low 16 bits of
    // each coordinate, so a point off the screen such as x = -2 can be asked about too; the cast
    // reads the answer as a signed 16-bit hit code.
    static int Hit(IPoint p) { return static_cast<SHORT>(SendMessage(window, WM_NCHITTEST, 0, MAKELONG(p.x, p.y))); }
    // Goes by way of the midpoint, so the window sees a move on the way before the one that ends
    // at the target.
    void Drag(IPoint from, IPoint to) {
        driver.MoveCursor(from);
        driver.ButtonDown(from);
        driver.MoveCursor({(from.x + to.x) / 2, (from.y + to.y) / 2});
        driver.MoveCursor(to);
        driver.ButtonUp(to);
    }
    // A maximised window is larger than the screen by Edge() on all four sides, which puts its
    // frame out of sight and its caption at y = 0.
    IRect Maximised() const {
        return {-Edge(), -Edge(), driver.ScreenSize().width + Edge(), driver.ScreenSize().height + Edge()};
    }
};

TEST_F(SizingFrame, EachPartOfTheFrameAndCaptionIsTold) {
    StartFramed();
    IRect r = RectOf(window);
    // How far along an edge, from the corner, a point still counts as the corner. The cases probe
    // one pixel to either side of this limit on the top edge.
    int reach = Edge() + GetSystemMetrics(SM_CXSIZE);
    int midX = (r.left + r.right) / 2;
    int midY = (r.top + r.bottom) / 2;
    struct Case {
        IPoint p;
        int hit;
        const char* what;
    };
    // The right and bottom of a window rectangle lie just outside it, so right - 2 is the last
    // column but one, and bottom - 1 is the last row.
    const Case cases[] = {
        {{r.left + 1, midY}, HTLEFT, "left edge"},
        {{r.right - 2, midY}, HTRIGHT, "right edge"},
        {{midX, r.top + 1}, HTTOP, "top edge"},
        {{midX, r.bottom - 2}, HTBOTTOM, "bottom edge"},
        {{r.left + 1, r.top + 1}, HTTOPLEFT, "top-left corner"},
        {{r.left + reach - 1, r.top + 1}, HTTOPLEFT, "the top edge near the corner"},
        {{r.left + reach + 1, r.top + 1}, HTTOP, "the top edge past the corner"},
        {{r.left + 1, r.top + reach - 1}, HTTOPLEFT, "the left edge near the corner"},
        {{r.right - 2, r.top + 1}, HTTOPRIGHT, "top-right corner"},
        {{r.left + 1, r.bottom - 2}, HTBOTTOMLEFT, "bottom-left corner"},
        {{r.right - 2, r.bottom - 2}, HTBOTTOMRIGHT, "bottom-right corner"},
        {{r.right - reach + 1, r.bottom - 1}, HTBOTTOMRIGHT, "the bottom edge near the corner"},
        {BoxAt(0), HTZOOM, "maximise box"},
        {BoxAt(1), HTREDUCE, "minimise box"},
        {{r.left + Edge() + 4, r.top + Edge() + 4}, HTSYSMENU, "system-menu box"},
        {{midX, r.top + Edge() + 4}, HTCAPTION, "caption"},
        {{midX, midY}, HTCLIENT, "client area"},
    };
    for (const Case& c : cases) EXPECT_EQ(Hit(c.p), c.hit) << c.what;
}

TEST_F(SizingFrame, DraggingAnEdgeOrCornerSizesTheWindowDownToTheSmallestSize) {
    struct Case {
        IPoint grab;   // offset from the window's top-left, or from its bottom-right when negative
        IPoint by;
        IRect expected;   // the change of left, top, right, bottom
        const char* what;
    };
    // Only the sides that the grabbed part owns may change. The left edge pulled by (-25, 7) moves
    // left by 25 and drops the 7; the bottom edge pulled by (5, -30) drops the 5.
    const Case cases[] = {
        {{-2, -2}, {30, 20}, {0, 0, 30, 20}, "bottom-right corner"},
        {{1, 60}, {-25, 7}, {-25, 0, 0, 0}, "left edge: across only"},
        {{1, 1}, {10, 12}, {10, 12, 0, 0}, "top-left corner"},
        {{120, -2}, {5, -30}, {0, 0, 0, -30}, "bottom edge: up and down only"},
    };
    StartFramed();
    const IRect r = RectOf(window);
    // Each case starts from the first rectangle. Idle lets the task deal with the reset before the
    // command record is cleared, so front() is the command of this drag.
    for (const Case& c : cases) {
        SetWindowPos(window, 0, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER);
        driver.Idle();
        commands.clear();
        // The sign is looked at for each axis by itself: {120, -2} is 120 right of the left side
        // and 2 above the bottom.
        IPoint grab{c.grab.x < 0 ? r.right + c.grab.x : r.left + c.grab.x, c.grab.y < 0 ? r.bottom + c.grab.y : r.top + c.grab.y};
        Drag(grab, {grab.x + c.by.x, grab.y + c.by.y});
        IRect want{r.left + c.expected.left, r.top + c.expected.top, r.right + c.expected.right, r.bottom + c.expected.bottom};
        EXPECT_EQ(RectOf(window), want) << c.what;
        // The low four bits of the command tell which edge or corner was grabbed, so they are
        // masked off before comparing.
        EXPECT_EQ(Commands().front() & 0xFFF0, static_cast<WPARAM>(SC_SIZE)) << c.what;
    }
    SetWindowPos(window, 0, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER);
    driver.Idle();
    // The left edge is dragged 300 pixels past the right one. The right side must stay put while
    // the left stops at the least tracking width from it.
    Drag({r.left + 1, r.top + 60}, {r.right + 300, r.top + 60});
    EXPECT_EQ(RectOf(window), (IRect{r.right - GetSystemMetrics(SM_CXMINTRACK), r.top, r.right, r.bottom})) << "never smaller than the least";
}

// The size is checked while the button is still down, to show that the window follows the cursor
// at once; Esc must then undo what is already on the screen.
TEST_F(SizingFrame, EscDuringASizePutsTheWindowBack) {
    StartFramed();
    IRect r = RectOf(window);
    IPoint corner{r.right - 2, r.bottom - 2};
    driver.MoveCursor(corner);
    driver.ButtonDown(corner);
    driver.MoveCursor({corner.x + 40, corner.y + 40});
    EXPECT_EQ(RectOf(window).right, r.right + 40) << "the window itself is the outline";
    driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(RectOf(window), r);
    // Esc ended the sizing with the button still held, so the release comes afterwards and belongs
    // to no drag.
    driver.ButtonUp({corner.x + 40, corner.y + 40});
}

TEST_F(SizingFrame, TheMaximiseBoxMaximisesAndRestoresAndADoubleClickDoesTheSame) {
    StartFramed();
    IRect r = RectOf(window);
    driver.Click(BoxAt(0));
    EXPECT_TRUE(IsZoomed(window));
    EXPECT_EQ(RectOf(window), Maximised()) << "the frame just past the screen's edges";
    // x = -2 is on the left frame, which lies off the screen while the window is maximised.
    EXPECT_EQ(Hit({-2, 200}), HTBORDER) << "a maximised window does not size";
    // The maximised window's caption begins at y = 0, so this point is on it.
    IPoint caption{200, 6};
    Drag(caption, {260, 60});
    EXPECT_EQ(RectOf(window), Maximised()) << "nor move";
    driver.Click(BoxAt(0));
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_EQ(RectOf(window), r) << "restored where it was";

    // The caption is in another place in each state: title is on it while the window is restored,
    // and caption while it is maximised.
    IPoint title{(r.left + r.right) / 2, r.top + Edge() + 4};
    driver.Click(title);
    driver.Click(title);
    EXPECT_TRUE(IsZoomed(window)) << "a double click on the caption";
    driver.Click(caption);
    driver.Click(caption);
    EXPECT_EQ(RectOf(window), r);
}

TEST_F(SizingFrame, ABoxPressedAndLetGoElsewhereDoesNothing) {
    StartFramed();
    IRect r = RectOf(window);
    IPoint box = BoxAt(0);
    driver.MoveCursor(box);
    driver.ButtonDown(box);
    // The face's left column, below the highlight's top rows.
    IPoint edge{box.x - BoxWidth() / 2, box.y};
    // A pressed box has shadow where a raised one has highlight, so this one pixel tells the two
    // states apart.
    EXPECT_EQ(driver.ScreenPixel(edge.x, edge.y), OnScreen(GetSysColor(COLOR_BTNSHADOW))) << "drawn pressed";
    driver.MoveCursor({box.x - 60, box.y + 40});
    EXPECT_EQ(driver.ScreenPixel(edge.x, edge.y), OnScreen(GetSysColor(COLOR_BTNHIGHLIGHT))) << "raised again off the box";
    driver.ButtonUp({box.x - 60, box.y + 40});
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_EQ(RectOf(window), r);
    EXPECT_EQ(driver.ScreenPixel(box.x, box.y), OnScreen(GetSysColor(COLOR_BTNTEXT))) << "the triangle of the maximise box";
    driver.Click(BoxAt(1));
    // The record holds this one command, which also shows that the press let go outside the
    // maximise box sent none.
    EXPECT_EQ(Commands(), (std::vector<WPARAM>{SC_MINIMIZE})) << "the minimise box asks the window";
}

TEST_F(SizingFrame, TheSystemMenuOffersWhatCanBeDoneNow) {
    StartFramed();
    struct Item {
        UINT id;
        bool normal;      // can be chosen while the window is as made
        bool maximised;   // and while it is maximised
    };
    const Item items[] = {
        {SC_RESTORE, false, true}, {SC_MOVE, true, false},  {SC_SIZE, true, false}, {SC_MINIMIZE, true, true},
        {SC_MAXIMIZE, true, false}, {SC_CLOSE, true, true}, {SC_TASKLIST, true, true},
    };
    // The second pass goes on with the same window, maximised by its box.
    for (bool zoomed : {false, true}) {
        if (zoomed) driver.Click(BoxAt(0));
        ASSERT_EQ(IsZoomed(window) != FALSE, zoomed);
        HMENU menu = GetSystemMenu(window, FALSE);
        // The seven commands below and two separators.
        EXPECT_EQ(GetMenuItemCount(menu), 9);
        for (const Item& item : items) {
            bool can = zoomed ? item.maximised : item.normal;
            // The whole state is compared, so a stray flag such as a check mark would fail too.
            EXPECT_EQ(GetMenuState(menu, item.id, MF_BYCOMMAND), can ? MF_ENABLED : MF_GRAYED)
                << std::hex << item.id << (zoomed ? " maximised" : " as made");
        }
        // TRUE throws away the window's own copy of the menu and goes back to the standard one.
        // The handle is fetched again in the next pass for that reason.
        GetSystemMenu(window, TRUE);
    }
}

// The letters are the menu's access keys: s for Size, x for Maximise, r for Restore.
TEST_F(SizingFrame, SizeAndMaximiseFromTheSystemMenuByTheKeys) {
    StartFramed();
    IRect r = RectOf(window);
    AltSpace();
    driver.Type("s");
    driver.KeyPress(VK_RIGHT);
    driver.KeyPress(VK_RIGHT);
    driver.KeyPress(VK_DOWN);
    driver.KeyPress(VK_LEFT);
    // Each arrow counts for 8 pixels: two Rights less one Left leave 8 across, and the one Down
    // leaves 8 down.
    EXPECT_EQ(RectOf(window), (IRect{r.left, r.top, r.right + 8, r.bottom + 8})) << "the first arrows pick the right and bottom edges";
    driver.KeyPress(VK_RETURN);
    // Return has kept the new size, so from here on both Esc and Restore must come back to this
    // rectangle and not to r.
    IRect sized = RectOf(window);
    AltSpace();
    driver.Type("s");
    driver.KeyPress(VK_UP);
    driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(RectOf(window), sized) << "Esc puts it back";
    AltSpace();
    driver.Type("x");
    EXPECT_TRUE(IsZoomed(window));
    AltSpace();
    driver.Type("r");
    EXPECT_FALSE(IsZoomed(window));
    EXPECT_EQ(RectOf(window), sized);
}

}  // namespace
}  // namespace menu_test
