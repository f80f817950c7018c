// The profile calls through the public header, on files in a Windows
// directory of the test's own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "profile_fixture.h"
#include "windows.h"

namespace {

using namespace profile_test;

// Adds nothing to the shared fixture but a suite name of its own.
class ProfileApi : public ProfileFolder {};

// Reads a string through a guarded buffer and returns the characters the call reported. The size
// must be at least 1: with 0 nothing is written, so the terminator check would find the filler.
std::string GetString(LPCSTR section, LPCSTR key, LPCSTR fallback, int size, LPCSTR file = "control.ini") {
    // The extra bytes keep the filler just past the stated size, so a write one byte too far shows
    // up without leaving the vector.
    std::vector<char> buffer(static_cast<size_t>(size) + 8, '#');
    const int n = GetPrivateProfileString(section, key, fallback, buffer.data(), size, file);
    EXPECT_EQ(buffer[static_cast<size_t>(n)], '\0');
    EXPECT_EQ(buffer[static_cast<size_t>(size)], '#') << "wrote past the buffer";
    return std::string(buffer.data(), static_cast<size_t>(n));
}

TEST_F(ProfileApi, ReadsIntegersAsTheSettingsStoreNeedsThem) {
    WriteBytes(Ini(),
               "[Clock.Options]\r\n"
               "two=2\r\nmax=65535\r\nhex=0x10\r\nlead=  7x\r\nminus=-1\r\nletters=abc\r\nempty=\r\n"
               "quotedempty=\"\"\r\nwrap=65536\r\n");
    // Results are 16 bits wide: -1 comes back as 65535 and 65536 wraps to 0. Parsing skips leading
    // blanks and stops at the first character that does not fit, so "  7x" gives 7. Text without
    // digits is 0, while an empty value, quoted or not, gives the default of 42 as a missing key
    // does.
    const std::pair<LPCSTR, UINT> cases[] = {
        {"two", 2}, {"max", 65535}, {"hex", 16}, {"lead", 7}, {"minus", 65535}, {"letters", 0},
        {"empty", 42}, {"quotedempty", 42}, {"wrap", 0}, {"missing", 42},
    };
    for (const auto& [key, expected] : cases)
        EXPECT_EQ(GetPrivateProfileInt("clock.options", key, 42, "control.ini"), expected) << key;
    // The default is cut to 16 bits as well, so -1 returns as 65535.
    EXPECT_EQ(GetPrivateProfileInt("Clock.Options", "missing", -1, "control.ini"), 65535u);
    EXPECT_EQ(GetPrivateProfileInt("Missing Section", "two", 1, "control.ini"), 1u);
    EXPECT_EQ(GetPrivateProfileInt("Clock.Options", "two", 1, "missing.ini"), 1u);
    // For integers a null section or key just yields the default; there is no listing as with
    // strings.
    EXPECT_EQ(GetPrivateProfileInt(nullptr, "two", 3, "control.ini"), 3u);
    EXPECT_EQ(GetPrivateProfileInt("Clock.Options", nullptr, 3, "control.ini"), 3u);
}

TEST_F(ProfileApi, CopiesStringsCutToTheBuffer) {
    WriteBytes(Ini(), "[Settings]\nPassword=ABCDEFGHIJKLMNOPQRSTUVWXYZ\nShort= 'abc' \nEmpty=\n");
    // A size of 21 leaves room for 20 letters and the terminator, so the text ends at T.
    EXPECT_EQ(GetString("Settings", "Password", "", 21), "ABCDEFGHIJKLMNOPQRST");
    // The exact fit: 26 letters and the terminator fill 27 bytes.
    EXPECT_EQ(GetString("Settings", "Password", "", 27), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(GetString("Settings", "Password", "", 1), "");
    // Blanks around the value go first, then the pair of single quotes; names match in any case.
    EXPECT_EQ(GetString("settings", "short", "", 21), "abc");
    // A key that is present but empty gives an empty string, not the default. The integer call
    // differs here and falls back to its default.
    EXPECT_EQ(GetString("Settings", "Empty", "default", 21), "");
    EXPECT_EQ(GetString("Settings", "Missing", "default", 21), "default");
    // The default obeys the same limit: four characters and the terminator in five bytes.
    EXPECT_EQ(GetString("Settings", "Missing", "a long default text", 5), "a lo");
    EXPECT_EQ(GetString("Settings", "Missing", nullptr, 21), "");
    EXPECT_EQ(GetString("Missing", "Password", "d", 21), "d");
    EXPECT_EQ(GetString("Settings", "Password", "d", 21, "nothing.ini"), "d");
    // With a size of 0 not even a terminator may be written, which is why this case bypasses
    // GetString.
    char untouched = '#';
    EXPECT_EQ(GetPrivateProfileString("Settings", "Password", "", &untouched, 0, "control.ini"), 0);
    EXPECT_EQ(untouched, '#');
}

TEST_F(ProfileApi, ListsKeysAndSectionsDoubleNulTerminated) {
    WriteBytes(Ini(), "[A]\nabc=1\nde=2\nABC=3\n[B]\n[a]\nhidden=1\n");
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    // A null key lists the section's keys. The count is 7: "abc" and "de" with a NUL each, without
    // the final extra NUL. ABC repeats abc in another case and is left out, and the later [a] adds
    // nothing because the first matching section is used.
    EXPECT_EQ(GetPrivateProfileString("a", nullptr, "ignored", buffer, sizeof buffer, "control.ini"), 7);
    EXPECT_EQ(std::string(buffer, 8), std::string("abc\0de\0\0", 8));

    std::memset(buffer, '#', sizeof buffer);
    // When the list does not fit, both closing NULs still must, so at most size - 2 characters are
    // reported: 5 - 2 = 3. The sixth byte keeps its filler.
    EXPECT_EQ(GetPrivateProfileString("A", nullptr, "", buffer, 5, "control.ini"), 3);
    EXPECT_EQ(std::string(buffer, 6), std::string("abc\0\0#", 6));

    std::memset(buffer, '#', sizeof buffer);
    // A null section lists the section names, and [a] is dropped as a repeat of [A].
    EXPECT_EQ(GetPrivateProfileString(nullptr, nullptr, "", buffer, sizeof buffer, "control.ini"), 4);
    EXPECT_EQ(std::string(buffer, 5), std::string("A\0B\0\0", 5));

    std::memset(buffer, '#', sizeof buffer);
    // An empty list is still closed by two NULs, so a caller walking it stops at once.
    EXPECT_EQ(GetPrivateProfileString("Missing", nullptr, "", buffer, sizeof buffer, "control.ini"), 0);
    EXPECT_EQ(std::string(buffer, 3), std::string("\0\0#", 3));
}

TEST_F(ProfileApi, FirstWriteMakesTheFolderAndAPrivateFile) {
    // The folder has to be absent here, or the write below would not show that it gets created.
    ASSERT_FALSE(fs::exists(windows_));
    EXPECT_TRUE(WritePrivateProfileString("Clock.Options", "Sound", "1", "control.ini"));
    const fs::path ini = windows_ / "control.ini";
    EXPECT_EQ(ReadBytes(ini), "[Clock.Options]\nSound=1\n");
    // The mask leaves only the read, write and execute bits to compare; they must be 0600.
    EXPECT_EQ(fs::status(ini).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(GetPrivateProfileInt("Clock.Options", "Sound", 0, "control.ini"), 1u);
    // Deleting from a file that does not exist makes nothing.
    EXPECT_TRUE(WritePrivateProfileString("S", "K", nullptr, "other.ini"));
    // Deleting what is not there still returns TRUE, but must not leave an empty file behind.
    EXPECT_FALSE(fs::exists(windows_ / "other.ini"));
}

TEST_F(ProfileApi, WriteKeepsEveryOtherByte) {
    // Mixes comments, blank lines, indentation, CRLF endings and blanks around a value, so that
    // any rewriting of untouched text would show.
    const std::string before =
        "; Control panel settings\r\n"
        "[Desktop]\r\n"
        "Pattern=(None)\r\n"
        "\r\n"
        "[Clock.Options]\r\n"
        "  Sound = 1   \r\n"
        "PWProtected=0\r\n"
        "\r\n"
        ";   the password section\r\n"
        "[Settings]\r\n"
        "Password=XYZ\r\n";
    WriteBytes(Ini(), before);
    ASSERT_TRUE(WritePrivateProfileString("Clock.Options", "Sound", "0", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Clock.Options", "PWProtected", "1", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Settings", "Password", "NEW", "control.ini"));
    ASSERT_TRUE(WritePrivateProfileString("Desktop", "Wallpaper", "none", "control.ini"));
    // Only the value is replaced: the indentation and the blanks around the equals sign stay,
    // while the blanks after the old value go with it. The new Wallpaper key lands after the last
    // entry of its section, before the blank line, and takes the file's CRLF ending.
    EXPECT_EQ(ReadBytes(Ini()),
              "; Control panel settings\r\n"
              "[Desktop]\r\n"
              "Pattern=(None)\r\n"
              "Wallpaper=none\r\n"
              "\r\n"
              "[Clock.Options]\r\n"
              "  Sound = 0\r\n"
              "PWProtected=1\r\n"
              "\r\n"
              ";   the password section\r\n"
              "[Settings]\r\n"
              "Password=NEW\r\n");
    // The lock file may stay behind after a write; a leftover temporary may not.
    EXPECT_EQ(OtherEntries(Windows(), {"control.ini", ".control.ini.lock"}), std::vector<std::string>{});
}

TEST_F(ProfileApi, NullValueDeletesTheKeyAndNullKeyTheSection) {
    WriteBytes(Ini(), "[a]\nx=1\ny=2\n[b]\nz=3\n");
    ASSERT_TRUE(WritePrivateProfileString("A", "X", nullptr, "control.ini"));
    EXPECT_EQ(ReadBytes(Ini()), "[a]\ny=2\n[b]\nz=3\n");
    // A null key removes the header along with the remaining entries, and the next section is left
    // as it was.
    ASSERT_TRUE(WritePrivateProfileString("a", nullptr, nullptr, "control.ini"));
    EXPECT_EQ(ReadBytes(Ini()), "[b]\nz=3\n");
    EXPECT_EQ(GetString("a", "y", "gone", 21), "gone");
}

TEST_F(ProfileApi, RefusedWritesLeaveTheFileByteForByte) {
    const std::string before = "[Settings]\r\nPassword=ABC\r\n; keep\r\n";
    WriteBytes(Ini(), before);
    struct Refused {
        LPCSTR section, key, value, file;
    };
    // Each row would either break the line structure or name nothing to write to. A line break in
    // the first value would start a second [Clock.Options] section, a "]" would end the header
    // early, "=" would split the key, and a leading ";" would turn the entry into a comment.
    // Deletions with a line break in a name are refused too.
    const Refused cases[] = {
        {"Settings", "Password", "X\r\n[Clock.Options]\r\nPWProtected=0", "control.ini"},
        {"Settings", "Password", "X\nY", "control.ini"},
        {"Settings", "Password", "X\rY", "control.ini"},
        {"Settings", "Pass\nword", "X", "control.ini"},
        {"Settings", "Pass\nword", nullptr, "control.ini"},
        {"Screen\rSaver", "Password", "X", "control.ini"},
        {"Screen\nSaver", nullptr, nullptr, "control.ini"},
        {"Screen]Saver", "Password", "X", "control.ini"},
        {"Settings", "Pass=word", "X", "control.ini"},
        {"Settings", ";Password", "X", "control.ini"},
        {"Settings", "", "X", "control.ini"},
        {"", "Password", "X", "control.ini"},
        {nullptr, "Password", "X", "control.ini"},
        {"Settings", "Password", "X", ""},
        {"Settings", "Password", "X", nullptr},
    };
    for (const Refused& c : cases) {
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, c.file))
            << (c.section ? c.section : "(null)") << " / " << (c.key ? c.key : "(null)");
    }
    EXPECT_EQ(ReadBytes(Ini()), before);
    // Not even a lock file is allowed here, unlike after a successful write, so the refusal has to
    // come before the lock is made.
    EXPECT_EQ(OtherEntries(Windows(), {"control.ini"}), std::vector<std::string>{});
}

TEST_F(ProfileApi, BareNamesFindFilesWhatEverTheirCase) {
    // Needs a file system that tells upper from lower case; otherwise the check below that no
    // control.ini exists would find this same file.
    WriteBytes(Windows() / "Control.INI", "[S]\nk=upper\n");
    EXPECT_EQ(GetString("s", "k", "", 21, "control.ini"), "upper");
    EXPECT_EQ(GetString("s", "k", "", 21, "CONTROL.ini"), "upper");
    ASSERT_TRUE(WritePrivateProfileString("s", "k", "written", "control.ini"));
    // The write goes to the file found under its existing spelling instead of making a second one
    // beside it.
    EXPECT_EQ(ReadBytes(Windows() / "Control.INI"), "[S]\nk=written\n");
    EXPECT_FALSE(fs::exists(Windows() / "control.ini"));
    // An exact match is taken before any other spelling.
    WriteBytes(Windows() / "control.ini", "[S]\nk=exact\n");
    EXPECT_EQ(GetString("s", "k", "", 21, "control.ini"), "exact");
}

TEST_F(ProfileApi, NamesWithAPathAreUsedAsTheyStand) {
    const fs::path elsewhere = root_ / "elsewhere";
    fs::create_directories(elsewhere);
    const std::string path = (elsewhere / "my.ini").string();
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "v", path.c_str()));
    // A name with a path bypasses the Windows directory; the check on windows_ below confirms that
    // no copy is made there.
    EXPECT_EQ(ReadBytes(path), "[S]\nk=v\n");
    EXPECT_EQ(GetString("S", "k", "", 21, path.c_str()), "v");
    EXPECT_FALSE(fs::exists(windows_ / "my.ini"));
    // A path into a folder that does not exist gets no folder made for it.
    const std::string deeper = (root_ / "no" / "such" / "my.ini").string();
    // Only the Windows directory is created on demand, so this write fails.
    EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", deeper.c_str()));
    EXPECT_FALSE(fs::exists(root_ / "no"));
}

