// Where WinHelp looks for a file, and which names it refuses to look for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "win16/headless.h"
#include "win16/winhelp/help_folders.h"

namespace {

namespace fs = std::filesystem;
using win16::winhelp::FindHelpFile;
using win16::winhelp::IsPlainHelpFileName;

// Separators of either kind, a drive colon and ".." anywhere in the name are refused, so
// "a..b.hlp" fails although it climbs nowhere. A leading dot and a space are allowed.
TEST(HelpFileName, OnlyPlainNamesAreLookedFor) {
    struct Case {
        const char* name;
        bool plain;
    } cases[] = {
        {"control.hlp", true}, {"CONTROL.HLP", true}, {"my help.hlp", true}, {".hidden.hlp", true},
        {"", false}, {"..", false}, {"../control.hlp", false}, {"help/control.hlp", false},
        {"/etc/passwd", false}, {"..\\control.hlp", false}, {"C:control.hlp", false}, {"a..b.hlp", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlainHelpFileName(c.name), c.plain) << c.name;
    // Every character is an ordinary letter, so length alone is the reason to refuse these 256.
    EXPECT_FALSE(IsPlainHelpFileName(std::string(256, 'a')));
}

class HelpFolders : public ::testing::Test {
protected:
    // Direct mode runs no WinMain: the test's own thread is the task, so FindHelpFile can be
    // called straight from the test body.
    void SetUp() override { driver.StartDirect(module); }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a lookup that follows.
    void WriteInWindowsDirectory(const std::string& name, const std::string& text) {
        std::ofstream(fs::path(driver.WindowsDirectory()) / name) << text;
    }

    static fs::path ExecutableFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

    win16::headless::Driver driver;
    win16::ModuleImage module{};
};

TEST_F(HelpFolders, TheWindowsDirectoryComesFirstThenTheProgramsFolder) {
    fs::path beside = ExecutableFolder() / "beside.hlp";
    ASSERT_TRUE(fs::exists(beside)) << "the build copies it next to the tests";
    EXPECT_EQ(FindHelpFile("beside.hlp"), beside.string());
    EXPECT_EQ(FindHelpFile("Beside.HLP"), beside.string()) << "names match without regard to case";
    // The name now exists in both folders, so the changed answer shows which one is asked first.
    // The lookups above have to run before this write.
    WriteInWindowsDirectory("beside.hlp", "WIN16HELP 1\n");
    EXPECT_EQ(FindHelpFile("beside.hlp"), (fs::path(driver.WindowsDirectory()) / "beside.hlp").string());
    EXPECT_FALSE(FindHelpFile("nowhere.hlp"));
}

TEST_F(HelpFolders, TheInstalledDataFolderIsSearchedLast) {
    fs::path share = ExecutableFolder().parent_path() / "share" / "win16";   // a module without a NAME
    // The process id keeps test runs going on at the same time from sharing a file, as this folder
    // is not one of the driver's scratch directories.
    std::string name = "installed-" + std::to_string(::getpid()) + ".hlp";
    fs::create_directories(share);
    std::ofstream(share / name) << "WIN16HELP 1\n";
    EXPECT_EQ(FindHelpFile(name), (share / name).string());
    WriteInWindowsDirectory(name, "WIN16HELP 1\n");
    EXPECT_EQ(FindHelpFile(name), (fs::path(driver.WindowsDirectory()) / name).string());
    fs::remove(share / name);
}

TEST_F(HelpFolders, APathIsNeverFollowedEvenWhenTheFileIsThere) {
    WriteInWindowsDirectory("real.hlp", "WIN16HELP 1\n");
    // Leaves the Windows directory and comes back in by its own name, so the path does lead to
    // real.hlp and only its form can be the reason to refuse it.
    std::string up = "../" + fs::path(driver.WindowsDirectory()).filename().string() + "/real.hlp";
    EXPECT_FALSE(FindHelpFile(up));
    EXPECT_FALSE(FindHelpFile((fs::path(driver.WindowsDirectory()) / "real.hlp").string()));
    // Shows that the two refusals above were not due to a file that failed to be written.
    EXPECT_TRUE(FindHelpFile("real.hlp"));
}

TEST_F(HelpFolders, AFolderOfTheNameIsNotAFile) {
    // The folder's name passes the plain-name check, so finding something of that name must not be
    // enough.
    fs::create_directories(fs::path(driver.WindowsDirectory()) / "folder.hlp");
    EXPECT_FALSE(FindHelpFile("folder.hlp"));
}

}  // namespace
