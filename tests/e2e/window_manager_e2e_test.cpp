// The configuration dialog under a real window manager (openbox on Xvfb),
// looked at with the desktop's own tools: wmctrl lists it by its caption
// and closes it, xprop reads what it tells the manager. Its frame and
// caption stay the ones it draws; a dialog it owns is that window's,
// off the task bar; the manager's close is its system menu's Close.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "saver_session.h"

namespace e2e {
namespace {

// What `wmctrl -l` lists: window id and title.
struct ListEntry {
    std::string id;
    std::string title;
};

class UnderOpenbox : public SaverSession {
protected:
    UnderOpenbox() : SaverSession(std::vector<std::string>{"800x600x24"}) {}

    void SetUp() override {
        if (desktop::Run({"sh", "-c", "command -v openbox && command -v wmctrl"}).empty())
            GTEST_SKIP() << "openbox or wmctrl is not installed (scripts/setup.sh installs them)";
        // Its own settings, the system's, with a home of the test's own.
        Env env = x.Environment();
        env["HOME"] = dir.Make("home").string();
        env["XDG_CONFIG_HOME"] = dir.Make("openbox-config").string();
        manager_.emplace(
            Child::Start({"openbox"}, env, {}, "/dev/null", (dir.Path() / "openbox.err").string()));
        ASSERT_TRUE(WaitFor([&] { return x.Tool({"wmctrl", "-m"}).find("Openbox") != std::string::npos; }, 10s))
            << "openbox did not take the display: " << ReadFile(dir.Path() / "openbox.err");
    }

    std::vector<ListEntry> List() const {
        std::vector<ListEntry> out;
        std::istringstream lines(x.Tool({"wmctrl", "-l"}));
        std::string line;
        while (std::getline(lines, line)) {
            // "0x00400001  0 host Title with spaces"
            std::istringstream fields(line);
            std::string id, desktop, host;
            fields >> id >> desktop >> host;
            std::string title;
            std::getline(fields >> std::ws, title);
            out.push_back({id, title});
        }
        return out;
    }
    std::string IdOf(const std::string& title) const {
        for (const ListEntry& l : List())
            if (l.title == title) return l.id;
        return {};
    }
    bool Listed(const std::string& title) const { return !IdOf(title).empty(); }
    // The help window is titled after its topic.
    std::string HelpWindow() const {
        for (const ListEntry& l : List())
            if (l.title.rfind("Help - ", 0) == 0) return l.id;
        return {};
    }
    std::string Property(const std::string& id, const std::string& name) const {
        return x.Tool({"xprop", "-id", id, "-notype", name});
    }
    std::string Active() const { return x.Tool({"xprop", "-root", "-notype", "_NET_ACTIVE_WINDOW"}); }
    // A click at (dx, dy) within the window `id`.
    void ClickIn(const std::string& id, int dx, int dy) const {
        x.Xdotool({"mousemove", "--window", id, std::to_string(dx), std::to_string(dy), "click", "1"});
    }
    // Clicks until `done` (a click the dialog was not yet ready for, under a
    // loaded machine, is clicked again; the ones here do nothing twice).
    bool ClickUntil(const std::string& id, int dx, int dy, const std::function<bool()>& done) const {
        for (int attempt = 0; attempt < 5; ++attempt) {
            ClickIn(id, dx, dy);
            if (WaitFor(done, 2s)) return true;
        }
        return false;
    }
    // The configuration dialog up, listed by its caption.
    std::string OpenConfiguration(Child& dialog) {
        if (!WaitFor([&] { return Listed("Korvane") || !dialog.Running(); }, 10s) || !dialog.Running()) return {};
        std::this_thread::sleep_for(300ms);   // its first frame drawn, its focus taken
        return IdOf("Korvane");
    }