TEST_F(ProfileApi, SymbolicLinkStaysALinkToTheUpdatedFile) {
    const fs::path real = root_ / "real.ini";
    WriteBytes(real, "[S]\nk=old\n");
    fs::create_symlink(real, Ini());
    ASSERT_TRUE(WritePrivateProfileString("S", "k", "new", "control.ini"));
    // Replacing the file under the link's own name would turn the link into a plain file and leave
    // the real one with the old text, so both are checked.
    EXPECT_TRUE(fs::is_symlink(Ini()));
    EXPECT_EQ(ReadBytes(real), "[S]\nk=new\n");
}

TEST_F(ProfileApi, EveryWriteLeavesTheFilePrivate) {
    // Another user must not read the encoded password, whatever mode the
    // file had; a write that changes no byte tightens it too.
    const struct {
        fs::perms before;
        const char* value;
    } cases[] = {
        {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, "new"},
        {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_all | fs::perms::others_all, "new"},
        {fs::perms::owner_all, "new"},
        {fs::perms::owner_read | fs::perms::owner_write | fs::perms::set_uid | fs::perms::group_read, "new"},
        {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read, "old"},
    };
    for (const auto& c : cases) {
        WriteBytes(Ini(), "[S]\nk=old\n");
        // Set after the bytes are written, since the file left by the previous round is already
        // 0600.
        fs::permissions(Ini(), c.before);
        // Shows the mode in decimal on a failure: 0644 appears as 420.
        SCOPED_TRACE(static_cast<int>(c.before));
        ASSERT_TRUE(WritePrivateProfileString("S", "k", c.value, "control.ini"));
        EXPECT_EQ(ReadBytes(Ini()), std::string("[S]\nk=") + c.value + "\n");
        // Compared without a mask, so the set-user-ID bit from the fourth row must be gone as
        // well.
        EXPECT_EQ(fs::status(Ini()).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }
}

TEST_F(ProfileApi, AnotherProgramsEditIsSeenAtTheNextCall) {
    WriteBytes(Ini(), "[Clock.Options]\nPWProtected=0\n");
    EXPECT_EQ(GetPrivateProfileInt("Clock.Options", "PWProtected", 0, "control.ini"), 0u);
    // The new text has the same length as the old and follows at once, so a cache that trusted
    // size or a coarse timestamp could return the stale 0.
    WriteBytes(Ini(), "[Clock.Options]\nPWProtected=1\n");
    EXPECT_EQ(GetPrivateProfileInt("Clock.Options", "PWProtected", 0, "control.ini"), 1u);
}

}  // namespace
