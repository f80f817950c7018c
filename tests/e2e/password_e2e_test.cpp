// Password protection as a user meets it on a real display: set through the
// configuration dialog, then asked for by the running saver, whose animation
// goes on behind the prompt.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "test_support/e2e/saver_session.h"

namespace e2e {
namespace {

class PasswordSession : public SaverSession {
protected:
    long Count(const char* colour) {
        auto counts = x.ColourCounts(dir.Path());
        auto it = counts.find(colour);
        return it == counts.end() ? 0 : it->second;
    }
    // Waits until `done` holds, while `program` runs.
    bool WaitUntil(Child& program, const std::function<bool()>& done) {
        auto until = std::chrono::steady_clock::now() + kPatience;
        while (std::chrono::steady_clock::now() < until && program.Running()) {
            if (done()) return true;
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
    // Waits until the area of `colour` on the screen has changed from
    // `before`, and returns the new area.
    long AfterChange(Child& program, const char* colour, long before) {
        long now = before;
        WaitUntil(program, [&] {
            now = Count(colour);
            return now != before;
        });
        return now;
    }
    bool Reaches(Child& program, const char* colour, long value) {
        return WaitUntil(program, [&] { return Count(colour) == value; });
    }
    std::string StoredValue(const std::string& key) {
        const std::string file = ReadFile(ControlIni());
        const size_t at = file.find("\n" + key + "=");
        if (at == std::string::npos) return "(none)";
        const size_t begin = at + key.size() + 2;
        return file.substr(begin, file.find('\n', begin) - begin);
    }
};

TEST_F(PasswordSession, ASetPasswordIsStoredEncodedFromTheConfigurationDialog) {
    Child configure = Korvane("/c");
    const long dialog = AfterChange(configure, kActiveCaption, 0);
    ASSERT_GT(dialog, 0) << "the configuration dialog never showed; " << Stderr();

    x.Xdotool({"key", "alt+p"});        // "&Password Protected", which takes the focus
    x.Xdotool({"key", "shift+Tab"});    // back to "&Set Password..."
    x.Xdotool({"key", "space"});
    const long change = AfterChange(configure, kActiveCaption, dialog);
    ASSERT_NE(change, dialog) << "the change-password dialog never showed";
    x.Tool({"/usr/bin/import", "-window", "root", (dir.Path() / "change.png").string()});

    x.Xdotool({"type", "--delay", "50", "abc"});
    x.Xdotool({"key", "Tab"});
    x.Xdotool({"type", "--delay", "50", "ABC"});   // the copy may differ in case
    x.Xdotool({"key", "Return"});
    ASSERT_TRUE(Reaches(configure, kActiveCaption, dialog)) << "the configuration dialog is active again";
    x.Xdotool({"key", "Return"});
    EXPECT_EQ(configure.ExitCode(kPatience), 1) << Stderr();

    EXPECT_EQ(StoredValue("PWProtected"), "1");
    EXPECT_EQ(StoredValue("Password"), kAbcStored);
    EXPECT_EQ(ReadFile(ControlIni()).find("abc"), std::string::npos);
    struct stat st;
    ASSERT_EQ(stat(ControlIni().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// Letters made with dead keys are the letters keys that carry them type: a
// password set with dead keys (in a UTF-8 locale) lets the saver go when
// typed with the accented keys themselves.
TEST_F(PasswordSession, APasswordSetWithDeadKeysIsTheOneTypedWithAccentedKeys) {
    Child configure = Korvane("/c");
    const long dialog = AfterChange(configure, kActiveCaption, 0);
    ASSERT_GT(dialog, 0) << "the configuration dialog never showed; " << Stderr();
    x.Xdotool({"key", "alt+p"});
    x.Xdotool({"key", "shift+Tab"});
    x.Xdotool({"key", "space"});
    ASSERT_NE(AfterChange(configure, kActiveCaption, dialog), dialog) << "the change-password dialog never showed";
    for (const char* field : {"Tab", "Return"}) {
        x.Xdotool({"key", "--delay", "50", "dead_acute", "e", "dead_diaeresis", "u", "x"});
        x.Xdotool({"key", field});
    }
    ASSERT_TRUE(Reaches(configure, kActiveCaption, dialog)) << "the configuration dialog is active again";
    x.Xdotool({"key", "Return"});
    EXPECT_EQ(configure.ExitCode(kPatience), 1) << Stderr();
    ASSERT_EQ(StoredValue("PWProtected"), "1");

    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    x.Xdotool({"key", "x"});
    ASSERT_GT(AfterChange(saver, kActiveCaption, 0), 0) << "no prompt; " << Stderr();
    x.Xdotool({"key", "--delay", "50", "eacute", "udiaeresis", "x", "Return"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << "the password typed with accented keys; " << Stderr();
}

TEST_F(PasswordSession, TheProtectedSaverAsksKeepsRunningOnAWrongAnswerAndEndsOnTheRightOne) {
    ProtectWithAbc();
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    EXPECT_EQ(Count(kActiveCaption), 0);

    x.Xdotool({"key", "x"});
    const long prompt = AfterChange(saver, kActiveCaption, 0);
    ASSERT_GT(prompt, 0) << "no prompt; " << Stderr();

    // The flashes go on beside it: the left of the screen keeps changing.
    const std::string left = "700x1080+0+0";
    auto first = x.ColourCounts(dir.Path(), left);
    EXPECT_TRUE(WaitUntil(saver, [&] { return x.ColourCounts(dir.Path(), left) != first; }))
        << "the animation stopped behind the prompt";

    // Keys that would close or switch away do nothing to it.
    for (const char* key : {"alt+F4", "alt+Escape", "alt+Tab"}) {
        x.Xdotool({"key", key});
        std::this_thread::sleep_for(200ms);
        EXPECT_TRUE(saver.Running()) << key;
        EXPECT_EQ(Count(kActiveCaption), prompt) << key << ": the prompt is still up and active";
    }

    x.Xdotool({"type", "--delay", "50", "abd"});
    x.Xdotool({"key", "Return"});
    const long box = AfterChange(saver, kActiveCaption, prompt);
    EXPECT_GT(box, 0) << "the invalid-password box shows";
    x.Tool({"/usr/bin/import", "-window", "root", (dir.Path() / "invalid.png").string()});
    // Its OK becomes available a second after the first wrong password.
    std::this_thread::sleep_for(1200ms);
    x.Xdotool({"key", "Return"});
    EXPECT_TRUE(Reaches(saver, kActiveCaption, 0)) << "box and prompt gone";
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(saver.Running()) << "a wrong password keeps the saver running";

    // Ctrl+Esc is Cancel to the prompt: the saver runs on.
    x.Xdotool({"key", "x"});
    ASSERT_TRUE(Reaches(saver, kActiveCaption, prompt)) << "a fresh prompt";
    x.Xdotool({"key", "ctrl+Escape"});
    EXPECT_TRUE(Reaches(saver, kActiveCaption, 0));
    EXPECT_TRUE(saver.Running());

    x.Xdotool({"key", "x"});
    ASSERT_TRUE(Reaches(saver, kActiveCaption, prompt)) << "a fresh prompt";
    x.Xdotool({"type", "--delay", "50", "ABC"});
    x.Xdotool({"key", "Return"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
}

TEST_F(PasswordSession, AControlIniThatGoesUnreadableKeepsTheSaverLockedAndAKillSaysSo) {
    ProtectWithAbc();
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    std::filesystem::remove(ControlIni());
    std::filesystem::create_directory(ControlIni());   // a folder in its place

    x.Xdotool({"key", "x"});
    const long prompt = AfterChange(saver, kActiveCaption, 0);
    ASSERT_GT(prompt, 0) << "no prompt: the saver ended or hung; " << Stderr();
    x.Tool({"/usr/bin/import", "-window", "root", (dir.Path() / "unreadable.png").string()});
    x.Xdotool({"key", "Escape"});
    EXPECT_TRUE(Reaches(saver, kActiveCaption, 0));
    EXPECT_TRUE(saver.Running());

    // Ended by the session while locked: not the status of an unlock.
    saver.Signal(SIGTERM);
    EXPECT_EQ(saver.ExitCode(kPatience), 4) << Stderr();
}

// A window of the test's own on the same display, standing for another
// program, that records the keys it is given.
class ProbeWindow {
public:
    explicit ProbeWindow(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
        if (!display_) return;
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 10, 10, 100, 100, 0, 0, 0);
        XSelectInput(display_, window_, KeyPressMask | KeyReleaseMask);
        XMapRaised(display_, window_);
        XSync(display_, False);
    }
    ~ProbeWindow() {
        if (display_) XCloseDisplay(display_);
    }
    ProbeWindow(const ProbeWindow&) = delete;
    ProbeWindow& operator=(const ProbeWindow&) = delete;

    bool Open() const { return display_ != nullptr; }
    // Takes the keyboard focus, as another program that is clicked would.
    void TakeFocus() {
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XSync(display_, False);
    }
    bool HasFocus() {
        Window focus;
        int revert;
        XGetInputFocus(display_, &focus, &revert);
        return focus == window_;
    }
    // Key presses and releases it has been given so far.
    int Presses() {
        Drain();
        return presses_;
    }
    int Releases() {
        Drain();
        return releases_;
    }

private:
    void Drain() {
        XSync(display_, False);
        XEvent event;
        while (XCheckWindowEvent(display_, window_, KeyPressMask | KeyReleaseMask, &event))
            ++(event.type == KeyPress ? presses_ : releases_);
    }

    Display* display_;
    ::Window window_ = 0;
    int presses_ = 0;
    int releases_ = 0;
};

TEST_F(PasswordSession, WhileThePromptIsUpNoKeyReachesAnotherProgram) {
    ProtectWithAbc();
    ProbeWindow probe(x.Display());
    ASSERT_TRUE(probe.Open());
    Child saver = Korvane("/s");
    ASSERT_TRUE(Started(saver));
    x.Xdotool({"key", "x"});
    ASSERT_GT(AfterChange(saver, kActiveCaption, 0), 0) << "no prompt; " << Stderr();

    // The probe takes the focus, and the saver takes it back at once; what
    // is typed goes to the prompt all along.
    probe.TakeFocus();
    EXPECT_TRUE(WaitFor([&] { return !probe.HasFocus(); }, kPatience)) << "the probe keeps the focus";
    x.Xdotool({"type", "--delay", "50", "abc"});
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(probe.Presses(), 0);
    EXPECT_EQ(probe.Releases(), 0);
    x.Xdotool({"key", "Return"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << "the prompt got the password; " << Stderr();
    // Return's release may come after the saver has let the keyboard go.
    EXPECT_EQ(probe.Presses(), 0);
}

}  // namespace
}  // namespace e2e
