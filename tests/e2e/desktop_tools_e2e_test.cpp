// The desktop's own tools starting the saver, as a user sets them up:
// xautolock with the saver as its locker, and the saver daemon running it
// as one of its hacks (as an ordinary user the test makes: the daemon runs
// no hacks as root).
#include <pwd.h>

#include <fstream>

#include "test_support/e2e/saver_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The processes running `exe`, by their ids.
std::vector<pid_t> Running(const std::string& exe) {
    std::vector<pid_t> found;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::error_code unreadable;
        fs::path target = fs::read_symlink(entry.path() / "exe", unreadable);
        if (!unreadable && target == exe) found.push_back(std::stoi(name));
    }
    return found;
}

std::string CommandLine(pid_t pid) {
    std::string words = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
    std::replace(words.begin(), words.end(), '\0', ' ');
    return words;
}

class DesktopTools : public SaverSession {
protected:
    // The saver's processes on this display that the test did not start
    // itself (the machine may run other tests' savers).
    std::vector<pid_t> SaversHere() {
        std::vector<pid_t> here;
        for (pid_t pid : Running(fs::canonical(saver_).string())) {
            std::string env = ReadFile("/proc/" + std::to_string(pid) + "/environ");
            // The display, or one of its screens (":5.0", as the daemon names it).
            const std::string display = std::string("DISPLAY=") + x.Display();
            if (env.find(display + '\0') != std::string::npos || env.find(display + '.') != std::string::npos)
                here.push_back(pid);
        }
        return here;
    }
    bool Gone(pid_t pid) {
        return WaitFor(
            [&] {
                std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
                return stat.empty() || stat.find(") Z") != std::string::npos;
            },
            kPatience);
    }
    // The saver's executable the tools are given.
    std::string saver_ = kKorvane;

    bool Uncovered() {
        return WaitFor([&] { return Share(x.ColourCounts(dir.Path()), kWhite) > 0.2; }, kPatience, 50ms);
    }
    // The saver's strikes on black, somewhere on the screen.
    bool Animating() {
        return WaitFor(
            [&] {
                auto counts = x.ColourCounts(dir.Path());
                return Share(counts, kBlack) > 0.9 && counts[kWhite] > 100;
            },
            kPatience, 50ms);
    }
};

TEST_F(DesktopTools, XautolockStartsTheSaverAndAKeyEndsIt) {
    const std::string locker = kKorvane + " /s";
    Child autolock = Child::Start({"xautolock", "-time", "10", "-locker", locker, "-noclose"}, Environment(), {},
                                  (dir.Path() / "xautolock.out").string(), (dir.Path() / "xautolock.err").string());
    // The running xautolock is told to lock now by a second one.
    std::vector<pid_t> savers;
    ASSERT_TRUE(WaitFor(
        [&] {
            x.Tool({"xautolock", "-locknow"});
            return !(savers = SaversHere()).empty();
        },
        kPatience, 500ms))
        << ReadFile(dir.Path() / "xautolock.err");
    ASSERT_EQ(savers.size(), 1u);
    ASSERT_TRUE(Covered(autolock));
    std::this_thread::sleep_for(300ms);
    x.Xdotool({"key", "x"});
    EXPECT_TRUE(Gone(savers.front())) << "a key did not end the saver";
    EXPECT_TRUE(Uncovered());
    EXPECT_TRUE(autolock.Running());
}

// The daemon as its user runs it: a home of the user's own with a settings
// file that selects the saver alone, no lock of the daemon's own, no fade.
class SaverDaemon : public DesktopTools {
protected:
    void SetUp() override {
        if (geteuid() != 0) GTEST_SKIP() << "making an ordinary user to run the daemon needs root";
        user_ = "kvxss" + std::to_string(getpid());
        home_ = dir.Make("daemon-home");
        int code = -1;
        desktop::Run({"useradd", "-M", "-d", home_.string(), "-s", "/bin/sh", user_}, {}, kPatience, &code);
        ASSERT_EQ(code, 0) << "useradd " << user_;
        made_ = true;
        const passwd* pw = getpwnam(user_.c_str());
        ASSERT_NE(pw, nullptr);
        // The build tree may lie where the user cannot go (a clone in root's
        // home): the user runs a copy in the test's folder.
        chmod(dir.Path().c_str(), 0711);
        saver_ = (dir.Make("bin") / "korvane").string();
        fs::copy_file(kKorvane, saver_);
        chmod((dir.Path() / "bin").c_str(), 0755);
        chmod(saver_.c_str(), 0755);
        WriteFile(home_ / ".xscreensaver", "timeout: 0:30:00\nlock: False\nmode: one\nselected: 0\nsplash: False\n"
                                           "fade: False\nunfade: False\nprograms: " +
                                               saver_ + " -root \\n\n");
        for (const auto& p : {home_, home_ / ".xscreensaver"}) ASSERT_EQ(chown(p.c_str(), pw->pw_uid, pw->pw_gid), 0);
    }
    void TearDown() override {
        daemon_.reset();
        if (!made_) return;
        // The daemon's helpers and hacks run in sessions of their own: every
        // process of the user made here goes, then the user.
        const passwd* pw = getpwnam(user_.c_str());
        auto left = [&] {
            std::vector<pid_t> pids;
            std::error_code ignored;
            for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
                struct stat st {};
                const std::string name = entry.path().filename();
                if (name.find_first_not_of("0123456789") == std::string::npos && pw &&
                    stat(entry.path().c_str(), &st) == 0 && st.st_uid == pw->pw_uid)
                    pids.push_back(std::stoi(name));
            }
            return pids;
        };
        WaitFor(
            [&] {
                for (pid_t pid : left()) kill(pid, SIGKILL);
                return left().empty();
            },
            kPatience, 50ms);
        int code = -1;
        desktop::Run({"userdel", user_}, {}, kPatience, &code);
        EXPECT_EQ(code, 0) << "userdel " << user_;
    }
    // A command as the user, in the user's environment on the test's display.
    std::vector<std::string> AsUser(std::vector<std::string> command) const {
        std::vector<std::string> argv{"runuser", "-u", user_, "--", "env", "-i", "HOME=" + home_.string(),
                                      "DISPLAY=" + x.Display(), "PATH=/usr/bin:/bin", "SDL_AUDIODRIVER=dummy"};
        argv.insert(argv.end(), command.begin(), command.end());
        return argv;
    }
    std::string Command(const std::string& what) {
        int code = -1;
        std::string said = desktop::Run(AsUser({"xscreensaver-command", what}), {}, kPatience, &code);
        return code == 0 ? said : std::string();
    }

    // The daemon up, once it answers.
    ::testing::AssertionResult StartDaemon() {
        daemon_.emplace(Child::Start(AsUser({"xscreensaver", "-no-splash", "-verbose"}), {}, {},
                                     (dir.Path() / "daemon.out").string(), (dir.Path() / "daemon.err").string()));
        if (WaitFor([&] { return !Command("-version").empty(); }, kPatience, 200ms))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the daemon never answered; " << ReadFile(dir.Path() / "daemon.err");
    }

    std::string user_;
    fs::path home_;
    bool made_ = false;
    std::optional<Child> daemon_;
};

