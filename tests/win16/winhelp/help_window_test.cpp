// The help window as a user meets it: the text wrapped to the window, the
// keys and the scroll bar moving it, Esc, File Exit and the system menu
// closing it.
#include <string>

#include "help_task.h"

namespace help_test {
namespace {

using win16::winhelp::HelpLineHeight;
using win16::winhelp::HelpScrollLimit;
using win16::winhelp::HelpScrollPosition;
using win16::winhelp::HelpTextTop;

// A topic far longer than the window: numbered paragraphs of running text.
std::string LongTopic() {
    std::string text = "WIN16HELP 1\nTOPIC 5 A long topic\n";
    for (int p = 1; p <= 12; ++p) {
        text += "\nParagraph " + std::to_string(p) + ":";
        for (int w = 0; w < 30; ++w) text += " word" + std::to_string(w);
        text += "\n";
    }
    return text;
}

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
    IRect ScrollBar() const {
        IRect c = ClientOnScreen(help);
        return {c.right - GetSystemMetrics(SM_CXVSCROLL), c.top + HelpTextTop(help), c.right, c.bottom};
    }
    // Rows of the column holding ink, and the rightmost inked column.
    struct Ink {
        int rows = 0;
        int right = 0;
    };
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

TEST_F(HelpWindowTest, TheTextIsWrappedInsideItsColumn) {
    IRect column = TextColumn();
    Ink ink = InkIn(column);
    EXPECT_LT(ink.right, column.right - 4) << "no word runs under the scroll bar";
    EXPECT_GT(ink.rows, column.Height() / 2) << "the column is filled with lines";
    EXPECT_GT(HelpScrollLimit(help), column.Height()) << "the topic is longer than two windows";
}

TEST_F(HelpWindowTest, TheKeysScrollTheTextWithinItsLength) {
    int line = HelpLineHeight(help);
    int limit = HelpScrollLimit(help);
    ASSERT_GT(line, 0);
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

TEST_F(HelpWindowTest, TheScrollBarsArrowsAndTrackScroll) {
    IRect bar = ScrollBar();
    int line = HelpLineHeight(help);
    driver.Click({bar.left + 8, bar.bottom - 5});
    EXPECT_EQ(HelpScrollPosition(help), line) << "the down arrow";
    driver.Click({bar.left + 8, bar.bottom - 40});
    EXPECT_GT(HelpScrollPosition(help), 5 * line) << "the track below the thumb: a page";
    driver.Click({bar.left + 8, bar.top + 5});
    EXPECT_GT(HelpScrollPosition(help), 4 * line) << "the up arrow: one line back";
    driver.KeyPress(VK_END);
    driver.Click({bar.left + 8, bar.bottom - 5});
    EXPECT_EQ(HelpScrollPosition(help), HelpScrollLimit(help));
}

TEST_F(HelpWindowTest, EscClosesIt) {
    driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(HelpWindow(), 0);
    EXPECT_EQ(GetActiveWindow(), window);
}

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

TEST_F(HelpWindowTest, AShortTopicDoesNotScroll) {
    WriteHelpFile("short.hlp", "WIN16HELP 1\nTOPIC 1 Short\nJust a line.\n");
    ASSERT_TRUE(Help("short.hlp", HELP_CONTEXT, 1));
    EXPECT_EQ(HelpScrollLimit(help), 0);
    EXPECT_EQ(HelpScrollPosition(help), 0) << "a new topic starts at its top";
    driver.KeyPress(VK_END);
    EXPECT_EQ(HelpScrollPosition(help), 0);
}

}  // namespace
}  // namespace help_test
