// The previous instance across real processes: children that bring the
// platform up for the same module and hold it while the test looks.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "test_support/win16/kernel/kernel_test_support.h"
#include "windows.h"

namespace {

using kernel_test::Platform;
using kernel_test::Records;
using kernel_test::ScratchFolder;

const std::string kDefinition = Records({"NAME=KTWIN"});
const std::string kOtherDefinition = Records({"NAME=KOTHER"});

win16::ModuleImage Image(const std::string& definition) { return {{}, definition, {}, nullptr}; }

// A child process running an instance of a module: it reports on a pipe
// whether it saw a previous instance, then holds its instance until told
// to end (or killed).
class Instance {
public:
    Instance(const std::string& definition, const std::string& folder, int startGate = -1) {
        int report[2], hold[2];
        if (::pipe(report) != 0 || ::pipe(hold) != 0) ADD_FAILURE() << "pipe";
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(report[0]);
            ::close(hold[1]);
            RunChild(definition, folder, startGate, report[1], hold[0]);
        }
        ::close(report[1]);
        ::close(hold[0]);
        report_ = report[0];
        hold_ = hold[1];
    }
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;
    ~Instance() {
        if (pid_ > 0) Kill();
        ::close(report_);
    }

    // Waits until the child is up; true when it saw a previous instance.
    bool SawPrevious() {
        char saw = 0;
        EXPECT_EQ(::read(report_, &saw, 1), 1) << "the child did not start";
        return saw == 'P';
    }
    void End() {
        // A byte, not the pipe's end: later children hold copies of it.
        EXPECT_EQ(::write(hold_, "e", 1), 1);
        ::close(hold_);
        Reap();
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        ::close(hold_);
        Reap();
    }

private:
    [[noreturn]] static void RunChild(const std::string& definition, const std::string& folder, int startGate,
                                      int report, int hold) {
        try {
            char go;
            if (startGate >= 0 && ::read(startGate, &go, 1) != 1) ::_exit(2);
            // The bare backend: a driver would make scratch folders that _exit leaves behind.
            win16::headless::HeadlessBackend backend{win16::headless::Options{}};
            win16::PlatformOptions options;
            options.runtimeDirectory = folder;
            win16::Initialise(backend, Image(definition), options);
            char saw = win16::PreviousInstance() != 0 ? 'P' : 'N';
            if (::write(report, &saw, 1) != 1) ::_exit(2);
            char end;
            (void)!::read(hold, &end, 1);   // until the test ends it
            win16::Shutdown();
            ::_exit(0);
        } catch (...) {
            ::_exit(3);   // never back into the test runner
        }
    }

    void Reap() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

    pid_t pid_ = -1;
    int report_ = -1;
    int hold_ = -1;
};

TEST(PreviousInstance, IsNonNullWhileAnotherProcessOfTheModuleRunsAndNullAfterItEnds) {
    ScratchFolder folder;
    {
        Platform alone(Image(kDefinition), folder.Path());
        EXPECT_EQ(win16::PreviousInstance(), 0);
    }
    Instance first(kDefinition, folder.Path());
    EXPECT_FALSE(first.SawPrevious());
    {
        Platform second(Image(kDefinition), folder.Path());
        EXPECT_NE(win16::PreviousInstance(), 0);
        EXPECT_NE(win16::PreviousInstance(), win16::ModuleInstance());
    }
    first.End();
    Platform third(Image(kDefinition), folder.Path());
    EXPECT_EQ(win16::PreviousInstance(), 0);
}

TEST(PreviousInstance, AKilledInstanceBlocksNoLaterOneAndLeavesNoFile) {
    ScratchFolder folder;
    Instance first(kDefinition, folder.Path());
    ASSERT_FALSE(first.SawPrevious());
    first.Kill();   // SIGKILL: no shutdown ran, its file stays behind
    {
        Platform later(Image(kDefinition), folder.Path());
        EXPECT_EQ(win16::PreviousInstance(), 0);
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        EXPECT_NE(entry.path().extension(), ".instance") << entry.path().filename() << " left behind";
    }
}

TEST(PreviousInstance, CountsOnlyTheSameModuleNamedWithoutRegardToCase) {
    ScratchFolder folder;
    Instance other(kOtherDefinition, folder.Path());
    ASSERT_FALSE(other.SawPrevious());
    {
        Platform mine(Image(kDefinition), folder.Path());
        EXPECT_EQ(win16::PreviousInstance(), 0) << "another module is no previous instance";
    }
    Instance same(Records({"NAME=ktwin"}), folder.Path());
    ASSERT_FALSE(same.SawPrevious());
    Platform mine(Image(kDefinition), folder.Path());
    EXPECT_NE(win16::PreviousInstance(), 0);
}

