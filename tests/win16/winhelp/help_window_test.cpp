// The help window as a user meets it: the text wrapped to the window, the
// keys and the scroll bar moving it, Esc, File Exit and the system menu
// closing it.
#include <set>
#include <string>

#include "help_task.h"

namespace help_test {
namespace {

using win16::winhelp::HelpLineHeight;
using win16::winhelp::HelpScrollLimit;
using win16::winhelp::HelpScrollPosition;
using win16::winhelp::HelpScrollBar;
using win16::winhelp::HelpTextTop;
using win16::winhelp::kWheelLines;
using win16::winhelp::ScrollBarParts;

// A topic far longer than the window: numbered paragraphs of running text.
std::string LongTopic(int paragraphs = 12) {
    // Each paragraph is a single line in the file, a blank line and then "Paragraph 1: word0 word1
    // ... word29", so the line breaks inside it on the screen come from the window's own wrapping.
    // Context 5 is the number the tests ask for.
    std::string text = "WIN16HELP 1\nTOPIC 5 A long topic\n";
    for (int p = 1; p <= paragraphs; ++p) {
        text += "\nParagraph " + std::to_string(p) + ":";
        for (int w = 0; w < 30; ++w) text += " word" + std::to_string(w);
        text += "\n";
    }
    return text;
}

// Opens the long topic before each test and offers ways to measure it on the screen. The
// rectangles are worked out from the live window at each call, in screen coordinates, so they stay
// right after the frame is sized or maximised.
class HelpWindowTest : public HelpTaskTest {
protected:
    void SetUp() override {
        HelpTaskTest::SetUp();
        WriteHelpFile("long.hlp", LongTopic());
        ASSERT_TRUE(Help("long.hlp", HELP_CONTEXT, 5));
        help = HelpWindow();
        ASSERT_NE(help, 0);
    }
    // The text column: the client area below the menu and button bars, left
    // of the scroll bar.
    IRect TextColumn() const {
        IRect c = ClientOnScreen(help);
        return {c.left, c.top + HelpTextTop(help), c.right - GetSystemMetrics(SM_CXVSCROLL), c.bottom};
    }
    // Shares its left edge with the right edge of TextColumn, so the two together cover the area
    // below the bars without overlapping.
    IRect ScrollBar() const {
        IRect c = ClientOnScreen(help);
        return {c.right - GetSystemMetrics(SM_CXVSCROLL), c.top + HelpTextTop(help), c.right, c.bottom};
    }
    // Rows of the column holding ink, and the rightmost inked column.
    struct Ink {
        int rows = 0;
        int right = 0;
    };
    // Counts a pixel as ink if it has exactly the window text colour. The right and bottom edges
    // of r are left out, and the rightmost column is a screen x, to be compared with other screen
    // positions. Both results stay 0 when there is no ink.
    Ink InkIn(const IRect& r) const {
        Ink ink;
        uint32_t text = OnScreen(GetSysColor(COLOR_WINDOWTEXT));
        for (int y = r.top; y < r.bottom; ++y) {
            bool any = false;
            for (int x = r.left; x < r.right; ++x) {
                if (driver.ScreenPixel(x, y) != text) continue;
                any = true;
                ink.right = std::max(ink.right, x);
            }
            ink.rows += any ? 1 : 0;
        }
        return ink;
    }
    // A copy of the column, row by row, for comparing two moments pixel by pixel. Copies compare
    // usefully only while the column keeps its size.
    std::vector<uint32_t> ColumnPixels() const {
        std::vector<uint32_t> out;
        IRect r = TextColumn();
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) out.push_back(driver.ScreenPixel(x, y));
        }
        return out;
    }
    HWND help = 0;
};

