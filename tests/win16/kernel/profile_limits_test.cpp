// What a profile file may be: at most kMaxProfileBytes (a larger one is
// neither read nor rewritten, and says so once), with or without a UTF-8
// byte-order mark, and readable (one that is not says so too).
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "profile_fixture.h"
#include "win16/kernel/profile_file.h"
#include "windows.h"

namespace {

using namespace profile_test;
using win16::kernel::profile::kMaxProfileBytes;

// "[Settings]\nSpeed=7\n" padded with a comment line to exactly `size` bytes.
std::string FileOfSize(size_t size) {
    const std::string body = "[Settings]\nSpeed=7\n";
    // The body is 19 bytes, and the comment line adds one for ";" and one for the line end, hence
    // size - 19 - 2 fill characters. The size must be at least 21: below that the unsigned
    // subtraction wraps round to a huge count and the string constructor throws.
    std::string comment = ";" + std::string(size - body.size() - 2, 'x') + "\n";
    return body + comment;
}

// Counts occurrences of the needle rather than lines, so the result is a number of lines only for
// text that a message holds once.
int StderrLines(const std::string& captured, const std::string& needle) {
    int lines = 0;
    for (size_t at = captured.find(needle); at != std::string::npos; at = captured.find(needle, at + 1)) ++lines;
    return lines;
}

class ProfileLimits : public ProfileFolder {};

TEST_F(ProfileLimits, AFileUpToTheCapIsReadAndOneByteMoreIsNot) {
    struct Case {
        size_t size;
        bool read;
    };
    for (const Case c : {Case{kMaxProfileBytes, true}, Case{kMaxProfileBytes + 1, false}}) {
        SCOPED_TRACE(c.size);
        const std::string before = FileOfSize(c.size);
        WriteBytes(Ini(), before);
        // The capture spans the read and the write, so the single message expected further down
        // covers two refused calls.
        testing::internal::CaptureStderr();
        const UINT speed = GetPrivateProfileInt("Settings", "Speed", 3, "control.ini");
        // "5" is as long as the "7" it replaces, so the file at the cap keeps its size and the
        // write may go through.
        const BOOL written = WritePrivateProfileString("Settings", "Speed", "5", "control.ini");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(speed, c.read ? 7u : 3u) << "too large: the default";
        EXPECT_EQ(written, c.read ? TRUE : FALSE);
        if (!c.read) {
            // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both strings, a
            // megabyte each, on a mismatch.
            EXPECT_TRUE(ReadBytes(Ini()) == before) << "a file too large is never rewritten";
            EXPECT_EQ(StderrLines(said, "larger than 1 MiB"), 1) << said;
        } else {
            EXPECT_EQ(said, "");
        }
    }
}

TEST_F(ProfileLimits, ATooLargeFileIsReportedOnceHoweverOftenItIsRead) {
    WriteBytes(Ini(), FileOfSize(kMaxProfileBytes + 100));
    testing::internal::CaptureStderr();
    char buffer[16];
    for (int i = 0; i < 5; ++i) {
        // The return value is the number of characters copied without the terminator, here 1 for
        // the default "d".
        EXPECT_EQ(GetPrivateProfileString("Settings", "Speed", "d", buffer, sizeof buffer, "control.ini"), 1);
        EXPECT_STREQ(buffer, "d");
    }
    // A null key asks for the whole section to be deleted. That would shrink the file, yet it is
    // refused like any other write, since the file has to be read first.
    EXPECT_FALSE(WritePrivateProfileString("Settings", nullptr, nullptr, "control.ini")) << "nor is it cut";
    const std::string said = testing::internal::GetCapturedStderr();
    // The needle is the bare prefix, so this counts reports of every wording: five reads and one
    // refused write leave one line between them.
    EXPECT_EQ(StderrLines(said, "win16: "), 1) << said;
    EXPECT_NE(said.find(Ini().string()), std::string::npos) << "the line names the file: " << said;
}

TEST_F(ProfileLimits, AHugeSparseFileCostsNothingAndStaysAsItIs) {
    // Four gigabytes of holes: read whole, this would take its size in memory.
    const int fd = ::open(Ini().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "[Settings]\nSpeed=7\n", 19), 19);
    // The shift is done in off_t because 4 << 30 does not fit an int. ftruncate extends the 19
    // bytes written to 4294967296 without storing the rest.
    ASSERT_EQ(::ftruncate(fd, off_t{4} << 30), 0);
    ::close(fd);
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetPrivateProfileInt("Settings", "Speed", 3, "control.ini"), 3u);
    EXPECT_FALSE(WritePrivateProfileString("Settings", "Speed", "5", "control.ini"));
    // The text is dropped, but the call is needed: it ends the capture, and only one capture of
    // stderr may be open at a time.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(fs::file_size(Ini()), uintmax_t{4} << 30);
}

