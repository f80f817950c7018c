// A start that nothing outside the program can hold up for ever, and that a
// signal ends cleanly at any moment: a session bus that never answers, an
// instance lock someone else keeps, a signal before the first window, an X
// server that dies while the saver starts.
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <cstring>

#include "test_support/e2e/saver_session.h"

namespace e2e {
namespace {

// A message bus that accepts connections and never says a word.
class SilentBus {
public:
    explicit SilentBus(const std::filesystem::path& path) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        bound_ = bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && listen(fd_, 16) == 0;
        address_ = "unix:path=" + path.string();
    }
    ~SilentBus() { close(fd_); }
    bool Ready() const { return bound_; }
    const std::string& Address() const { return address_; }

private:
    int fd_;
    bool bound_ = false;
    std::string address_;
};

TEST_F(SaverSession, BusesThatNeverAnswerDoNotHoldUpTheStart) {
    SilentBus bus(dir.Path() / "bus");
    ASSERT_TRUE(bus.Ready());
    Child saver = Korvane("/s", {{"DBUS_SESSION_BUS_ADDRESS", bus.Address()}, {"DBUS_SYSTEM_BUS_ADDRESS", bus.Address()}});
    ASSERT_TRUE(Started(saver));
    x.Xdotool({"key", "a"});
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
}

// Someone else keeps the lock that makes "look for other instances, then
// register" one step.
class InstanceLockKept : public SaverSession {
protected:
    void SetUp() override {
        // A first saver leaves the lock file behind (its name is the
        // kernel's to choose).
        Child first = Korvane("/s", {}, "first");
        ASSERT_TRUE(Started(first)) << Stderr("first");
        first.Signal(SIGTERM);
        ASSERT_EQ(first.ExitCode(kPatience), 0);
        std::filesystem::path guard;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "run"))
            if (entry.path().extension() == ".lock") guard = entry.path();
        ASSERT_FALSE(guard.empty()) << "no lock file in the runtime folder";
        fd_ = open(guard.c_str(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd_, 0);
        ASSERT_EQ(flock(fd_, LOCK_EX), 0);
    }
    void TearDown() override { close(fd_); }
    int fd_ = -1;
};

TEST_F(InstanceLockKept, ASignalStillEndsTheWaitingSaverAtOnce) {
    Child saver = Korvane("/s");
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(saver.Running());
    EXPECT_LT(Share(x.ColourCounts(dir.Path()), kBlack), 0.9) << "the saver waits for the lock before it shows";
    saver.Signal(SIGTERM);
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
    EXPECT_EQ(Stderr(), "");
}

TEST_F(InstanceLockKept, TheStartGivesUpWithAMessage) {
    Child saver = Korvane("/s");
    // The start's limit is 15 s; patience beyond it.
    EXPECT_EQ(saver.ExitCode(kPatience * 3), kPlatformFailureStatus) << Stderr();
    EXPECT_EQ(Stderr().rfind("korvane: the start did not finish within 15 s (waiting for the instance lock", 0), 0u)
        << Stderr();
}

// The handlers are in place once the process is in main (before it, the
// dynamic loader runs: the kernel's default action is all there is).
bool CatchesSigterm(pid_t pid) {
    std::string status = ReadFile("/proc/" + std::to_string(pid) + "/status");
    auto at = status.find("SigCgt:");
    if (at == std::string::npos) return false;
    unsigned long long caught = std::stoull(status.substr(at + 7), nullptr, 16);
    return (caught >> (SIGTERM - 1)) & 1;
}

struct EarlySignalCase {
    const char* name;
    int signal;
    std::chrono::milliseconds after;   // once the handlers are in place
};
void PrintTo(const EarlySignalCase& c, std::ostream* os) { *os << c.name; }

class EarlySignal : public SaverSession, public ::testing::WithParamInterface<EarlySignalCase> {};

TEST_P(EarlySignal, EndsTheStartWithStatusZero) {
    Child saver = Korvane("/s");
    auto until = std::chrono::steady_clock::now() + kPatience;
    while (!CatchesSigterm(saver.Pid()) && saver.Running() && std::chrono::steady_clock::now() < until)
        std::this_thread::yield();
    std::this_thread::sleep_for(GetParam().after);
    saver.Signal(GetParam().signal);
    EXPECT_EQ(saver.ExitCode(kPatience), 0) << Stderr();
}

INSTANTIATE_TEST_SUITE_P(Moments, EarlySignal,
                         ::testing::Values(EarlySignalCase{"TermAtOnce", SIGTERM, 0ms},
                                           EarlySignalCase{"IntAtOnce", SIGINT, 0ms},
                                           EarlySignalCase{"HupAtOnce", SIGHUP, 0ms},
                                           EarlySignalCase{"TermAfter2ms", SIGTERM, 2ms},
                                           EarlySignalCase{"TermAfter10ms", SIGTERM, 10ms},
                                           EarlySignalCase{"TermAfter30ms", SIGTERM, 30ms},
                                           EarlySignalCase{"TermAfter100ms", SIGTERM, 100ms},
                                           EarlySignalCase{"TermAfter300ms", SIGTERM, 300ms}),
                         [](const auto& test) { return std::string(test.param.name); });

// The X server dies at moments spread over the saver's start: every run ends
// with one line and the no-display status, never by a signal or a hang, and
// leaves nothing held that would stop the next saver.
TEST(DisplayDyingAtTheStart, EveryRunEndsWithTheNoDisplayStatusAndOneLine) {
    TempDir dir;
    Env env{{"XDG_CONFIG_HOME", dir.Make("config").string()},
            {"XDG_RUNTIME_DIR", dir.Make("run").string()},
            {"SDL_AUDIODRIVER", "dummy"}};
    auto err = dir.Path() / "err";
    // A display number of this test's own: a number freed by a killed server
    // would soon be another test's, and a saver that connects late would
    // find that one instead.
    int number = 600 + getpid() % 300;
    for (int run = 0; run < 20; ++run) {
        auto delay = std::chrono::milliseconds(5 + (run * 7) % 60);
        Xvfb x({"1024x768x24"}, number);
        env["DISPLAY"] = x.Display();
        Child saver = Child::Start({kKorvane, "/s"}, env, {}, "/dev/null", err.string());
        std::this_thread::sleep_for(delay);
        x.Server().Signal(SIGKILL);
        auto code = saver.ExitCode(kPatience);
        std::string said = ReadFile(err);
        ASSERT_TRUE(code) << "run " << run << " hung; " << said;
        EXPECT_EQ(*code, kNoDisplayStatus) << "run " << run << " after " << delay.count() << " ms; " << said;
        bool known = said == "korvane: display connection lost\n" || said.rfind("korvane: no display: ", 0) == 0;
        EXPECT_TRUE(known) << "run " << run << ": " << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    Xvfb x(1024, 768);
    env["DISPLAY"] = x.Display();
    Child saver = Child::Start({kKorvane, "/s"}, env, {}, "/dev/null", err.string());
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(saver.Running()) << "a later saver must start; " << ReadFile(err);
}

}  // namespace
}  // namespace e2e
