// The help file parser. It reads the text line by line through string views,
// so nothing is ever read past the end of what it was given.
#include "win16/winhelp/help_file.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

namespace win16::winhelp {
namespace {

constexpr std::string_view kFirstLine = "WIN16HELP 1";
constexpr std::string_view kTopicWord = "TOPIC ";

// Splits off the next line, without its LF or CRLF.
std::string_view NextLine(std::string_view& rest) {
    // Without a newline `end` is npos; substr then takes all that is left and `rest` becomes
    // empty, which ends the caller's loop.
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Windows-1252 text: every byte but the C0 controls (a tab counts as text).
bool IsText(std::string_view line) {
    return std::none_of(line.begin(), line.end(), [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and pass for control
        // characters without this cast.
        auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\t';
    });
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// "TOPIC <context> <title>"; nothing when the number or the title is bad.
std::optional<HelpTopic> TopicHeader(std::string_view line) {
    // The caller has already checked that the line starts with kTopicWord, so this cannot start
    // past the end.
    std::string_view rest = line.substr(kTopicWord.size());
    size_t digits = 0;
    while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
    // The number needs at least one digit and a space straight after it, so "TOPIC 12" and "TOPIC
    // 12a Title" both fail.
    if (digits == 0 || digits == rest.size() || rest[digits] != ' ') return std::nullopt;
    uint64_t context = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + digits, context);
    // Parsing into 64 bits lets 4294967296 be seen as too large for a DWORD instead of wrapping to
    // 0; still longer numbers set `error`.
    if (error != std::errc{} || context > 0xFFFFFFFFu) return std::nullopt;
    std::string_view title = Trimmed(rest.substr(digits + 1));
    if (title.empty() || title.size() > kMaxTitleLength) return std::nullopt;
    return HelpTopic{static_cast<DWORD>(context), std::string(title), {}};
}

}  // namespace

// The pointer leads into `topics` and holds only until that vector is changed or destroyed.
const HelpTopic* HelpFile::Find(DWORD context) const {
    auto it = std::find_if(topics.begin(), topics.end(), [context](const HelpTopic& t) { return t.context == context; });
    return it == topics.end() ? nullptr : &*it;
}

// Goes through the lines once with two bits of state: whether the first line has been seen, and
// whether the next text line continues a paragraph. The first fault rejects the whole file, so a
// caller never gets part of one.
std::optional<HelpFile> ParseHelpFile(std::string_view text) {
    if (text.size() > kMaxHelpFileBytes) return std::nullopt;
    HelpFile file;
    bool headerSeen = false;
    bool inParagraph = false;
    while (!text.empty()) {
        std::string_view line = NextLine(text);
        // Tested before comments are skipped, so a control character inside a comment also rejects
        // the file.
        if (!IsText(line)) return std::nullopt;
        // Only a semicolon in the first column starts a comment. `inParagraph` is left alone, so a
        // comment between two text lines does not split their paragraph.
        if (!line.empty() && line.front() == ';') continue;
        if (!headerSeen) {
            if (Trimmed(line).empty()) continue;
            // Blank lines and comments may come before this line, but it must match exactly; even
            // a trailing space fails.
            if (line != kFirstLine) return std::nullopt;
            headerSeen = true;
            continue;
        }
        // Tests the untrimmed line, so an indented "TOPIC " is ordinary text.
        if (line.starts_with(kTopicWord)) {
            std::optional<HelpTopic> topic = TopicHeader(line);
            if (!topic || file.Find(topic->context)) return std::nullopt;
            file.topics.push_back(std::move(*topic));
            inParagraph = false;
            continue;
        }
        std::string_view words = Trimmed(line);
        if (words.empty()) {
            inParagraph = false;
            continue;
        }
        if (file.topics.empty()) return std::nullopt;   // text before the first topic
        std::vector<std::string>& paragraphs = file.topics.back().paragraphs;
        // Lines of one paragraph are joined by a single space: "one" and "two" on successive lines
        // give "one two". A blank line or a new topic ends the paragraph.
        if (inParagraph) {
            paragraphs.back() += ' ';
        } else {
            paragraphs.emplace_back();
            inParagraph = true;
        }
        std::string& paragraph = paragraphs.back();
        // Marks where the new words begin, so tabs are replaced only in the part just added.
        size_t from = paragraph.size();
        paragraph += words;
        std::replace(paragraph.begin() + static_cast<std::ptrdiff_t>(from), paragraph.end(), '\t', ' ');
    }
    if (file.topics.empty()) return std::nullopt;
    return file;
}

}  // namespace win16::winhelp
