// Writes that cannot happen: FALSE, the old file intact, no temporary left.
//
// The tests run as root, for whom permission bits do not stop a write. So
// the permission cases run in a child process that has given up root for the
// user "nobody", where the bits apply as they do for any user.
#include <gtest/gtest.h>
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <functional>

#include "profile_fixture.h"
#include "windows.h"

namespace {

using namespace profile_test;

// Runs `body` in a child process; its exit status is the result, -1 when
// the child did not exit normally.
int RunInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

constexpr int kStillRoot = 255;

// The same, in a child that is not root; kStillRoot when it could not stop
// being root.
int RunUnprivileged(const std::function<int()>& body) {
    return RunInChild([&] {
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            const uid_t uid = nobody ? nobody->pw_uid : 65534;
            const gid_t gid = nobody ? nobody->pw_gid : 65534;
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) return kStillRoot;
        }
        return body();
    });
}

class ProfileWriteFailure : public ProfileFolder {
protected:
    void SetUp() override {
        ProfileFolder::SetUp();
        // Let the unprivileged child reach the Windows directory.
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        WriteBytes(Ini(), kBefore);
    }
    static constexpr std::string_view kBefore = "[Settings]\r\nPassword=OLD\r\n";
};

TEST_F(ProfileWriteFailure, ReadOnlyFolder) {
    fs::permissions(Windows(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::group_read |
                                   fs::perms::others_exec | fs::perms::others_read);
    fs::permissions(Ini(), fs::perms::all);   // the file itself may be written; its folder may not
    const int result = RunUnprivileged([] {
        const int read = GetPrivateProfileInt("Settings", "Password", 7, "control.ini");
        const BOOL written = WritePrivateProfileString("Settings", "Password", "NEW", "control.ini");
        return (read == 0 ? 1 : 0) | (written ? 0 : 2);
    });
    ASSERT_NE(result, kStillRoot) << "could not give up root";
    EXPECT_EQ(result, 3) << "bit 1: the old value was read (\"OLD\" has no digit); bit 2: the write failed";
    EXPECT_EQ(ReadBytes(Ini()), kBefore);
    EXPECT_EQ(OtherEntries(Windows(), {"control.ini"}), std::vector<std::string>{});
}

TEST_F(ProfileWriteFailure, ReadOnlyFileInAWritableFolder) {
    // Anyone may create files here, so only the file's own bits stand in the way.
    fs::permissions(Windows(), fs::perms::all);
    fs::permissions(Ini(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const int result = RunUnprivileged([] {
        return WritePrivateProfileString("Settings", "Password", "NEW", "control.ini") ? 1 : 0;
    });
    ASSERT_NE(result, kStillRoot) << "could not give up root";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(Ini()), kBefore);
    EXPECT_EQ(OtherEntries(Windows(), {"control.ini", ".control.ini.lock"}), std::vector<std::string>{});
}

TEST_F(ProfileWriteFailure, WriteCutShortLeavesNoTemporary) {
    // A file size limit makes the temporary file's write fail half-way.
    const int result = RunInChild([] {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{16, 16};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
        const std::string value(4096, 'x');
        return WritePrivateProfileString("Settings", "Password", value.c_str(), "control.ini") ? 1 : 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(Ini()), kBefore);
    EXPECT_EQ(OtherEntries(Windows(), {"control.ini", ".control.ini.lock"}), std::vector<std::string>{});
}

TEST_F(ProfileWriteFailure, FolderThatIsARegularFile) {
    const fs::path plain = root_ / "plain";
    WriteBytes(plain, "not a folder");
    const std::string path = (plain / "control.ini").string();
    EXPECT_FALSE(WritePrivateProfileString("Settings", "Password", "NEW", path.c_str()));
    EXPECT_EQ(ReadBytes(plain), "not a folder");
    char buffer[21];
    EXPECT_EQ(GetPrivateProfileString("Settings", "Password", "none", buffer, sizeof buffer, path.c_str()), 4);
    EXPECT_STREQ(buffer, "none");
}

TEST_F(ProfileWriteFailure, WindowsDirectoryThatIsARegularFile) {
    fs::remove_all(windows_);
    WriteBytes(windows_, "in the folder's place");
    EXPECT_FALSE(WritePrivateProfileString("Settings", "Password", "NEW", "control.ini"));
    EXPECT_EQ(ReadBytes(windows_), "in the folder's place");
}

TEST_F(ProfileWriteFailure, FolderInTheFilesPlaceLeavesNoTemporary) {
    fs::remove(Ini());
    fs::create_directory(Ini());
    WriteBytes(Ini() / "inside", "kept");
    EXPECT_FALSE(WritePrivateProfileString("Settings", "Password", "NEW", "control.ini"));
    EXPECT_EQ(ReadBytes(Ini() / "inside"), "kept");
    EXPECT_EQ(OtherEntries(Windows(), {"control.ini", ".control.ini.lock"}), std::vector<std::string>{});
    EXPECT_EQ(GetPrivateProfileInt("Settings", "Password", 9, "control.ini"), 9u);
}

}  // namespace
