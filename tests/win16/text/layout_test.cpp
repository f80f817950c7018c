// How DrawText breaks text into lines, with every character 6 pixels wide
// so that widths are easy to count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win16/gdi/text/text_layout.h"

namespace {

using win16::gdi::text::LaidLine;
using win16::gdi::text::LayOutLines;
using win16::gdi::text::StripPrefixes;

// Tests line breaking and prefix handling without a screen, a context or a font. LayOutLines takes
// its measuring function as an argument, and this one makes "Hello world", 11 characters, 66 wide.
// The tests compare the text and width of each line, and the positions of underlined characters,
// while StripPrefixes is also tested by itself.
int SixEach(std::string_view s) { return static_cast<int>(s.size()) * 6; }

// Drops widths and underlines, so that a whole layout compares with a plain list of strings.
std::vector<std::string> Texts(const std::vector<LaidLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.text);
    return out;
}

TEST(Layout, LinesBreakAtLineFeedsAndBlanks) {
    struct Case {
        const char* name;
        const char* text;
        UINT format;
        // In pixels; divide by 6 for the characters that fit.
        int width;
        std::vector<std::string> lines;
    };
    // A line may fill the width exactly: 66 holds "Hello world" and 65 does not. In the greedy
    // case 36 is six characters: "a bb" takes 24, and adding " ccc" would make 48, so a new line
    // starts, which "ccc dd" then fills exactly. A line takes at least one word, however narrow
    // the width. DT_SINGLELINE overrides DT_WORDBREAK.
    const Case cases[] = {
        {"one line fits", "Hello world", DT_WORDBREAK, 100, {"Hello world"}},
        {"break at the blank", "Hello world", DT_WORDBREAK, 60, {"Hello", "world"}},
        {"exact fit", "Hello world", DT_WORDBREAK, 66, {"Hello world"}},
        {"one short of a fit", "Hello world", DT_WORDBREAK, 65, {"Hello", "world"}},
        {"greedy", "a bb ccc dd e", DT_WORDBREAK, 36, {"a bb", "ccc dd", "e"}},
        {"blanks at the break go", "one    two", DT_WORDBREAK, 30, {"one", "two"}},
        {"leading blanks stay", "  one", DT_WORDBREAK, 100, {"  one"}},
        {"a word wider than the line stays whole", "a verylongword b", DT_WORDBREAK, 30,
         {"a", "verylongword", "b"}},
        {"zero width: a word a line", "x y z", DT_WORDBREAK, 0, {"x", "y", "z"}},
        {"line feed", "one\ntwo", 0, 100, {"one", "two"}},
        {"CR LF is one break", "one\r\ntwo", 0, 100, {"one", "two"}},
        {"CR alone", "one\rtwo", 0, 100, {"one", "two"}},
        {"empty line between", "one\n\ntwo", 0, 100, {"one", "", "two"}},
        {"a final line feed adds no line", "one\n", 0, 100, {"one"}},
        {"without DT_WORDBREAK a long line stays", "Hello world", 0, 10, {"Hello world"}},
        {"line feeds and word breaks", "aa bb\ncc dd", DT_WORDBREAK, 20, {"aa", "bb", "cc", "dd"}},
        {"single line drops line feeds", "one\r\ntwo", DT_SINGLELINE | DT_WORDBREAK, 10, {"onetwo"}},
        {"empty text is one empty line", "", DT_WORDBREAK, 100, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto lines = LayOutLines(c.text, c.format, c.width, SixEach);
        EXPECT_EQ(Texts(lines), c.lines);
        // Blanks dropped at a break are not counted: "one" is 18 wide although four blanks
        // followed it.
        for (const auto& l : lines) EXPECT_EQ(l.width, SixEach(l.text));
    }
}

TEST(Layout, PrefixesUnderlineTheNextCharacter) {
    struct Case {
        const char* text;
        UINT format;
        std::string shown;
        // One flag for each character shown, not for each character given.
        std::vector<bool> underlined;
    };
    // Ampersands pair off from the left: in "&&&x" the first two show one ampersand and the third
    // underlines the "x". One at the very end has nothing to mark and vanishes.
    const Case cases[] = {
        {"&OK", 0, "OK", {true, false}},
        {"Pass&word", 0, "Password", {false, false, false, false, true, false, false, false}},
        {"A&&B", 0, "A&B", {false, false, false}},
        {"&&&x", 0, "&x", {false, true}},
        {"end&", 0, "end", {false, false, false}},
        {"&a&b", 0, "ab", {true, true}},
        {"&OK", DT_NOPREFIX, "&OK", {false, false, false}},
        {"A&&B", DT_NOPREFIX, "A&&B", {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto p = StripPrefixes(c.text, c.format);
        EXPECT_EQ(p.text, c.shown);
        EXPECT_EQ(p.underlined, c.underlined);
    }
}

TEST(Layout, UnderlinedCharactersFollowTheirLine) {
    auto lines = LayOutLines("&File\nE&xit", DT_WORDBREAK, 100, SixEach);
    // Asserted, because the lines are indexed next.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].underlined, std::vector<int>{0});
    EXPECT_EQ(lines[1].text, "Exit");
    EXPECT_EQ(lines[1].underlined, std::vector<int>{1});
    // Measured without the prefix.
    EXPECT_EQ(lines[1].width, 24);
    // "one two" needs 42, so it breaks. The "t" is character 4 of the stripped text but 0 of its
    // own line, and positions count from the line's start.
    auto broken = LayOutLines("one &two", DT_WORDBREAK, 20, SixEach);
    ASSERT_EQ(broken.size(), 2u);
    EXPECT_EQ(broken[1].underlined, std::vector<int>{0});
}

}  // namespace
