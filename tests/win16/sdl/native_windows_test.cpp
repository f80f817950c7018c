// The mode logic of the native windows, over a system that writes down what
// it is asked: the saver's windows made, shown over black and holding the
// input before older ones go; windowed mode's windows moved rather than made
// again when only their place changed, made again when their size did, the
// active one focused before any goes.
#include "win16/backend/native/native_windows.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace win16;
using namespace win16::native;

namespace {

// Stands in for the window system and writes each call as a line of text, so that a test can
// compare the exact order of calls. Handles count up from 1 and are not used again after a
// Destroy, so a number in an expected list names one window for the whole test.
class RecordingSystem final : public NativeSystem {
public:
    std::vector<std::string> calls;

    // Kept apart from the calls, because the "make" line leaves the label out; an entry stays
    // after its window is destroyed.
    std::map<Handle, NativeLabel> labels;   // as each window was made

    Handle Make(const IRect& view, NativeRole role, const NativeLabel& label) override {
        Handle h = next_++;
        labels[h] = label;
        Note("make " + std::to_string(h) + " " + Rect(view) + (role == NativeRole::Saver ? " saver" : ""));
        return h;
    }
    // The owner is written only when there is one, so a line without "owned by" means the label
    // has none.
    void Relabel(Handle w, const NativeLabel& label) override {
        Note("relabel " + std::to_string(w) + " \"" + label.caption + "\"" +
             (label.owner ? " owned by " + std::to_string(*label.owner) : ""));
    }
    void Move(Handle w, const IRect& view) override { Note("move " + std::to_string(w) + " " + Rect(view)); }
    void Destroy(Handle w) override { Note("destroy " + std::to_string(w)); }
    void Show(Handle w, const ScreenView&, std::span<const IRect>, NativeFill fill) override {
        // Indexed by the value of NativeFill, so the texts must stay in the order of that enum.
        static const char* const kFills[] = {"damage", "over black", "whole"};
        Note("show " + std::to_string(w) + " " + kFills[static_cast<int>(fill)]);
    }
    // The handles are noted in the order given, the frontmost first.
    void Raise(std::span<const Handle> frontToBack) override {
        std::string order;
        for (Handle h : frontToBack) order += " " + std::to_string(h);
        Note("raise" + order);
    }
    void Focus(Handle w) override { Note("focus " + std::to_string(w)); }
    // Neither this nor HideCursor is noted, so the expected lists say nothing about when they are
    // called.
    bool HasFocus() override { return true; }
    void HideCursor(bool) override {}
    void Hold(std::span<const Handle> windows, uint64_t) override {
        std::string held;
        for (Handle h : windows) held += " " + std::to_string(h);
        Note("hold" + held);
    }
    void LetGo() override { Note("let go"); }
    // Hands over the calls and leaves the list empty, so each check sees only what happened since
    // the last one.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }

private:
    void Note(std::string call) { calls.push_back(std::move(call)); }
    static std::string Rect(const IRect& r) {
        return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.Width()) + "x" +
               std::to_string(r.Height());
    }
    Handle next_ = 1;
};

constexpr ISize kScreen{800, 600};

// GoogleTest builds a new fixture for each test, so handles start at 1 again. The system, being a
// member, outlives the NativeWindows made in a test's body.
class NativeWindowsOver : public ::testing::Test {
protected:
    RecordingSystem system;
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kScreen.width) * kScreen.height, 0);
    // Built from pixels, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    ScreenView screen{kScreen, pixels};

    // The windows are listed front to back, the order in which "raise" then names them. The
    // saver's tests leave the list empty.
    void Present(NativeWindows& windows, bool saverMode, std::vector<TopLevelWindow> shown = {}) {
        PresentInfo info;
        info.saverMode = saverMode;
        info.windows = shown;
        windows.Present(screen, {}, info, 0);
    }
};

using Calls = std::vector<std::string>;

TEST_F(NativeWindowsOver, TheSaversNewWindowsHoldTheInputBeforeTheOldGo) {
    const IRect left = IRect::FromSize(0, 0, 400, 600), right = IRect::FromSize(400, 0, 400, 600);
    NativeWindows windows(system, {IRect::FromSize(0, 0, 800, 600)});
    Present(windows, true);
    EXPECT_EQ(system.Take(), (Calls{"let go", "make 1 0,0 800x600 saver", "show 1 over black", "hold 1"}));
    Present(windows, true);
    EXPECT_EQ(system.Take(), (Calls{"show 1 damage"})) << "held already";

    // Relayout shows the new windows itself, without waiting for the next Present. Windows 2 and 3
    // hold the input before 1 is destroyed, so there is no moment at which no window holds it.
    windows.Relayout({left, right}, 0);
    EXPECT_EQ(system.Take(), (Calls{"make 2 0,0 400x600 saver", "make 3 400,0 400x600 saver", "show 2 over black",
                                    "show 3 over black", "hold 2 3", "destroy 1"}));
    windows.Relayout({left, right}, 0);
    EXPECT_TRUE(system.Take().empty()) << "the same layout again changes nothing";

    Present(windows, false);
    EXPECT_EQ(system.Take(), (Calls{"let go", "destroy 2", "destroy 3"})) << "windowed mode: the input let go first";
}