// The scroll limit is what is left of the text after the part on show, so a limit greater than the
// column's height means a text of more than two columns' height.
TEST_F(HelpWindowTest, TheTextIsWrappedInsideItsColumn) {
    IRect column = TextColumn();
    Ink ink = InkIn(column);
    EXPECT_LT(ink.right, column.right - 4) << "no word runs under the scroll bar";
    EXPECT_GT(ink.rows, column.Height() / 2) << "the column is filled with lines";
    EXPECT_GT(HelpScrollLimit(help), column.Height()) << "the topic is longer than two windows";
}

// Checks both the position and the pixels, since a position could change without the text being
// drawn again. At either end the keys are pressed once more to show that the position stops there.
TEST_F(HelpWindowTest, TheKeysScrollTheTextWithinItsLength) {
    int line = HelpLineHeight(help);
    int limit = HelpScrollLimit(help);
    ASSERT_GT(line, 0);
    // Taken before any key, so that Down can be seen to change the picture and Up to bring back
    // exactly the same one.
    std::vector<uint32_t> top = ColumnPixels();
    driver.KeyPress(VK_DOWN);
    EXPECT_EQ(HelpScrollPosition(help), line);
    EXPECT_NE(ColumnPixels(), top) << "the text moved on the screen";
    driver.KeyPress(VK_UP);
    EXPECT_EQ(HelpScrollPosition(help), 0);
    EXPECT_EQ(ColumnPixels(), top) << "and back";
    driver.KeyPress(VK_UP);
    EXPECT_EQ(HelpScrollPosition(help), 0) << "not above the top";
    driver.KeyPress(VK_NEXT);
    int page = HelpScrollPosition(help);
    EXPECT_GT(page, 5 * line);
    driver.KeyPress(VK_PRIOR);
    EXPECT_EQ(HelpScrollPosition(help), 0);
    driver.KeyPress(VK_END);
    EXPECT_EQ(HelpScrollPosition(help), limit);
    driver.KeyPress(VK_DOWN);
    driver.KeyPress(VK_NEXT);
    EXPECT_EQ(HelpScrollPosition(help), limit) << "not below the end";
    driver.KeyPress(VK_HOME);
    EXPECT_EQ(HelpScrollPosition(help), 0);
}

// The clicks build on one another: a line down, then a page more, then a line back. A position
// above 5 lines less one line is still above 4, which is why the third check uses the lower
// number.
TEST_F(HelpWindowTest, TheScrollBarsArrowsAndTrackScroll) {
    IRect bar = ScrollBar();
    int line = HelpLineHeight(help);
    driver.Click({bar.left + 8, bar.bottom - 5});
    EXPECT_EQ(HelpScrollPosition(help), line) << "the down arrow";
    driver.Click({bar.left + 8, bar.bottom - 40});
    EXPECT_GT(HelpScrollPosition(help), 5 * line) << "the track below the thumb: a page";
    driver.Click({bar.left + 8, bar.top + 5});
    EXPECT_GT(HelpScrollPosition(help), 4 * line) << "the up arrow: one line back";
    // From the end, the down arrow has nowhere to go and must leave the position at the limit.
    driver.KeyPress(VK_END);
    driver.Click({bar.left + 8, bar.bottom - 5});
    EXPECT_EQ(HelpScrollPosition(help), HelpScrollLimit(help));
}

TEST_F(HelpWindowTest, EscClosesIt) {
    driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(HelpWindow(), 0);
    EXPECT_EQ(GetActiveWindow(), window);
}

// The third modifier is Alt, as in the menus' own tests. The task's window is still open at the
// end, yet the count of GDI objects must be 0, so whatever the help window created has to be
// released when it closes.
TEST_F(HelpWindowTest, FileExitClosesIt) {
    driver.KeyPress('F', {false, false, true});
    driver.Type("x");
    EXPECT_EQ(HelpWindow(), 0);
    EXPECT_EQ(GetActiveWindow(), window);
    EXPECT_EQ(driver.CurrentAccounting().gdiObjects, 0);
}

TEST_F(HelpWindowTest, TheSystemMenusCloseClosesIt) {
    driver.KeyPress(VK_SPACE, {false, false, true});
    driver.Type("c");
    EXPECT_EQ(HelpWindow(), 0);
}

