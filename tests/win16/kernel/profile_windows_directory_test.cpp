// Where bare profile names go: the platform's option while it runs, else a
// folder named after the module in the user's configuration folder, worked
// out afresh at every call.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "kernel_test_support.h"
#include "profile_fixture.h"
#include "win16/headless.h"
#include "win16/platform.h"
#include "windows.h"

namespace {

using namespace profile_test;

std::string WindowsDirectory() {
    char buffer[4096];
    const UINT n = GetWindowsDirectory(buffer, sizeof buffer);
    EXPECT_LT(n, sizeof buffer);
    EXPECT_EQ(std::strlen(buffer), n);
    return buffer;
}

// A module of this definition, without resources or exports.
win16::ModuleImage Module(const std::string& definition) {
    win16::ModuleImage image;
    image.definition = definition;
    return image;
}

TEST(WindowsDirectory, FollowsTheEnvironmentAtEachCall) {
    // Without a running module the folder is the platform's own.
    ::setenv("HOME", "/home/someone", 1);
    ::setenv("XDG_CONFIG_HOME", "/configs/here", 1);
    EXPECT_EQ(WindowsDirectory(), "/configs/here/win16");
    ::setenv("XDG_CONFIG_HOME", "/configs/there//", 1);
    EXPECT_EQ(WindowsDirectory(), "/configs/there/win16");
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(WindowsDirectory(), "/home/someone/.config/win16");
    ::setenv("XDG_CONFIG_HOME", "", 1);
    EXPECT_EQ(WindowsDirectory(), "/home/someone/.config/win16");
    ::unsetenv("XDG_CONFIG_HOME");
    ::setenv("HOME", "/", 1);
    EXPECT_EQ(WindowsDirectory(), "/.config/win16");
}

TEST(WindowsDirectory, EachModuleHasAFolderNamedAfterIt) {
    struct Case {
        const char* definition;
        const char* folder;
    };
    const Case cases[] = {
        {"NAME=CLOCK", "/configs/clock"},
        {"NAME=Cardfile", "/configs/cardfile"},
        {"NAME=NOTE PAD/../X", "/configs/note_pad____x"},   // nothing that leads elsewhere
        {"DESCRIPTION=nameless", "/configs/win16"},
    };
    ::setenv("XDG_CONFIG_HOME", "/configs", 1);
    kernel_test::ScratchFolder runtime;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        const std::string definition = kernel_test::Records({c.definition});
        win16::headless::HeadlessBackend backend{win16::headless::Options{}};
        win16::PlatformOptions options;
        options.runtimeDirectory = runtime.Path();
        win16::Initialise(backend, Module(definition), options);
        EXPECT_EQ(WindowsDirectory(), c.folder);
        win16::Shutdown();
    }
}

TEST(WindowsDirectory, TooSmallABufferGetsTheSizeItNeeds) {
    ::setenv("XDG_CONFIG_HOME", "/abcdef", 1);   // "/abcdef/win16": 13 characters
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(GetWindowsDirectory(buffer, 13), 14u);
    EXPECT_EQ(buffer[0], '#');
    EXPECT_EQ(GetWindowsDirectory(buffer, 14), 13u);
    EXPECT_STREQ(buffer, "/abcdef/win16");
    EXPECT_EQ(GetWindowsDirectory(nullptr, 0), 14u);
}

// The bare headless backend rather than the driver: these tests bring the
// platform up with an empty Windows folder option (the driver would put a
// scratch folder there) and shut it down halfway through.
class PlatformWindowsDirectory : public ProfileFolder {
protected:
    // A module without a NAME keeps its files where platform calls made
    // without a module do, the fixture's Windows directory.
    const std::string definition_ = kernel_test::Records({"DESCRIPTION=a nameless module"});
    const win16::ModuleImage module_ = Module(definition_);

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
    win16::Initialise(backend, module_, Options(chosen.string() + "/"));
    EXPECT_EQ(WindowsDirectory(), chosen.string());
    ASSERT_TRUE(WritePrivateProfileString("Some Program", "Sound", "0", "control.ini"));
    win16::Shutdown();

    EXPECT_EQ(ReadBytes(chosen / "control.ini"), "[Some Program]\nSound=0\n");
    EXPECT_EQ(WindowsDirectory(), windows_.string());
    EXPECT_EQ(GetPrivateProfileInt("Some Program", "Sound", 1, "control.ini"), 1u);
}

TEST_F(PlatformWindowsDirectory, EmptyOptionMeansTheConfigurationFolder) {
    win16::headless::HeadlessBackend backend{win16::headless::Options{}};
    win16::Initialise(backend, module_, Options(""));
    EXPECT_EQ(WindowsDirectory(), windows_.string());
    win16::Shutdown();
}

TEST_F(PlatformWindowsDirectory, InjectedWriteFailureLeavesTheFile) {
    WriteBytes(Ini(), "[S]\nk=old\n");
    win16::headless::HeadlessBackend backend{win16::headless::Options{}};
    backend.InjectFault({"WritePrivateProfileString", "", -1});
    win16::Initialise(backend, module_, Options(""));
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "new", "control.ini"));
    EXPECT_EQ(GetPrivateProfileInt("S", "k", 5, "control.ini"), 0u);   // reads go on
    win16::Shutdown();
    EXPECT_EQ(ReadBytes(Ini()), "[S]\nk=old\n");
}

}  // namespace