TEST_F(NativeWindowsOver, AWindowMovedIsMovedAndOneResizedMadeAgainAfterTheFocusMoved) {
    NativeWindows windows(system, {});
    TopLevelWindow a{1, IRect::FromSize(10, 10, 200, 100), false, false, "a", 0};
    TopLevelWindow b{2, IRect::FromSize(300, 200, 200, 100), false, true, "b", 0};
    // b is in front, but a is made first and becomes handle 1, while b becomes 2. The handles here
    // follow the order of making, not the ids in the TopLevelWindow, though the two happen to
    // agree.
    Present(windows, false, {b, a});
    EXPECT_EQ(system.Take(), (Calls{"let go", "make 1 10,10 200x100", "make 2 300,200 200x100", "raise 2 1", "focus 2",
                                    "show 1 over black", "show 2 over black"}))
        << "made back to front, the active one focused";

    // The size stays 200 by 100, so handle 2 is kept. Order and active window are unchanged as
    // well, so no raise or focus is expected.
    b.rect = IRect::FromSize(320, 210, 200, 100);   // dragged
    Present(windows, false, {b, a});
    EXPECT_EQ(system.Take(), (Calls{"move 2 320,210 200x100", "show 1 damage", "show 2 whole"}))
        << "moved, and shown whole at its new place";

    // The width goes from 200 to 250, so a gets the new handle 3 and its old window 1 goes. b
    // keeps window 2 and needs only its damage shown.
    a.rect = IRect::FromSize(10, 10, 250, 100);   // resized, and now active
    a.active = true;
    b.active = false;
    Present(windows, false, {a, b});
    EXPECT_EQ(system.Take(), (Calls{"make 3 10,10 250x100", "raise 3 2", "focus 3", "destroy 1", "show 2 damage",
                                    "show 3 over black"}))
        << "the new one made and focused before the old one goes";

    // Window 3 had the focus already and gets it again, before window 2 is destroyed.
    Present(windows, false, {a});
    EXPECT_EQ(system.Take(), (Calls{"raise 3", "focus 3", "destroy 2", "show 3 damage"}))
        << "a window that goes hands the focus back to the active one first";
}

TEST_F(NativeWindowsOver, WhatLiesOffTheScreenIsNotShown) {
    NativeWindows windows(system, {});
    // Reaches from 700,500 to 900,700 while the screen ends at 800,600, so 100 by 100 is left.
    TopLevelWindow past{1, IRect::FromSize(700, 500, 200, 200), false, true, "", 0};
    // Starts at x 900, past the right edge at 800, so it uses up no handle and is missing from
    // "raise" too.
    TopLevelWindow off{2, IRect::FromSize(900, 0, 100, 100), false, false, "", 0};
    Present(windows, false, {past, off});
    EXPECT_EQ(system.Take(), (Calls{"let go", "make 1 700,500 100x100", "raise 1", "focus 1", "show 1 over black"}))
        << "cut at the screen's edge; a window wholly off it gets none";
}

// Owners are given as ids and must reach the system as handles. From back to front stray becomes
// window 1, owner 2 and dialog 3, so the dialog's owner id 7 turns into handle 2. The stray's
// owner id 5 is in no list and turns into no owner.
TEST_F(NativeWindowsOver, AWindowIsLabelledWithItsCaptionAndItsOwnersWindowAndTellsWhatChanges) {
    NativeWindows windows(system, {});
    TopLevelWindow owner{7, IRect::FromSize(10, 10, 300, 200), false, false, "Settings", 0};
    TopLevelWindow dialog{9, IRect::FromSize(40, 40, 200, 100), false, true, "Password", 7};
    TopLevelWindow stray{11, IRect::FromSize(400, 40, 200, 100), false, false, "Stray", 5};   // its owner unseen
    Present(windows, false, {dialog, owner, stray});
    // Thrown away only to empty the list; the labels are read from the map instead.
    system.Take();
    // Made back to front: the owner first, so that its dialog can name it.
    EXPECT_EQ(system.labels[2], (NativeLabel{"Settings", std::nullopt}));
    EXPECT_EQ(system.labels[3], (NativeLabel{"Password", 2}));
    EXPECT_EQ(system.labels[1], (NativeLabel{"Stray", std::nullopt})) << "an owner without a window is none";

    Present(windows, false, {dialog, owner, stray});
    EXPECT_EQ(system.Take(), (Calls{"show 1 damage", "show 2 damage", "show 3 damage"})) << "nothing changed";

    // A new caption alone relabels window 3 in place; it is neither made again nor raised.
    dialog.caption = "Change Password";
    Present(windows, false, {dialog, owner, stray});
    EXPECT_EQ(system.Take(), (Calls{"relabel 3 \"Change Password\" owned by 2", "show 1 damage", "show 2 damage",
                                    "show 3 damage"}));

    // The owner hidden: its dialog is told before the owner's window goes.
    Present(windows, false, {dialog, stray});
    // Only the order of two calls matters here, so they are looked up and the rest of the list is
    // left open. The dialog's new label names no owner, and it must come before window 2, the
    // owner it named until then, is destroyed.
    Calls calls = system.Take();
    auto relabel = std::find(calls.begin(), calls.end(), "relabel 3 \"Change Password\"");
    auto destroy = std::find(calls.begin(), calls.end(), "destroy 2");
    // Ends the test when the relabel is missing, as comparing its place would then mean nothing,
    // and prints the calls that were made.
    ASSERT_NE(relabel, calls.end()) << ::testing::PrintToString(calls);
    EXPECT_LT(relabel, destroy);
}

}  // namespace