// The same window takes the new file, so the handle from SetUp still serves. With a limit of 0,
// End has to leave the position at 0.
TEST_F(HelpWindowTest, AShortTopicDoesNotScroll) {
    WriteHelpFile("short.hlp", "WIN16HELP 1\nTOPIC 1 Short\nJust a line.\n");
    ASSERT_TRUE(Help("short.hlp", HELP_CONTEXT, 1));
    EXPECT_EQ(HelpScrollLimit(help), 0);
    EXPECT_EQ(HelpScrollPosition(help), 0) << "a new topic starts at its top";
    driver.KeyPress(VK_END);
    EXPECT_EQ(HelpScrollPosition(help), 0);
}

// The black rows of a column of the track away from the arrows' glyphs:
// the lines the arrow boxes and the thumb are drawn with.
std::set<int> BlackRowsInTrack(const win16::headless::Driver& driver, const IRect& track) {
    // Looks at one column, 3 pixels in from the track's left edge, and collects the screen rows
    // that are pure black there. A set lets the caller list the expected rows in any order and
    // with repeats.
    std::set<int> rows;
    for (int y = track.top; y < track.bottom; ++y) {
        if (driver.ScreenPixel(track.left + 3, y) == 0) rows.insert(y);
    }
    return rows;
}

// Tries three lengths, at the top and at the end, and compares the reported thumb with what is
// drawn. The parts come in client coordinates; the window stays where it is, so its origin is read
// once.
TEST_F(HelpWindowTest, TheThumbIsASquareAsWideAsTheBarWhateverTheLength) {
    IRect c = ClientOnScreen(help);
    int size = GetSystemMetrics(SM_CXVSCROLL);
    for (int paragraphs : {5, 12, 80}) {
        WriteHelpFile("len.hlp", LongTopic(paragraphs));
        ASSERT_TRUE(Help("len.hlp", HELP_CONTEXT, 5));
        for (bool atEnd : {false, true}) {
            if (atEnd) driver.KeyPress(VK_END);
            ScrollBarParts parts = HelpScrollBar(help);
            IRect track = parts.track.Offset(c.left, c.top);
            IRect thumb = parts.thumb.Offset(c.left, c.top);
            std::string what = std::to_string(paragraphs) + " paragraphs" + (atEnd ? ", at the end" : ", at the top");
            EXPECT_EQ(thumb.Height(), size) << what;
            EXPECT_EQ(thumb.Width(), size) << what;
            EXPECT_EQ(atEnd ? thumb.bottom : thumb.top, atEnd ? track.bottom : track.top) << what;
            // Four rows go in but three remain: at the top the thumb's first row is also the
            // track's, and at the end their last rows are the same.
            std::set<int> drawn{track.top, track.bottom - 1, thumb.top, thumb.bottom - 1};
            EXPECT_EQ(BlackRowsInTrack(driver, track), drawn) << what << ": the arrows' lines and the thumb's, one shared";
        }
        // The next length uses the same file name and topic number, so the position is put back to
        // the top here before the next round checks it.
        driver.KeyPress(VK_HOME);
    }
    WriteHelpFile("short.hlp", "WIN16HELP 1\nTOPIC 1 Short\nJust a line.\n");
    ASSERT_TRUE(Help("short.hlp", HELP_CONTEXT, 1));
    EXPECT_TRUE(HelpScrollBar(help).thumb.Empty()) << "nothing to scroll: no thumb";
}