    std::optional<Child> manager_;
};

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// An id as xprop writes it (wmctrl pads it with zeros).
std::string Hex(const std::string& id) {
    std::ostringstream out;
    out << "0x" << std::hex << std::stoul(id, nullptr, 16);
    return out.str();
}

TEST_F(UnderOpenbox, TheDialogIsListedByItsCaptionKeepsItsOwnFrameAndTheManagersCloseIsCancel) {
    WriteFile(ControlIni(), "[ScreenSaver.Zadivor]\nSound=1\nPWProtected=0\n");
    Child dialog = Korvane("/c");
    const std::string id = OpenConfiguration(dialog);
    ASSERT_FALSE(id.empty()) << "wmctrl does not list the dialog: " << x.Tool({"wmctrl", "-l"}) << Stderr();

    EXPECT_EQ(Property(id, "WM_NAME"), "WM_NAME = \"Korvane\"\n");
    EXPECT_EQ(Property(id, "_NET_WM_NAME"), "_NET_WM_NAME = \"Korvane\"\n");
    EXPECT_EQ(Property(id, "WM_CLASS"), "WM_CLASS = \"korvane\", \"Korvane\"\n");
    EXPECT_TRUE(Has(Property(id, "WM_PROTOCOLS"), "WM_DELETE_WINDOW"));
    EXPECT_EQ(Property(id, "_MOTIF_WM_HINTS"), "_MOTIF_WM_HINTS = 0x2, 0x0, 0x0, 0x0, 0x0\n") << "no decorations";
    EXPECT_EQ(Property(id, "_NET_FRAME_EXTENTS"), "_NET_FRAME_EXTENTS = 0, 0, 0, 0\n")
        << "the manager drew no frame of its own";
    EXPECT_FALSE(Has(Property(id, "_NET_WM_STATE"), "SKIP_TASKBAR")) << "a window of its own is in the task bar";
    // Where win16 put it, as it asked the manager to keep it.
    std::string hints = Property(id, "WM_NORMAL_HINTS");
    std::string where = x.Tool({"xwininfo", "-id", id});
    auto at = hints.find("user specified location: ");
    ASSERT_NE(at, std::string::npos) << hints;
    std::istringstream location(hints.substr(at + 25));
    int left = -1, top = -1;
    char comma;
    location >> left >> comma >> top;
    EXPECT_TRUE(Has(where, "Absolute upper-left X:  " + std::to_string(left) + "\n")) << where << hints;
    EXPECT_TRUE(Has(where, "Absolute upper-left Y:  " + std::to_string(top) + "\n")) << where << hints;

    // Sound switched off in the dialog, then the manager's close: what
    // Cancel does, so nothing is written.
    ClickIn(id, 27, 58);   // the Sound On box
    std::this_thread::sleep_for(300ms);
    x.Tool({"wmctrl", "-c", "Korvane"});
    EXPECT_EQ(dialog.ExitCode(10s), 1) << "ended as the dialog ends it, whichever button" << Stderr();
    EXPECT_EQ(ReadFile(ControlIni()), "[ScreenSaver.Zadivor]\nSound=1\nPWProtected=0\n");
    EXPECT_FALSE(Listed("Korvane"));
}

TEST_F(UnderOpenbox, AModalDialogIsItsOwnersAndTheOwnerNeitherClosesNorTakesTheFocusFromIt) {
    WriteFile(ControlIni(), "[ScreenSaver.Zadivor]\nSound=0\nPWProtected=1\n");
    Child dialog = Korvane("/c");
    const std::string owner = OpenConfiguration(dialog);
    ASSERT_FALSE(owner.empty()) << Stderr();
    ASSERT_TRUE(ClickUntil(owner, 229, 129, [&] { return Listed("Change Password"); }))   // Set Password...
        << x.Tool({"wmctrl", "-l"});
    std::this_thread::sleep_for(300ms);
    const std::string change = IdOf("Change Password");

    EXPECT_EQ(Property(change, "WM_TRANSIENT_FOR"), "WM_TRANSIENT_FOR: window id # " + Hex(owner) + "\n");
    EXPECT_TRUE(Has(Property(change, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(Has(Property(change, "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_DIALOG"));
    EXPECT_TRUE(Has(Active(), Hex(change))) << Active();

    // The owner, disabled while the dialog is up, has no Close to choose.
    x.Tool({"wmctrl", "-c", "Korvane"});
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(Listed("Korvane"));
    EXPECT_TRUE(Listed("Change Password"));

    // Help opens a window of its own, in the task bar; the owner's entry
    // chosen then brings the modal dialog back, not the disabled owner.
    ASSERT_TRUE(ClickUntil(change, 128, 128, [&] { return !HelpWindow().empty(); }))   // its Help button
        << x.Tool({"wmctrl", "-l"});
    const std::string help = HelpWindow();
    EXPECT_FALSE(Has(Property(help, "_NET_WM_STATE"), "SKIP_TASKBAR"));
    ASSERT_TRUE(WaitFor([&] { return Has(Active(), Hex(help)); }, 5s)) << Active();
    x.Tool({"wmctrl", "-a", "Korvane"});
    EXPECT_TRUE(WaitFor([&] { return Has(Active(), Hex(change)); }, 5s))
        << Active();

    // Each closes as its Close does: help, the dialog (as Cancel), then the
    // configuration itself.
    x.Tool({"wmctrl", "-i", "-c", help});
    EXPECT_TRUE(WaitFor([&] { return HelpWindow().empty(); }, 5s));
    x.Tool({"wmctrl", "-c", "Change Password"});
    EXPECT_TRUE(WaitFor([&] { return !Listed("Change Password"); }, 5s));
    EXPECT_TRUE(Listed("Korvane"));
    x.Tool({"wmctrl", "-c", "Korvane"});
    EXPECT_EQ(dialog.ExitCode(10s), 1) << "ended as the dialog ends it, whichever button" << Stderr();
    EXPECT_FALSE(Has(ReadFile(ControlIni()), "Password=")) << "the dialog's Cancel wrote no password";
}

// The picture of docs/images/dialogs_in_the_taskbar.png (scripts/pictures.sh):
// the configuration dialog, its Change Password over it and the help window,
// under openbox with tint2's task bar, which lists the two windows of their
// own and not the dialog they own.
TEST_F(UnderOpenbox, PictureOfTheDialogsInTheTaskBar) {
    if (desktop::Run({"sh", "-c", "command -v tint2"}).empty())
        GTEST_SKIP() << "tint2 is not installed (scripts/pictures.sh installs it)";
    Env env = x.Environment();
    env["HOME"] = dir.Path() / "home";
    // A task bar alone, no clock: the picture is the same from run to run.
    const auto rc = dir.Path() / "tint2rc";
    WriteFile(rc, "panel_items = T\npanel_position = bottom center horizontal\npanel_size = 100% 30\n"
                  "task_text = 1\ntask_icon = 1\ntask_maximum_size = 180 30\n");
    x.Tool({"xsetroot", "-solid", "#008080"});
    Child bar = Child::Start({"tint2", "-c", rc.string()}, env, {}, "/dev/null", (dir.Path() / "tint2.err").string());
    WriteFile(ControlIni(), "[ScreenSaver.Zadivor]\nSound=1\nPWProtected=1\n");
    Child dialog = Korvane("/c");
    const std::string owner = OpenConfiguration(dialog);
    ASSERT_FALSE(owner.empty()) << Stderr();
    ASSERT_TRUE(ClickUntil(owner, 229, 129, [&] { return Listed("Change Password"); })) << x.Tool({"wmctrl", "-l"});
    std::this_thread::sleep_for(300ms);
    const std::string change = IdOf("Change Password");
    ASSERT_TRUE(ClickUntil(change, 128, 128, [&] { return !HelpWindow().empty(); })) << x.Tool({"wmctrl", "-l"});
    const std::string help = HelpWindow();
    // The help window beside the dialogs, and the configuration's entry chosen:
    // its modal dialog comes to the front.
    x.Tool({"wmctrl", "-i", "-r", help, "-e", "0,392,8,-1,-1"});
    x.Tool({"wmctrl", "-a", "Korvane"});
    ASSERT_TRUE(WaitFor([&] { return Has(Active(), Hex(change)); }, 5s)) << Active();
    std::this_thread::sleep_for(500ms);   // the task bar drawn again
    std::filesystem::create_directories(KORVANE_BINARY_DIR "/pictures");
    const std::string picture = KORVANE_BINARY_DIR "/pictures/dialogs_in_the_taskbar.png";
    x.Tool({"import", "-display", x.Display(), "-window", "root", picture});
    EXPECT_TRUE(std::filesystem::exists(picture));
    x.Tool({"wmctrl", "-c", "Korvane"});
    bar.Signal(SIGTERM);
}

}  // namespace
}  // namespace e2e
