// SC_MOVE by the keys and by dragging the caption: where the window ends.
#include "menu_task.h"

namespace menu_test {
namespace {

class Move : public MenuTaskTest {
protected:
    // Set the script first. Alt+Space opens the menu and "m" picks Move, which the default script
    // does not swallow, so DefWindowProc carries it out. On return the window is waiting for arrow
    // keys.
    void StartMoving() {
        Start();
        AltSpace();
        driver.Type("m");
    }
    // Shifts both corners, so comparing with it checks the size as well as the place.
    IRect Moved(int dx, int dy) const { return script.rect.Offset(dx, dy); }
};

TEST_F(Move, ArrowKeysMoveTheWindowAndEnterKeepsIt) {
    script = {};
    StartMoving();
    for (int i = 0; i < 3; ++i) driver.KeyPress(VK_RIGHT);
    driver.KeyPress(VK_DOWN);
    driver.KeyPress(VK_DOWN);
    driver.KeyPress(VK_LEFT);
    // One key press is 8 pixels: three right less one left is 16, two down is 16, taking (100, 80)
    // to (116, 96).
    EXPECT_EQ(RectOf(window), Moved(2 * 8, 2 * 8)) << "the window itself follows the keys";
    driver.KeyPress(VK_RETURN);
    EXPECT_EQ(RectOf(window), Moved(16, 16));
    driver.KeyPress(VK_RIGHT);
    EXPECT_EQ(RectOf(window), Moved(16, 16)) << "the move has ended";
}

TEST_F(Move, EscPutsTheWindowBack) {
    script = {};
    StartMoving();
    driver.KeyPress(VK_UP);
    driver.KeyPress(VK_LEFT);
    EXPECT_EQ(RectOf(window), Moved(-8, -8));
    driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(RectOf(window), script.rect);
}

TEST_F(Move, KeysKeepTheWindowOnTheScreen) {
    script = {};
    // One Left from x 4 would reach -4, and three Ups from y 20 go 12, 4, -4; both must stop at 0
    // with the size kept.
    script.rect = {4, 20, 204, 120};
    StartMoving();
    driver.KeyPress(VK_LEFT);
    driver.KeyPress(VK_UP);
    driver.KeyPress(VK_UP);
    driver.KeyPress(VK_UP);
    driver.KeyPress(VK_RETURN);
    EXPECT_EQ(RectOf(window), IRect::FromSize(0, 0, 200, 100));
}

TEST_F(Move, DraggingTheCaptionMovesTheWindowWithThePointer) {
    script = {};
    Start();
    IPoint grab = CaptionPoint();
    driver.ButtonDown(grab);
    driver.MoveCursor({grab.x + 30, grab.y + 10});
    EXPECT_EQ(RectOf(window), Moved(30, 10));
    // Offsets count from the grab point, not from the previous position, so the result is (55, 40)
    // and not the sum of both moves.
    driver.MoveCursor({grab.x + 55, grab.y + 40});
    driver.ButtonUp({grab.x + 55, grab.y + 40});
    EXPECT_EQ(RectOf(window), Moved(55, 40));
    driver.MoveCursor({grab.x + 100, grab.y + 100});
    EXPECT_EQ(RectOf(window), Moved(55, 40)) << "released: the drag is over";
    ASSERT_FALSE(commands.empty());
    // 0xF010 | 2, or 0xF012: a drag arrives as a system command too.
    EXPECT_EQ(commands.front().first, SC_MOVE | HTCAPTION);
}

TEST_F(Move, ADragStopsAtTheScreensEdgesAndEscUndoesIt) {
    script = {};
    Start();
    IPoint grab = CaptionPoint();
    driver.ButtonDown(grab);
    driver.MoveCursor({grab.x + 1000, grab.y + 1000});
    IRect kept = RectOf(window);
    EXPECT_EQ(kept.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(kept.bottom, GetSystemMetrics(SM_CYSCREEN));
    // Esc comes while the button is still down, so the later release, far away, must not move the
    // window again.
    driver.KeyPress(VK_ESCAPE);
    EXPECT_EQ(RectOf(window), script.rect);
    driver.ButtonUp({grab.x + 1000, grab.y + 1000});
    EXPECT_EQ(RectOf(window), script.rect);
}

TEST_F(Move, AClickOnTheCaptionWithoutMovingLeavesTheWindowWhereItWas) {
    script = {};
    Start();
    // The press starts a move, but releasing at the same point leaves a zero offset.
    driver.Click(CaptionPoint());
    EXPECT_EQ(RectOf(window), script.rect);
}

}  // namespace
}  // namespace menu_test