// The thumb's top can move by the track's height less its own, and that travel stands for the
// whole scroll limit. The button is held from the first move to the release, and the last move
// shows that the cursor alone no longer scrolls.
TEST_F(HelpWindowTest, DraggingTheThumbScrollsInProportion) {
    IRect c = ClientOnScreen(help);
    ScrollBarParts parts = HelpScrollBar(help);
    IRect track = parts.track.Offset(c.left, c.top);
    IRect thumb = parts.thumb.Offset(c.left, c.top);
    IPoint grab{(thumb.left + thumb.right) / 2, thumb.top + 3};
    int travel = track.Height() - thumb.Height();
    IPoint half{grab.x, grab.y + travel / 2};
    driver.MoveCursor(grab);
    driver.ButtonDown(grab);
    driver.MoveCursor(half);
    int limit = HelpScrollLimit(help);
    // One pixel of travel is worth limit / travel pixels of text, so the result may be off by that
    // much and one for rounding. With a limit of 600 and a travel of 150, half is 300, give or
    // take 5.
    EXPECT_NEAR(HelpScrollPosition(help), limit / 2, limit / travel + 1) << "half the travel, half the text";
    driver.MoveCursor({grab.x, track.bottom + 50});
    EXPECT_EQ(HelpScrollPosition(help), limit) << "past the end: the end";
    driver.ButtonUp({grab.x, track.bottom + 50});
    driver.MoveCursor(grab);
    EXPECT_EQ(HelpScrollPosition(help), limit) << "the drag ended with the button";
}

// Negative notches go down the text. The turns add up at three lines a notch: 3, then 3 + 6 = 9,
// then 9 - 3 = 6. Three notches up would give -3, so the position stops at 0 and stays there for
// the last turn.
TEST_F(HelpWindowTest, EachNotchOfTheWheelScrollsThreeLines) {
    int line = HelpLineHeight(help);
    IRect column = TextColumn();
    IPoint over{(column.left + column.right) / 2, (column.top + column.bottom) / 2};
    struct Turn {
        int notches;
        int expected;   // in lines
    };
    const Turn turns[] = {{-1, 3}, {-2, 9}, {1, 6}, {3, 0}, {1, 0}};
    for (const Turn& t : turns) {
        driver.Wheel(over, t.notches);
        EXPECT_EQ(HelpScrollPosition(help), t.expected * line) << t.notches << " notches";
    }
    EXPECT_EQ(kWheelLines, 3);
    // Asks for 3000 lines, far more than the topic has, to reach the limit from the top in one
    // turn.
    driver.Wheel(over, -1000);
    EXPECT_EQ(HelpScrollPosition(help), HelpScrollLimit(help)) << "never below the end";
}

// Drags the bottom right corner, so the top left must stay put. The window also becomes 60 taller,
// which by itself would lower the limit; it still has to rise, because the narrower column wraps
// into more lines.
TEST_F(HelpWindowTest, SizingTheFrameRewrapsTheTextAndMaximiseFillsTheScreen) {
    IRect before = RectOf(help);
    int limitBefore = HelpScrollLimit(help);
    // Two pixels inside the frame's corner, where it can be grabbed for sizing.
    IPoint corner{before.right - 2, before.bottom - 2};
    IPoint to{corner.x - 120, corner.y + 60};
    driver.MoveCursor(corner);
    driver.ButtonDown(corner);
    driver.MoveCursor(to);
    driver.ButtonUp(to);
    IRect sized = RectOf(help);
    EXPECT_EQ(sized, (IRect{before.left, before.top, before.right - 120, before.bottom + 60}));
    EXPECT_GT(HelpScrollLimit(help), limitBefore) << "a narrower column holds more lines";
    IRect c = ClientOnScreen(help);
    EXPECT_EQ(HelpScrollBar(help).bar.right - 1, c.Width()) << "the scroll bar keeps to the right edge, on the frame's line";
    EXPECT_LT(InkIn(TextColumn()).right, TextColumn().right - 4) << "rewrapped inside the column";

    // This name hides the task's window of the same name for the rest of the test.
    IRect window = RectOf(help);
    int edge = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXBORDER);
    int box = GetSystemMetrics(SM_CXSIZE) + GetSystemMetrics(SM_CXBORDER);
    // The middle of the last box in the caption: in from the right by the frame's edge and half a
    // box. With an edge of 5 and a box of 19 that is 5 + 9 = 14 pixels.
    IPoint maximise{window.right - edge - box / 2, window.top + edge + 6};
    driver.Click(maximise);
    ASSERT_TRUE(IsZoomed(help));
    EXPECT_EQ(GetActiveWindow(), help) << "still the active window";
    EXPECT_EQ(ClientOnScreen(help).Width(), driver.ScreenSize().width);
    EXPECT_LT(HelpScrollLimit(help), limitBefore) << "a wider column, fewer lines";
    IRect zoomed = RectOf(help);
    // Once maximised, the box at the same place in the new frame restores the window, to the
    // dragged size and not the first one.
    driver.Click({zoomed.right - edge - box / 2, zoomed.top + edge + 6});
    EXPECT_FALSE(IsZoomed(help));
    EXPECT_EQ(RectOf(help), sized) << "restored";
}

