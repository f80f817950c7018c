// Where bare profile names go: the platform's option while it runs, else the
// user's configuration folder, worked out afresh at every call.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "profile_fixture.h"
#include "win16/headless.h"
#include "win16/platform.h"
#include "windows.h"

namespace korvane {
const win16::ModuleImage& ModuleImage();
}

namespace {

using namespace profile_test;

std::string WindowsDirectory() {
    char buffer[4096];
    const UINT n = GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_LT(n, sizeof buffer);
    EXPECT_EQ(std::strlen(buffer), n);
    return buffer;
}

TEST(WindowsDirectory, FollowsTheEnvironmentAtEachCall) {
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_CONFIG_HOME", "/configs/here", 1);
    EXPECT_EQ(WindowsDirectory(), "/configs/here/korvane");
    ::setenv("XDG_CONFIG_HOME", "/configs/there//", 1);
    EXPECT_EQ(WindowsDirectory(), "/configs/there/korvane");
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(WindowsDirectory(), "/home/someone/.config/korvane");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(WindowsDirectory(), "/home/someone/.config/korvane");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/", 1);
    EXPECT_EQ(WindowsDirectory(), "/.config/korvane");
}

TEST(WindowsDirectory, TooSmallABufferGetsTheSizeItNeeds) {
    ::setenv("XDG_CONFIG_HOME", "/abc", 1);   // "/abc/korvane": 12 characters
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetWindowsDirectory(buffer, 12), 13u);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(GetWindowsDirectory(buffer, 13), 12u);
    EXPECT_STREQ(buffer, "/abc/korvane");
    EXPECT_EQ(GetWindowsDirectory(nullptr, 0), 13u);
}

// The bare headless backend rather than the driver: these tests bring the
// platform up with an empty Windows folder option (the driver would put a
// scratch folder there) and shut it down halfway through.
class PlatformWindowsDirectory : public ProfileFolder {
protected:
    win16::PlatformOptions Options(std::string windowsDirectory) {
        win16::PlatformOptions options;
        options.windowsDirectory = std::move(windowsDirectory);
        options.runtimeDirectory = root_.string();
        return options;
    }
};

TEST_F(PlatformWindowsDirectory, OptionWinsWhileThePlatformRuns) {
    const fs::path chosen = root_ / "chosen";
    win16::headless::HeadlessBackend backend{win16::headless::Options{}};
    win16::Initialise(backend, korvane::ModuleImage(), Options(chosen.string() + "/"));
    EXPECT_EQ(WindowsDirectory(), chosen.string());
    ASSERT_TRUE(WritePrivateProfileString("ScreenSaver.Zadivor", "Sound", "0", "control.ini"));
    win16::Shutdown();

    EXPECT_EQ(ReadBytes(chosen / "control.ini"), "[ScreenSaver.Zadivor]\nSound=0\n");
    EXPECT_EQ(WindowsDirectory(), windows_.string());
    EXPECT_EQ(GetPrivateProfileInt("ScreenSaver.Zadivor", "Sound", 1, "control.ini"), 1u);
}

TEST_F(PlatformWindowsDirectory, EmptyOptionMeansTheConfigurationFolder) {
    win16::headless::HeadlessBackend backend{win16::headless::Options{}};
    win16::Initialise(backend, korvane::ModuleImage(), Options(""));
    EXPECT_EQ(WindowsDirectory(), windows_.string());
    win16::Shutdown();
}

TEST_F(PlatformWindowsDirectory, InjectedWriteFailureLeavesTheFile) {
    WriteBytes(Ini(), "[S]\nk=old\n");
    win16::headless::HeadlessBackend backend{win16::headless::Options{}};
    backend.InjectFault({"WritePrivateProfileString", "", -1});
    win16::Initialise(backend, korvane::ModuleImage(), Options(""));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "new", "control.ini"));
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, "control.ini"), 0u);   // reads go on
    win16::Shutdown();
    EXPECT_EQ(ReadBytes(Ini()), "[S]\nk=old\n");
}

}  // namespace