TEST(PreviousInstance, OfInstancesStartingAtOnceExactlyOneIsFirst) {
    ScratchFolder folder;
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    constexpr int kInstances = 8;
    std::vector<std::unique_ptr<Instance>> instances;
    for (int i = 0; i < kInstances; ++i) instances.push_back(std::make_unique<Instance>(kDefinition, folder.Path(), gate[0]));
    // Opens the gate for all of them at once.
    ASSERT_EQ(::write(gate[1], std::string(kInstances, 'g').data(), kInstances), kInstances);
    int first = 0;
    for (auto& instance : instances) first += instance->SawPrevious() ? 0 : 1;
    EXPECT_EQ(first, 1);
    ::close(gate[0]);
    ::close(gate[1]);
}

// Where the lock goes when the platform names no folder: the environment's
// runtime folder, the Windows directory, a private temporary folder, in that
// order, each tried when the one before cannot hold the lock.
class InstancePlaces : public ::testing::Test {
protected:
    void SetUp() override {
        plainFile_ = root_.Path() + "/plain-file";
        std::FILE* f = std::fopen(plainFile_.c_str(), "w");
        ASSERT_TRUE(f);
        std::fclose(f);
        ::setenv("XDG_CONFIG_HOME", (root_.Path() + "/config").c_str(), 1);
        ::setenv("TMPDIR", (root_.Path() + "/tmp").c_str(), 1);
        std::filesystem::create_directories(root_.Path() + "/tmp");
    }
    // Two instances started one after the other with this environment: the
    // second must see the first.
    void ExpectOneFirst() {
        Instance first(kDefinition, "");
        EXPECT_FALSE(first.SawPrevious());
        Instance second(kDefinition, "");
        EXPECT_TRUE(second.SawPrevious()) << "two instances that do not see each other";
        second.End();
        first.End();
    }
    ScratchFolder root_;
    std::string plainFile_;
};

TEST_F(InstancePlaces, ARuntimeFolderThatCannotHoldTheLockFallsBack) {
    const std::string windows = root_.Path() + "/config/ktwin";
    std::filesystem::create_directories(root_.Path() + "/busy/win16-ktwin.lock");   // a folder in the lock's place
    const std::string cases[] = {plainFile_, "/dev/null", "/proc", plainFile_ + "/below", root_.Path() + "/busy"};
    for (const std::string& runtime : cases) {
        SCOPED_TRACE(runtime);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        ExpectOneFirst();
        EXPECT_TRUE(std::filesystem::exists(windows + "/win16-ktwin.lock")) << "the Windows directory took it";
    }
}

TEST_F(InstancePlaces, NoRuntimeFolderAndAnUnusableWindowsDirectoryUseAPrivateTemporaryOne) {
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("XDG_CONFIG_HOME", plainFile_.c_str(), 1);   // no folder can be made below it
    ExpectOneFirst();
    const std::string own = root_.Path() + "/tmp/win16-" + std::to_string(::geteuid());
    EXPECT_TRUE(std::filesystem::exists(own + "/win16-ktwin.lock"));
    EXPECT_EQ(std::filesystem::status(own).permissions(), std::filesystem::perms::owner_all);
}

TEST_F(InstancePlaces, AnUnwritableRuntimeFolderFallsBack) {
    // Permission bits stop only users other than root.
    namespace fs = std::filesystem;
    const fs::path runtime = root_.Path() + "/runtime";
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    fs::permissions(root_.Path(), fs::perms::all);
    fs::permissions(root_.Path() + "/tmp", fs::perms::all | fs::perms::sticky_bit);
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const int result = kernel_test::RunUnprivileged([] {
        win16::headless::HeadlessBackend backend{win16::headless::Options{}};
        win16::Initialise(backend, Image(kDefinition), {});
        const bool alone = win16::PreviousInstance() == 0;
        char windows[512];
        GetWindowsDirectory(windows, sizeof windows);
        const bool fellBack = std::filesystem::exists(std::string(windows) + "/win16-ktwin.lock");
        win16::Shutdown();
        return (alone ? 0 : 1) | (fellBack ? 0 : 2);
    });
    ASSERT_NE(result, kernel_test::kStillRoot) << "could not give up root";
    EXPECT_EQ(result, 0) << "bit 1: a previous instance seen; bit 2: the lock is not in the Windows directory";
}

TEST_F(InstancePlaces, WhereNoPlaceCanHoldALockAnotherInstanceIsAssumedAndSaidOnce) {
    ::setenv("XDG_RUNTIME_DIR", "/proc", 1);
    ::setenv("XDG_CONFIG_HOME", "/proc", 1);
    ::setenv("TMPDIR", plainFile_.c_str(), 1);
    testing::internal::CaptureStderr();
    {
        win16::headless::HeadlessBackend backend{win16::headless::Options{}};
        win16::Initialise(backend, Image(kDefinition), {});
        EXPECT_NE(win16::PreviousInstance(), 0) << "a saver that cannot tell must not run twice";
        EXPECT_NE(win16::PreviousInstance(), win16::ModuleInstance());
        win16::Shutdown();
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("KTWIN: no folder can hold the instance lock"), std::string::npos) << said;
}

}  // namespace
