// Writes that cannot happen: FALSE, the old file intact, no temporary left.
//
// The tests run as root, for whom permission bits do not stop a write. So
// the permission cases run in a child process that has given up root for the
// user "nobody", where the bits apply as they do for any user.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <ostream>

#include "kernel_test_support.h"
#include "profile_fixture.h"
#include "windows.h"

namespace {

using namespace profile_test;

using kernel_test::kStillRoot;
using kernel_test::RunInChild;
using kernel_test::RunUnprivileged;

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

TEST_F(ProfileWriteFailure, FullDiskLeavesTheOldFile) {
    // A 64 KiB tmpfs, mounted in a mount namespace of the child's own and
    // filled up, so the temporary file cannot take the new text.
    constexpr int kNoTmpfs = 100;
    const fs::path disk = root_ / "disk";
    fs::create_directory(disk);
    const fs::path ini = disk / "control.ini";
    const int result = RunInChild([&] {
        const int flags = ::geteuid() == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
        if (::unshare(flags) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0) {
            return kNoTmpfs;
        }
        WriteBytes(ini, kBefore);
        {
            std::ofstream filler(disk / "filler", std::ios::binary);
            const std::string block(4096, 'f');
            for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) filler.flush();
            if (filler.good()) return 8;   // never filled: the test would prove nothing
        }
        const std::string value(16 * 1024, 'x');
        const BOOL written = WritePrivateProfileString("Settings", "Password", value.c_str(), ini.c_str());
        const bool intact = ReadBytes(ini) == kBefore;
        const bool clean = OtherEntries(disk, {"control.ini", ".control.ini.lock", "filler"}).empty();
        return (written ? 1 : 0) | (intact ? 0 : 2) | (clean ? 0 : 4);
    });
    if (result == kNoTmpfs) GTEST_SKIP() << "no tmpfs can be mounted here; WriteCutShortLeavesNoTemporary stands in";
    EXPECT_EQ(result, 0) << "bit 1: the write succeeded; bit 2: the old file changed; bit 4: a temporary stayed;"
                            " 8: the disk never filled";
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

// Writes refused before anything is touched, as root too: the file (or
// what a link leads to) stays byte for byte, and nothing is left beside it.
struct Refusal {
    const char* name;
    // Puts something in control.ini's place; returns what must stay intact.
    std::function<fs::path(const fs::path& windows, const fs::path& scratch)> arrange;
};
void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }

class RefusedWrite : public ProfileWriteFailure, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedWrite, ReturnsFalseAndTouchesNothing) {
    fs::remove(Ini());
    const fs::path scratch = root_ / "elsewhere";
    fs::create_directory(scratch);
    const fs::path kept = GetParam().arrange(Windows(), scratch);
    const std::string before = fs::is_regular_file(kept) ? ReadBytes(kept) : "";
    const auto perms = fs::status(kept).permissions();

    EXPECT_FALSE(WritePrivateProfileString("Settings", "Password", "NEW", "control.ini"));
    if (fs::is_regular_file(kept)) {
        EXPECT_EQ(ReadBytes(kept), before);
    }
    EXPECT_EQ(fs::status(kept).permissions(), perms);
    EXPECT_EQ(OtherEntries(Windows(), {"control.ini", ".control.ini.lock"}), std::vector<std::string>{});
    EXPECT_EQ(OtherEntries(scratch, {"target.ini", ".target.ini.lock", "folder"}), std::vector<std::string>{});
}

fs::path LinkTo(const fs::path& windows, const fs::path& target) {
    fs::create_symlink(target, windows / "control.ini");
    return target;
}

fs::path TargetFile(const fs::path& scratch) {
    WriteBytes(scratch / "target.ini", "[Settings]\nPassword=OLD\n");
    return scratch / "target.ini";
}

INSTANTIATE_TEST_SUITE_P(
    Places, RefusedWrite,
    ::testing::Values(
        // The owner's write bit clear is the platform's read-only attribute.
        Refusal{"ReadOnlyFileEvenForRoot",
                [](const fs::path& windows, const fs::path&) {
                    WriteBytes(windows / "control.ini", "[Settings]\nPassword=OLD\n");
                    fs::permissions(windows / "control.ini", fs::perms::owner_read | fs::perms::group_read);
                    return windows / "control.ini";
                }},
        Refusal{"LinkToAnotherUsersFile",
                [](const fs::path& windows, const fs::path& scratch) {
                    const fs::path target = TargetFile(scratch);
                    const passwd* nobody = ::getpwnam("nobody");
                    EXPECT_EQ(::chown(target.c_str(), nobody ? nobody->pw_uid : 65534, static_cast<gid_t>(-1)), 0);
                    return LinkTo(windows, target);
                }},
        Refusal{"LinkThatLeadsNowhere",
                [](const fs::path& windows, const fs::path& scratch) {
                    return LinkTo(windows, scratch / "target.ini");
                }},
        Refusal{"LinkToAFolder",
                [](const fs::path& windows, const fs::path& scratch) {
                    fs::create_directory(scratch / "folder");
                    return LinkTo(windows, scratch / "folder");
                }},
        // A device that takes nothing, as a full disk would.
        Refusal{"LinkToAFullDevice",
                [](const fs::path& windows, const fs::path&) { return LinkTo(windows, "/dev/full"); }}),
    [](const ::testing::TestParamInfo<Refusal>& p) { return std::string(p.param.name); });

TEST_F(ProfileWriteFailure, LinkToAFileOfOurOwnIsFollowed) {
    fs::remove(Ini());
    const fs::path target = root_ / "target.ini";
    WriteBytes(target, "[Settings]\nPassword=OLD\n");
    fs::create_symlink(target, Ini());
    EXPECT_TRUE(WritePrivateProfileString("Settings", "Password", "NEW", "control.ini"));
    EXPECT_TRUE(fs::is_symlink(Ini()));
    EXPECT_EQ(ReadBytes(target), "[Settings]\nPassword=NEW\n");
}

}  // namespace