TEST_F(SaverDaemon, RunsTheSaverAsItsHackAndEndsIt) {
    ASSERT_TRUE(StartDaemon());
    const auto log = [&] { return ReadFile(dir.Path() / "daemon.err"); };
    std::vector<pid_t> savers;
    ASSERT_TRUE(WaitFor(
        [&] {
            Command("-activate");
            return !(savers = SaversHere()).empty();
        },
        kPatience, 500ms))
        << log();
    ASSERT_EQ(savers.size(), 1u);
    const pid_t hack = savers.front();
    EXPECT_NE(CommandLine(hack).find("root"), std::string::npos) << CommandLine(hack);
    const std::string env = ReadFile("/proc/" + std::to_string(hack) + "/environ");
    EXPECT_NE(env.find("XSCREENSAVER_WINDOW="), std::string::npos) << "the daemon named no window";
    EXPECT_TRUE(Animating()) << "the daemon's window never showed the animation; " << log();
    Command("-deactivate");
    EXPECT_TRUE(Gone(hack)) << log();
    EXPECT_TRUE(Uncovered()) << log();
}

// The daemon's settings show the saver in their preview (the hack started
// with --window-id on the preview's window): a picture of it for docs/.
TEST_F(SaverDaemon, PictureOfTheSettingsPreview) {
    ASSERT_TRUE(StartDaemon());
    Child settings = Child::Start(AsUser({"xscreensaver-settings"}), {}, {}, "/dev/null",
                                  (dir.Path() / "settings.err").string());
    std::vector<pid_t> savers;
    ASSERT_TRUE(WaitFor([&] { return !(savers = SaversHere()).empty(); }, kPatience))
        << ReadFile(dir.Path() / "settings.err");
    const std::string line = CommandLine(savers.front());
    const size_t id = line.find("--window-id ");
    ASSERT_NE(id, std::string::npos) << line;
    const std::string window = line.substr(id + 12, line.find(' ', id + 12) - id - 12);
    // Where the preview lies on the screen.
    const std::string info = x.Tool({"xwininfo", "-id", window});
    auto field = [&](const std::string& name) {
        const size_t at = info.find(name);
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + name.size());
    };
    const int left = field("Absolute upper-left X:"), top = field("Absolute upper-left Y:");
    const int width = field("Width:"), height = field("Height:");
    ASSERT_GT(width, 0) << info;
    // A strike in it, framed with a little of the settings around it.
    const std::string preview = std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(left) +
                                "+" + std::to_string(top);
    ASSERT_TRUE(WaitFor([&] { return x.ColourCounts(dir.Path(), preview)[kWhite] > 300; }, kPatience, 100ms))
        << "no strike in the preview";
    const int margin = 40;
    const std::string frame = std::to_string(width + 2 * margin) + "x" + std::to_string(height + 2 * margin + 20) +
                              "+" + std::to_string(std::max(0, left - margin)) + "+" +
                              std::to_string(std::max(0, top - margin));
    fs::create_directories(KORVANE_BINARY_DIR "/pictures");
    x.Tool({"convert", (dir.Path() / "shot.png").string(), "-crop", frame, "+repage", "-strip",
            KORVANE_BINARY_DIR "/pictures/hack_settings_preview.png"});
    EXPECT_TRUE(fs::exists(KORVANE_BINARY_DIR "/pictures/hack_settings_preview.png"));
}

}  // namespace
}  // namespace e2e
