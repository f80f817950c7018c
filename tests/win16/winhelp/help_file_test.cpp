// The help file format: what a sound file gives, and a table of damaged
// files, each of which must be refused whole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "win16/winhelp/help_file.h"

namespace {

using win16::winhelp::HelpFile;
using win16::winhelp::ParseHelpFile;

TEST(HelpFile, TopicsKeepTheirContextTitleAndParagraphs) {
    // Mixes both line endings and puts comments and a blank line before the header, none of which
    // may matter. Lines of a paragraph are joined by one space, with the leading tab dropped; the
    // two blank lines make a single break, so the first topic has two paragraphs. The spaces
    // around its title go as well.
    std::string text =
        "; a comment before the first line\r\n"
        "\n"
        "WIN16HELP 1\r\n"
        "TOPIC 9000   Passwords  \r\n"
        "One line\r\n"
        "\tand its continuation.\r\n"
        "; a comment inside a paragraph does not end it\n"
        "still the first.\n"
        "\n"
        "\n"
        "Second paragraph.\n"
        "TOPIC 4294967295 Last context there is\n"
        "TOPIC 0 Zero\n"
        "Text of zero.";
    std::optional<HelpFile> file = ParseHelpFile(text);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->topics.size(), 3u);
    const auto* passwords = file->Find(9000);
    ASSERT_TRUE(passwords);
    EXPECT_EQ(passwords->title, "Passwords");
    EXPECT_EQ(passwords->paragraphs,
              (std::vector<std::string>{"One line and its continuation. still the first.", "Second paragraph."}));
    // 4294967295 is the largest 32-bit number and still a valid context, as is 0 below.
    ASSERT_TRUE(file->Find(0xFFFFFFFFu));
    EXPECT_TRUE(file->Find(0xFFFFFFFFu)->paragraphs.empty()) << "a topic may hold no text";
    EXPECT_EQ(file->Find(0)->paragraphs, (std::vector<std::string>{"Text of zero."})) << "no line feed at the end";
    // A context that no topic has gives a null pointer.
    EXPECT_EQ(file->Find(1), nullptr);
}

TEST(HelpFile, TabsInsideTextBecomeSpaces) {
    std::optional<HelpFile> file = ParseHelpFile("WIN16HELP 1\nTOPIC 5 T\na\tb\n");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->topics[0].paragraphs[0], "a b");
}

// One damaged file. The name becomes part of the test's name, so it must be unique and made of
// letters, digits or underscores. The text is a std::string so that it can hold a zero byte.
struct Damaged {
    const char* name;
    std::string text;
};

// Builds a valid file of exactly the given size. The header and topic line take 24 bytes, so the
// argument must not be smaller, or the subtraction wraps around. The rest is one long text line.
std::string Sized(size_t bytes) {
    std::string s = "WIN16HELP 1\nTOPIC 1 Big\n";
    s.append(bytes - s.size(), 'x');
    return s;
}

class DamagedHelpFile : public ::testing::TestWithParam<Damaged> {};

// Prints at most 80 characters on failure, since one case is larger than the size limit.
TEST_P(DamagedHelpFile, IsRefused) { EXPECT_FALSE(ParseHelpFile(GetParam().text)) << GetParam().text.substr(0, 80); }

// Cases come in near pairs with files that are accepted elsewhere. 4294967296 is one above the
// largest context, and the longer number does not even fit in 64 bits, so a reader that let it
// wrap would be caught. The zero byte is added as a separate character because a string made from
// a plain literal would end there. The last case is one byte over the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHelpFile,
    ::testing::Values(Damaged{"Empty", ""}, Damaged{"OnlyComments", "; nothing\n\n"},
                      Damaged{"WrongFirstLine", "HELP 1\nTOPIC 1 T\n"},
                      Damaged{"LaterVersion", "WIN16HELP 2\nTOPIC 1 T\n"},
                      Damaged{"IndentedFirstLine", " WIN16HELP 1\nTOPIC 1 T\n"},
                      Damaged{"NoTopic", "WIN16HELP 1\n"},
                      Damaged{"TextBeforeTheFirstTopic", "WIN16HELP 1\nstray text\nTOPIC 1 T\n"},
                      Damaged{"TopicWithoutNumber", "WIN16HELP 1\nTOPIC Title\n"},
                      Damaged{"TopicNumberWithSign", "WIN16HELP 1\nTOPIC -1 Title\n"},
                      Damaged{"TopicNumberTooLarge", "WIN16HELP 1\nTOPIC 4294967296 Title\n"},
                      Damaged{"TopicNumberOverflowing", "WIN16HELP 1\nTOPIC 99999999999999999999999 Title\n"},
                      Damaged{"TopicNumberGluedToTitle", "WIN16HELP 1\nTOPIC 12ab Title\n"},
                      Damaged{"TopicWithoutTitle", "WIN16HELP 1\nTOPIC 12\n"},
                      Damaged{"TopicWithBlankTitle", "WIN16HELP 1\nTOPIC 12    \n"},
                      Damaged{"TitleTooLong", "WIN16HELP 1\nTOPIC 1 " + std::string(128, 't') + "\n"},
                      Damaged{"RepeatedContext", "WIN16HELP 1\nTOPIC 7 A\nTOPIC 7 B\n"},
                      Damaged{"NulByte", std::string("WIN16HELP 1\nTOPIC 1 T\nte") + '\0' + "xt\n"},
                      Damaged{"ControlCharacter", "WIN16HELP 1\nTOPIC 1 T\nbell\a\n"},
                      Damaged{"CutInTheHeader", "WIN16HE"},
                      Damaged{"TooLarge", Sized(win16::winhelp::kMaxHelpFileBytes + 1)}),
    [](const ::testing::TestParamInfo<Damaged>& c) { return std::string(c.param.name); });

TEST(HelpFile, AFileJustWithinTheSizeLimitIsRead) {
    // The same contents as the "TooLarge" case with one byte less, which shows that the size alone
    // is the reason for that refusal.
    EXPECT_TRUE(ParseHelpFile(Sized(win16::winhelp::kMaxHelpFileBytes)));
}

// The file the saver ships: its password topic says what users need.
TEST(HelpFile, TheShippedControlFileExplainsThePassword) {
    // The macro must be a string literal, as it is joined to the path at compile time. Binary mode
    // hands the parser the file's own line endings.
    std::ifstream in(KORVANE_SOURCE_DIR "/resources/help/control.hlp", std::ios::binary);
    ASSERT_TRUE(in);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::optional<HelpFile> file = ParseHelpFile(bytes.str());
    ASSERT_TRUE(file);
    const auto* topic = file->Find(9000);
    ASSERT_TRUE(topic);
    std::string all;
    // The line feed between paragraphs keeps a phrase from matching across two of them. A phrase
    // broken over two lines of one paragraph is still found, because the parser joins those lines
    // with a space.
    for (const std::string& p : topic->paragraphs) all += p + "\n";
    // The search is exact, including case and the three dots, so rewording the help text can fail
    // this test.
    for (const char* needed : {"Set Password...", "Old Password", "Retype New Password", "leave New Password",
                               "control.ini", "encoded", "not encryption"}) {
        EXPECT_NE(all.find(needed), std::string::npos) << needed;
    }
}

}  // namespace