TEST_F(ProfileLimits, AWriteThatWouldPassTheCapIsRefused) {
    const std::string before = FileOfSize(kMaxProfileBytes);
    WriteBytes(Ini(), before);
    // "77" is one character longer than "7", which takes a file exactly at the cap to the cap plus
    // one.
    EXPECT_FALSE(WritePrivateProfileString("Settings", "Speed", "77", "control.ini")) << "one byte too many";
    EXPECT_FALSE(WritePrivateProfileString("Other", "k", "v", "control.ini"));
    EXPECT_TRUE(ReadBytes(Ini()) == before);
    // This also shows that the two refusals left a usable file behind, since the edit starts from
    // the bytes they did not touch.
    EXPECT_TRUE(WritePrivateProfileString("Settings", "Speed", "8", "control.ini")) << "the same size is fine";
    EXPECT_EQ(GetPrivateProfileInt("Settings", "Speed", 3, "control.ini"), 8u);
}

TEST_F(ProfileLimits, AByteOrderMarkHidesNoSectionAndIsKept) {
    struct Case {
        const char* name;
        std::string before;
        UINT speedBefore;    // 3 when none is seen
        std::string after;   // once Speed is 5
    };
    const std::string bom = "\xEF\xBB\xBF";
    // In the last case the three bytes stand before "[" in the middle of the file, so that line is
    // no header. The read gives the default 3, and the write appends a second, real [Settings]
    // after a blank line. With the mark alone, no blank line is put before the new section.
    const Case cases[] = {
        {"first section", bom + "[Settings]\r\nSpeed=7\r\n", 7, bom + "[Settings]\r\nSpeed=5\r\n"},
        {"blank line first", bom + "\n[Settings]\nSpeed=7\n", 7, bom + "\n[Settings]\nSpeed=5\n"},
        {"only the mark", bom, 3, bom + "[Settings]\nSpeed=5\n"},
        // Only the first three bytes of the file can be a mark.
        {"a mark later on is text", "[A]\nk=1\n" + bom + "[Settings]\nSpeed=7\n", 3,
         "[A]\nk=1\n" + bom + "[Settings]\nSpeed=7\n\n[Settings]\nSpeed=5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(Ini(), c.before);
        EXPECT_EQ(GetPrivateProfileInt("Settings", "Speed", 3, "control.ini"), c.speedBefore);
        ASSERT_TRUE(WritePrivateProfileString("Settings", "Speed", "5", "control.ini"));
        EXPECT_EQ(ReadBytes(Ini()), c.after);
        EXPECT_EQ(GetPrivateProfileInt("Settings", "Speed", 3, "control.ini"), 5u);
    }
}

TEST_F(ProfileLimits, ListsOfAFileWithAMarkNameTheFirstSectionPlainly) {
    WriteBytes(Ini(), "\xEF\xBB\xBF[First]\nk=1\n[Second]\n");
    char list[32];
    const int n = GetPrivateProfileString(nullptr, nullptr, "", list, sizeof list, "control.ini");
    // A null section asks for the section names, each followed by a NUL: 5 + 1 + 6 + 1 = 13
    // characters. The length is given to both strings because construction from a plain char
    // pointer would stop after "First".
    EXPECT_EQ(std::string(list, static_cast<size_t>(n)), std::string("First\0Second\0", 13));
}

TEST_F(ProfileLimits, AFileThatIsThereButCannotBeReadSaysSo) {
    // A folder cannot be read as a file by anyone, whereas permission bits would not hold back a
    // test run as root.
    fs::create_directories(Ini());   // a folder where the file should be
    testing::internal::CaptureStderr();
    // Each read falls back to its own default, 0 and then 3. The two ask for different keys, so
    // the single message below belongs to the file and not to the key.
    EXPECT_EQ(GetPrivateProfileInt("Settings", "PWProtected", 0, "control.ini"), 0u);
    EXPECT_EQ(GetPrivateProfileInt("Settings", "Speed", 3, "control.ini"), 3u);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(StderrLines(said, "cannot be read"), 1) << said;
    EXPECT_NE(said.find(Ini().string()), std::string::npos) << said;
}

TEST_F(ProfileLimits, AMissingFileIsNoNews) {
    // Ini() is not called here, so not even the Windows directory exists yet.
    testing::internal::CaptureStderr();
    EXPECT_EQ(GetPrivateProfileInt("Settings", "Speed", 3, "control.ini"), 3u);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
