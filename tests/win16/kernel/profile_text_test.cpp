// The profile engine over bytes: what a read finds, and what a write leaves.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "win16/kernel/profile_text.h"

using namespace win16::kernel::profile;

namespace {

// Line by line, the shapes a reader must tell apart. The second [sound section] differs from the
// first only in case, and "[unclosed" lacks its bracket, so the entry after it still belongs to
// [Other]. The views that the engine returns point into this literal, which lives as long as the
// program.
constexpr std::string_view kSample =
    "; leading comment\r\n"
    "[Sound Section]\r\n"
    "  Key One = value one  \r\n"
    "quoted=\"  padded  \"\r\n"
    "single='x'\r\n"
    "mismatched=\"x'\r\n"
    "lonequote=\"\r\n"
    "dup=first\r\n"
    "DUP=second\r\n"
    "empty=\r\n"
    " ;notakey=1\r\n"
    "no equals sign here\r\n"
    "=nameless\r\n"
    "spaced = a = b\r\n"
    "[sound section]\r\n"
    "Later=hidden\r\n"
    "[Other]  trailing text\r\n"
    "dup=other\r\n"
    "[unclosed\r\n"
    "after=unclosed\r\n";

// An absent value means that no such key is seen, which is different from an empty string, the
// value of "empty=".
struct ReadCase {
    std::string_view section;
    std::string_view key;
    std::optional<std::string_view> value;
};

TEST(ProfileText, FindsValuesByTrimmedCaseInsensitiveNames) {
    // One matching pair of quotes is taken off and the blanks inside it stay, so quoted gives "
    // padded  ". A mismatched pair or a lone quote is ordinary text and is kept. The first "="
    // divides key from value, which leaves "a = b" for spaced, and the first of dup and DUP wins.
    const ReadCase cases[] = {
        {"Sound Section", "Key One", "value one"},
        {"  SOUND SECTION\t", " KEY one ", "value one"},
        {"sound section", "quoted", "  padded  "},
        {"sound section", "single", "x"},
        {"sound section", "mismatched", "\"x'"},
        {"sound section", "lonequote", "\""},
        {"sound section", "dup", "first"},
        {"sound section", "empty", ""},
        {"sound section", "spaced", "a = b"},
        {"sound section", ";notakey", std::nullopt},
        {"sound section", "no equals sign here", std::nullopt},
        {"sound section", "Later", std::nullopt},   // only the first section of a name is seen
        {"Other", "dup", "other"},
        {"Other", "after", "unclosed"},               // "[unclosed" is no header
        {"unclosed", "after", std::nullopt},
        {"Missing", "dup", std::nullopt},
        {"Sound Section", "missing", std::nullopt},
    };
    for (const ReadCase& c : cases) {
        EXPECT_EQ(FindValue(kSample, c.section, c.key), c.value) << "[" << c.section << "] " << c.key;
    }
}

TEST(ProfileText, ListsKeysAndSectionsOnceEach) {
    // Names come in file order and in the spelling met first, so DUP adds nothing after dup. The
    // comment, the line without "=" and the nameless entry give no key, and Later is left out
    // because it stands in the second section of that name.
    EXPECT_EQ(KeyNames(kSample, "SOUND SECTION"),
              (std::vector<std::string_view>{"Key One", "quoted", "single", "mismatched", "lonequote", "dup",
                                             "empty", "spaced"}));
    // A missing section gives an empty list and no error.
    EXPECT_EQ(KeyNames(kSample, "missing"), std::vector<std::string_view>{});
    // The text after "[Other]" is not part of the name, and "[unclosed" is not listed at all.
    EXPECT_EQ(SectionNames(kSample), (std::vector<std::string_view>{"Sound Section", "Other"}));
}

TEST(ProfileText, ParsesIntegersAsSixteenBitUnsigned) {
    // Results are taken modulo 65536: -70000 + 131072 = 61072, and 0x123456789 keeps its low
    // sixteen bits, 0x6789 = 26505. 1234567890123 leaves 1227. The twenty nines are 10^20 - 1, and
    // 10^20 is a multiple of 65536, so 65535 remains. Digits are read up to the first character
    // that is none, and text without digits is 0. Only an empty value gives no number, so that a
    // caller can tell it from 0.
    const std::pair<std::string_view, std::optional<uint16_t>> cases[] = {
        {"2", 2},
        {"65535", 65535},
        {"65536", 0},
        {"-1", 65535},
        {"-70000", 61072},
        {"+5", 5},
        {"0x10", 16},
        {"0X1f", 31},
        {"-0x10", 65520},
        {"0x123456789", 26505},
        {"0x", 0},
        {"0xg", 0},
        {"08", 8},   // no octal
        {"7x", 7},
        {"12 34", 12},
        {"1234567890123", 1227},
        {"99999999999999999999", 65535},
        {"abc", 0},
        {"-", 0},
        {" 5", 0},   // values come trimmed; a blank is no digit
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseInt(text), expected) << "\"" << text << "\"";
}

// A name or value is writable when the line made from it reads back as that one entry. A line end
// would start another line, "]" would close the header early, "=" would end the key early, and a
// key that begins with ";" or "[" after trimming would turn into a comment or a header. Names made
// of blanks alone are refused too.
TEST(ProfileText, RefusesNamesAndValuesThatWouldChangeOtherLines) {
    const std::string_view k = "Key", v = "value";
    struct Case {
        std::string_view section;
        std::optional<std::string_view> key, value;
        bool writable;
    };
    // Values may hold "=", ";" and brackets, since everything after the first "=" belongs to the
    // value. The last two cases show that names are checked for deletions as well, where there is
    // no value or no key.
    const Case cases[] = {
        {"Section", k, v, true},
        {"Sec tion.Name", "Key With Blanks", "a=b;c[d]\"", true},
        {"Section", std::nullopt, std::nullopt, true},
        {"Section", k, std::nullopt, true},
        {"Sec\ntion", k, v, false},
        {"Sec\rtion", k, v, false},
        {"Sec]tion", k, v, false},
        {"   ", k, v, false},
        {"Section", "K\ney", v, false},
        {"Section", "K\rey", v, false},
        {"Section", "K=ey", v, false},
        {"Section", " ;Key", v, false},
        {"Section", "[Key", v, false},
        {"Section", " \t", v, false},
        {"Section", k, "val\nue", false},
        {"Section", k, "val\rue", false},
        {"Section", k, "\r\n[Injected]\r\nPWProtected=0", false},
        {"Sec\ntion", std::nullopt, std::nullopt, false},
        {"Section", "K\ney", std::nullopt, false},
    };
    for (const Case& c : cases) {
        // IsWritable takes null pointers for an absent key or value. These point into the case
        // itself, which is bound by reference and outlives the call.
        const std::string_view* key = c.key ? &*c.key : nullptr;
        const std::string_view* value = c.value ? &*c.value : nullptr;
        EXPECT_EQ(IsWritable(c.section, key, value), c.writable)
            << "[" << c.section << "] " << c.key.value_or("(null)") << "=" << c.value.value_or("(null)");
    }
}

struct EditCase {
    const char* what;
    std::string_view before;
    std::string_view section;
    std::optional<std::string_view> key;     // none: delete the section
    std::optional<std::string_view> value;   // none: delete the key
    std::optional<std::string_view> after;   // none: the text stays as it is
};

// The missing key is tested first, because both calls below dereference it. With no key the
// section goes, with a key but no value the key goes, and otherwise the value is set. An empty
// result means that there is nothing to write, not that the text has become empty.
std::optional<std::string> Apply(const EditCase& c) {
    if (!c.key) return WithoutSection(c.before, c.section);
    if (!c.value) return WithoutKey(c.before, c.section, *c.key);
    return WithValue(c.before, c.section, *c.key, *c.value);
}

using namespace std::string_view_literals;

TEST(ProfileText, WritesTouchOnlyTheLinesTheyOwn) {
    // A replaced value keeps the key's spelling and the blanks around "=", so "k = old" becomes "k
    // = new". Names are trimmed before they are written but values are not, hence "y= 2 ". New
    // lines take the first line end found in the file, or "\n" when there is none. A file without
    // a final line end does not gain one from a new key or a deletion, but does from a new
    // section. The case with NULs uses sv literals, because a plain literal would be cut at its
    // first NUL.
    const EditCase cases[] = {
        {"value replaced, CRLF, comments and other sections kept",
         "; c\r\n[a]\r\nk = old\r\n\r\n[b]\r\nk=b\r\n", "A", "K", "new",
         "; c\r\n[a]\r\nk = new\r\n\r\n[b]\r\nk=b\r\n"},
        {"the file's spelling of the key stays", "[a]\nSound=1\n", "a", "sound", "0", "[a]\nSound=0\n"},
        {"first of duplicate keys replaced", "[a]\nx=1\nX=2\n", "a", "x", "3", "[a]\nx=3\nX=2\n"},
        {"quoted value replaced whole", "[a]\nx=\"old\"  \n", "a", "x", "new", "[a]\nx=new\n"},
        {"same value: nothing to write", "[a]\nx = 1\n", "a", "x", "1", std::nullopt},
        {"new key after the last entry, before blanks and comments",
         "[a]\nx=1\n\n; about b\n[b]\n", "a", "y", "2", "[a]\nx=1\ny=2\n\n; about b\n[b]\n"},
        {"new key under a header with no entries", "[a]\n\n[b]\n", "a", "y", "2", "[a]\ny=2\n\n[b]\n"},
        {"new key goes to the first of duplicate sections", "[a]\nx=1\n[a]\ny=1\n", "a", "y", "2",
         "[a]\nx=1\ny=2\n[a]\ny=1\n"},
        {"new key after a last line without line end", "[a]\nx=1", "a", "y", "2", "[a]\nx=1\ny=2"},
        {"new key after a header without line end", "[a]", "a", "y", "2", "[a]\ny=2"},
        {"new key takes the file's CR line ends", "[a]\rx=1\r[b]\r", "a", "y", "2", "[a]\rx=1\ry=2\r[b]\r"},
        {"lines that are no entries are kept", "[a]\njunk line\nx=1\n", "a", "x", "2", "[a]\njunk line\nx=2\n"},
        {"new section after a blank line, CR-only file", "[a]\rx=1\r", "n", "y", "2", "[a]\rx=1\r\r[n]\ry=2\r"},
        {"new section in a file without final line end", "[a]\r\nx=1", "n", "y", "2",
         "[a]\r\nx=1\r\n\r\n[n]\r\ny=2\r\n"},
        {"new section after an existing blank line", "[a]\nx=1\n\n", "n", "y", "2", "[a]\nx=1\n\n[n]\ny=2\n"},
        {"new section, names trimmed", "", "  n  ", " y ", " 2 ", "[n]\ny= 2 \n"},
        {"mixed line ends: the first one wins", "[a]\r\nx=1\ny=1\r", "n", "k", "v",
         "[a]\r\nx=1\ny=1\r\r\n[n]\r\nk=v\r\n"},
        {"NULs and invalid bytes kept", "\xff\0junk\n[a]\nx=1\n\x80\0"sv, "a", "x", "2",
         "\xff\0junk\n[a]\nx=2\n\x80\0"sv},
        {"key deleted", "[a]\nx=1\ny=2\n[b]\n", "a", "x", std::nullopt, "[a]\ny=2\n[b]\n"},
        {"every duplicate of the key deleted", "[a]\nx=1\nk=k\nX=2\n", "a", "x", std::nullopt, "[a]\nk=k\n"},
        {"last key deleted, file still ends without line end", "[a]\r\nx=1\r\ny=2", "a", "y", std::nullopt,
         "[a]\r\nx=1"},
        {"missing key: nothing to delete", "[a]\nx=1\n", "a", "y", std::nullopt, std::nullopt},
        {"key in a missing section: nothing to delete", "[a]\nx=1\n", "b", "x", std::nullopt, std::nullopt},
        {"every section of the name deleted", "[a]\nx=1\n[b]\ny=2\n[A]\nz=3\n", "a", std::nullopt, std::nullopt,
         "[b]\ny=2\n"},
        {"last section deleted, file still ends without line end", "[a]\r\nx=1\r\n[b]\r\ny=2", "b",
         std::nullopt, std::nullopt, "[a]\r\nx=1"},
        {"missing section: nothing to delete", "[a]\nx=1\n", "b", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const EditCase& c : cases) {
        const std::optional<std::string> after = Apply(c);
        if (c.after) {
            // Asserted rather than expected, since the next line dereferences the result.
            ASSERT_TRUE(after.has_value()) << c.what;
            EXPECT_EQ(*after, *c.after) << c.what;
        } else {
            EXPECT_FALSE(after.has_value()) << c.what << ": " << after.value_or("");
        }
    }
}

TEST(ProfileText, WrittenValuesReadBack) {
    std::string text;
    std::map<std::pair<std::string, std::string>, std::string> expected;
    // The 3 sections and 7 keys give 21 pairs, so 45 rounds write every pair at least twice and
    // the first three a third time. Rounds 21 apart differ in parity, so the section comes back in
    // the other case: round 1 writes [s1] and round 22 writes [S1], which must land in the same
    // entry.
    for (int i = 0; i < 45; ++i) {   // 21 apart, a section and key pair comes again
        const std::string section = (i % 2 ? "s" : "S") + std::to_string(i % 3);
        const std::string key = (i % 5 ? "k" : "K") + std::to_string(i % 7);
        const std::string value = "v" + std::to_string(i);
        // An empty result stands for unchanged text, so the old text is kept in that case.
        text = WithValue(text, section, key, value).value_or(text);
        // The map uses capitals throughout, so spellings that the engine treats as equal share one
        // entry, and the later value replaces the earlier: S0 and K0 end with v42.
        expected[{"S" + std::to_string(i % 3), "K" + std::to_string(i % 7)}] = value;
    }
    text = WithoutKey(text, "S1", "K1").value_or(text);
    expected.erase({"S1", "K1"});
    // The lower-case name must remove the section whichever spelling its header was first written
    // with.
    text = WithoutSection(text, "s2").value_or(text);
    std::erase_if(expected, [](const auto& entry) { return entry.first.first == "S2"; });

    EXPECT_EQ(SectionNames(text).size(), 2u);
    EXPECT_EQ(KeyNames(text, "S2"), std::vector<std::string_view>{});
    // Walks all 21 pairs and not just the 13 still expected, so a deleted entry that can still be
    // found fails the test as well.
    for (int s = 0; s < 3; ++s) {
        for (int k = 0; k < 7; ++k) {
            const std::string section = "S" + std::to_string(s), key = "K" + std::to_string(k);
            const auto it = expected.find({section, key});
            EXPECT_EQ(FindValue(text, section, key),
                      it == expected.end() ? std::nullopt : std::optional<std::string_view>(it->second))
                << section << " " << key << "\n" << text;
        }
    }
}

TEST(ProfileText, GarbageReadsSanelyAndKeepsEveryByteOnWrite) {
    // A fixed seed gives the same bytes on each run, so a round number in a failure message is
    // enough to repeat it.
    std::mt19937 random(1234);
    for (int round = 0; round < 20; ++round) {
        std::string garbage(4096 + round * 997, '\0');
        // Bytes from the whole range, with line ends and the syntax characters
        // made common, so headers and entries of every shape turn up.
        const char syntax[] = "[]=;\r\n \"'";
        for (char& c : garbage) {
            const unsigned r = random();
            // About one byte in four is a syntax character. The low bits make that choice and
            // higher bits pick the character or byte, so the two do not depend on each other. The
            // - 1 leaves out the literal's terminating NUL.
            c = (r % 4 == 0) ? syntax[(r >> 8) % (sizeof syntax - 1)] : static_cast<char>(r >> 16);
        }
        // The names are views into garbage, which therefore must not change while these loops run.
        for (std::string_view name : SectionNames(garbage)) {
            for (std::string_view key : KeyNames(garbage, name)) {
                // Listing and look-up must agree: each name that the lists report has to be found
                // again, with a value that stays within its line.
                const std::optional<std::string_view> value = FindValue(garbage, name, key);
                ASSERT_TRUE(value.has_value());
                EXPECT_EQ(value->find_first_of("\r\n"), std::string_view::npos);
            }
        }
        const std::optional<std::string> written = WithValue(garbage, "Some Test Section", "Sound", "1");
        ASSERT_TRUE(written.has_value());
        // The section name is not expected in random bytes, so the write has to append, and the
        // original must survive in front of it byte for byte.
        EXPECT_EQ(std::string_view(*written).substr(0, garbage.size()), garbage) << "round " << round;
        EXPECT_EQ(FindValue(*written, "some test section", "sound"), "1");
        const std::optional<std::string> removed = WithoutSection(*written, "Some Test Section");
        ASSERT_TRUE(removed.has_value());
        // Only the front part is compared, which leaves room for separator bytes that the write
        // put before its header.
        EXPECT_EQ(std::string_view(*removed).substr(0, garbage.size()), garbage);
        EXPECT_EQ(FindValue(*removed, "some test section", "sound"), std::nullopt);
    }
}

}  // namespace