// Drags the corner far past the window's top left, which asks for less than nothing, so the frame
// must stop at the smallest tracking size. The position has to stay between 0 and the limit even
// with hardly any room for text.
TEST_F(HelpWindowTest, AtTheSmallestSizeTheTextStillScrollsWithinItsLength) {
    IRect before = RectOf(help);
    IPoint corner{before.right - 2, before.bottom - 2};
    driver.MoveCursor(corner);
    driver.ButtonDown(corner);
    driver.MoveCursor({before.left - 300, before.top - 300});
    driver.ButtonUp({before.left - 300, before.top - 300});
    IRect least = RectOf(help);
    EXPECT_EQ(least.Width(), GetSystemMetrics(SM_CXMINTRACK));
    EXPECT_EQ(least.Height(), GetSystemMetrics(SM_CYMINTRACK));
    // The first three keys push against the end of the text and the last two against its top, with
    // the range checked after each.
    for (uint8_t key : {VK_END, VK_NEXT, VK_DOWN, VK_HOME, VK_UP}) {
        driver.KeyPress(key);
        EXPECT_GE(HelpScrollPosition(help), 0);
        EXPECT_LE(HelpScrollPosition(help), HelpScrollLimit(help));
    }
    driver.Wheel({least.left + 20, least.top + 10}, -2);
    EXPECT_LE(HelpScrollPosition(help), HelpScrollLimit(help));
    // The earlier drag went on after the frame had stopped shrinking, so the corner is grabbed
    // afresh at the same 2 pixel offset. Only then does letting go at the old corner give exactly
    // the old size.
    driver.MoveCursor({least.right - 2, least.bottom - 2});
    driver.ButtonDown({least.right - 2, least.bottom - 2});
    driver.MoveCursor({before.right - 2, before.bottom - 2});
    driver.ButtonUp({before.right - 2, before.bottom - 2});
    EXPECT_EQ(RectOf(help), before) << "and back to its size, the text laid out again";
    EXPECT_LT(InkIn(TextColumn()).right, TextColumn().right - 4);
}

TEST_F(HelpWindowTest, MinimiseHidesItAndTheNextCallShowsItAgain) {
    IRect frame = RectOf(help);
    int edge = GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CXBORDER);
    int box = GetSystemMetrics(SM_CXSIZE) + GetSystemMetrics(SM_CXBORDER);
    // One box to the left of the maximise box, so a whole box more is taken off: with an edge of 5
    // and a box of 19, 5 + 19 + 9 = 33 pixels from the right.
    driver.Click({frame.right - edge - box - box / 2, frame.top + edge + 6});
    EXPECT_EQ(HelpWindow(), help) << "still open";
    EXPECT_FALSE(IsWindowVisible(help));
    EXPECT_EQ(GetActiveWindow(), window) << "the task's window is active again";
    // Asks for the topic it already had. The same handle must become visible and active again, not
    // a second window.
    ASSERT_TRUE(Help("long.hlp", HELP_CONTEXT, 5));
    EXPECT_TRUE(IsWindowVisible(help));
    EXPECT_EQ(GetActiveWindow(), help);
}

}  // namespace
}  // namespace help_test
