/*
 * Reads and edits INI-style text held in memory, without touching the disk. LineAt finds a line's
 * bounds, ParseLine classifies it and ForEachLine drives both; FindSection and ForEachEntry build
 * on that walk, and the lookups and edits build on them. Positions are offsets into the caller's
 * text, and the names and values handed out are views into it, so that text must outlive them.
 * Edits return a whole new string, or none when there is nothing to change.
 */
#include "win16/kernel/profile_text.h"

#include <unordered_set>

#include "win16/kernel/charset_1252.h"

namespace win16::kernel::profile {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

std::string_view TrimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i])) ++i;
    return s.substr(i);
}

std::string_view Unquote(std::string_view s) {
    // The size check keeps a lone quote from matching itself as both ends. Only one pair goes, and
    // only when both ends are the same character.
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

// One line of the text: [begin, end) is its content, [end, next) its line end
// (empty on a last line without one).
struct Line {
    size_t begin = 0;
    size_t end = 0;
    size_t next = 0;
    bool Terminated() const { return next != end; }
};

// "\r\n" counts as one line end, a lone '\r' or '\n' as one too. For "a=1\r\nb" from 0, end is 3
// and next is 5.
Line LineAt(std::string_view text, size_t begin) {
    size_t end = begin;
    while (end < text.size() && !IsLineBreak(text[end])) ++end;
    size_t next = end;
    if (next < text.size()) next += (text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n') ? 2 : 1;
    return {begin, end, next};
}

enum class Kind { Blank, Comment, Header, Entry, Other };

struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name;   // section or key, trimmed
    size_t valueBegin = 0;   // entries: offset of the value, past '=' and the blanks after it
};

// The first character that is not a blank decides the kind, so a ';' further along a line belongs
// to the key or value.
Parsed ParseLine(std::string_view text, const Line& line) {
    const std::string_view content = text.substr(line.begin, line.end - line.begin);
    const std::string_view rest = TrimLeft(content);
    if (rest.empty()) return {Kind::Blank, {}, 0};
    if (rest.front() == ';') return {Kind::Comment, {}, 0};
    if (rest.front() == '[') {
        const size_t close = rest.find(']');
        // An unclosed '[' is Other even when the line holds '=', so it neither starts a section
        // nor counts as an entry.
        if (close == std::string_view::npos) return {Kind::Other, {}, 0};
        return {Kind::Header, Trim(rest.substr(1, close - 1)), 0};
    }
    const size_t equals = rest.find('=');
    if (equals == std::string_view::npos) return {Kind::Other, {}, 0};
    const std::string_view key = Trim(rest.substr(0, equals));
    if (key.empty()) return {Kind::Other, {}, 0};
    // `rest` runs to the end of the line, so line.end - rest.size() is where it starts in the
    // text. For "  k = v" alone that is 7 - 5 = 2; adding equals (2) and 1 gives 5, and skipping
    // the blank gives 6. An empty value ends up at line.end.
    size_t value = line.end - rest.size() + equals + 1;
    while (value < line.end && IsBlank(text[value])) ++value;
    return {Kind::Entry, key, value};
}

// Calls visit(line, parsed) for each line from `from` on while it returns true.
template <typename Visit>
void ForEachLine(std::string_view text, size_t from, Visit visit) {
    // LineAt moves past at least one character when pos is inside the text, so the loop ends.
    for (size_t pos = from; pos < text.size();) {
        const Line line = LineAt(text, pos);
        if (!visit(line, ParseLine(text, line))) return;
        pos = line.next;
    }
}

struct Section {
    Line header;
    size_t end = 0;   // where the next section's header starts, or the end of the text
};

// Finds the first section of that name at or after `from`, which must be the start of a line.
// `name` must come trimmed, as header names are.
std::optional<Section> FindSection(std::string_view text, std::string_view name, size_t from = 0) {
    std::optional<Section> found;
    ForEachLine(text, from, [&](const Line& line, const Parsed& p) {
        if (p.kind != Kind::Header) return true;
        // The next header closes the section whatever its name, so a second section of the same
        // name is not merged into the first.
        if (found) {
            found->end = line.begin;
            return false;
        }
        if (EqualIgnoringCase1252(p.name, name)) found = Section{line, text.size()};
        return true;
    });
    return found;
}

// Calls visit(line, parsed) for each entry of the section.
template <typename Visit>
void ForEachEntry(std::string_view text, const Section& section, Visit visit) {
    // Cutting only the tail keeps offsets the same as in the full text, so callers can use line
    // and valueBegin on either.
    const std::string_view body = text.substr(0, section.end);
    ForEachLine(body, section.header.next, [&](const Line& line, const Parsed& p) {
        return p.kind != Kind::Entry || visit(line, p);
    });
}

std::string_view RawValue(std::string_view text, const Line& line, const Parsed& p) {
    return text.substr(p.valueBegin, line.end - p.valueBegin);
}

// The first line end of the text, to be used for the lines a write adds.
std::string_view LineEndOf(std::string_view text) {
    const size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) return "\n";
    if (text[at] == '\n') return "\n";
    return (at + 1 < text.size() && text[at + 1] == '\n') ? "\r\n" : "\r";
}

// The text without the given line-aligned ranges, in order and apart. When
// the last reaches the end of a text whose last line had no line end, the
// line end before it goes instead, so the file keeps ending as it did.
struct Range {
    size_t begin = 0;
    size_t end = 0;
};

// `ranges` must not be empty, since merged.back() is used unconditionally.
std::string Erase(std::string_view text, std::vector<Range> ranges) {
    std::vector<Range> merged;
    for (const Range& r : ranges) {
        // Touching ranges are joined so that moving the last one's start back cannot run into its
        // neighbour. Removing the last two lines of "a\nb\nc" gives [2,4) and [4,5), joined to
        // [2,5) and then widened to [1,5), which leaves "a".
        if (!merged.empty() && merged.back().end == r.begin) merged.back().end = r.end;
        else merged.push_back(r);
    }
    Range& last = merged.back();
    const bool toUnterminatedEnd = last.end == text.size() && !IsLineBreak(text.back());
    if (toUnterminatedEnd && last.begin > 0) {
        --last.begin;
        // A "\r\n" goes as a pair, or a stray '\r' would stay behind.
        if (last.begin > 0 && text[last.begin] == '\n' && text[last.begin - 1] == '\r') --last.begin;
    }
    std::string out;
    out.reserve(text.size());
    size_t kept = 0;
    for (const Range& r : merged) {
        out.append(text.substr(kept, r.begin - kept));
        kept = r.end;
    }
    out.append(text.substr(kept));
    return out;
}

// Drops one line end and then looks at the line before it: "a=1\n\n" ends in a blank line, "a=1\n"
// does not.
bool LastLineIsBlank(std::string_view text) {
    size_t end = text.size();
    if (end > 0 && text[end - 1] == '\n') --end;
    if (end > 0 && text[end - 1] == '\r' && (end == text.size() || text[end] == '\n')) --end;
    const size_t lastBreak = end == 0 ? std::string_view::npos : text.find_last_of("\r\n", end - 1);
    const size_t begin = lastBreak == std::string_view::npos ? 0 : lastBreak + 1;
    return Trim(text.substr(begin, end - begin)).empty();
}

// Keeps the first spelling of each name, in file order; the set holds upper-case copies used only
// for comparing.
std::vector<std::string_view> Distinct(std::vector<std::string_view> names) {
    std::unordered_set<std::string> seen;
    std::vector<std::string_view> out;
    for (std::string_view name : names) {
        std::string folded(name);
        for (char& c : folded) c = static_cast<char>(ToUpper1252(static_cast<uint8_t>(c)));
        if (seen.insert(std::move(folded)).second) out.push_back(name);
    }
    return out;
}

}  // namespace

std::string_view Trim(std::string_view s) {
    s = TrimLeft(s);
    size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1])) --n;
    return s.substr(0, n);
}

// Only the first section of the name and the first matching entry in it count. An entry with
// nothing after '=' gives an empty value, which differs from none.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key) {
    const std::optional<Section> s = FindSection(text, Trim(section));
    if (!s) return std::nullopt;
    key = Trim(key);
    std::optional<std::string_view> value;
    ForEachEntry(text, *s, [&](const Line& line, const Parsed& p) {
        if (!EqualIgnoringCase1252(p.name, key)) return true;
        // Trimming comes before unquoting, so blanks inside the quotes survive.
        value = Unquote(Trim(RawValue(text, line, p)));
        return false;
    });
    return value;
}

std::vector<std::string_view> KeyNames(std::string_view text, std::string_view section) {
    std::vector<std::string_view> names;
    if (const std::optional<Section> s = FindSection(text, Trim(section))) {
        ForEachEntry(text, *s, [&](const Line&, const Parsed& p) {
            names.push_back(p.name);
            return true;
        });
    }
    return Distinct(std::move(names));
}

std::vector<std::string_view> SectionNames(std::string_view text) {
    std::vector<std::string_view> names;
    ForEachLine(text, 0, [&](const Line&, const Parsed& p) {
        if (p.kind == Kind::Header) names.push_back(p.name);
        return true;
    });
    return Distinct(std::move(names));
}

// Only an empty value gives none. Digits are read up to the first character that is not one:
// "12ab" is 12, "0x1F" is 31 and "ab" is 0.
std::optional<uint16_t> ParseInt(std::string_view value) {
    if (value.empty()) return std::nullopt;
    size_t i = 0;
    bool negative = false;
    if (value[i] == '+' || value[i] == '-') negative = value[i++] == '-';
    unsigned base = 10;
    if (i + 1 < value.size() && value[i] == '0' && (value[i + 1] == 'x' || value[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    // Unsigned arithmetic wraps modulo 2^32, which keeps the low 16 bits exact.
    uint32_t n = 0;
    for (; i < value.size(); ++i) {
        const char c = value[i];
        unsigned digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else break;
        n = n * base + digit;
    }
    // "-1" becomes 65535 and "65537" becomes 1.
    return static_cast<uint16_t>(negative ? 0u - n : n);
}

// Refuses names that would not read back as written: a ']' would end the header early, and a '='
// in a key would move the split. Names are judged trimmed, as WithValue stores them.
bool IsWritable(std::string_view section, const std::string_view* key, const std::string_view* value) {
    auto hasLineBreak = [](std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos; };
    section = Trim(section);
    if (section.empty() || hasLineBreak(section) || section.find(']') != std::string_view::npos) return false;
    if (key) {
        const std::string_view k = Trim(*key);
        if (k.empty() || hasLineBreak(k) || k.find('=') != std::string_view::npos) return false;
        // Such a line would be read as a comment or a header instead of an entry. The emptiness
        // check above makes front() valid.
        if (k.front() == ';' || k.front() == '[') return false;
    }
    return !value || !hasLineBreak(*value);
}

// Does not check its arguments; callers must have passed them through IsWritable first. Changes
// the first matching entry, or adds one, and creates the section when it is missing.
std::optional<std::string> WithValue(std::string_view text, std::string_view section,
                                     std::string_view key, std::string_view value) {
    section = Trim(section);
    key = Trim(key);
    const std::string_view eol = LineEndOf(text);
    std::string entry;
    entry.append(key).append("=").append(value);

    std::string out;
    const std::optional<Section> s = FindSection(text, section);
    if (!s) {
        out.reserve(text.size() + section.size() + entry.size() + 4 * eol.size() + 2);
        out.append(text);
        if (!text.empty()) {
            // An unfinished last line is ended first, and only then is the blank line added: "a=1"
            // becomes "a=1\n\n[s]\nk=v\n".
            if (!IsLineBreak(text.back())) out.append(eol);
            if (!LastLineIsBlank(text)) out.append(eol);   // a blank line before the new section
        }
        out.append("[").append(section).append("]").append(eol).append(entry).append(eol);
        return out;
    }

    std::optional<Line> match, lastEntry;
    std::optional<Parsed> matched;
    ForEachEntry(text, *s, [&](const Line& line, const Parsed& p) {
        if (EqualIgnoringCase1252(p.name, key)) {
            match = line;
            matched = p;
            return false;
        }
        lastEntry = line;
        return true;
    });

    if (match) {
        // Compares the raw bytes, quotes and trailing blanks included, so writing a over "a" in
        // quotes is still a change.
        if (RawValue(text, *match, *matched) == value) return std::nullopt;
        out.reserve(text.size() + value.size());
        // Only the value is replaced; the key's spelling, the blanks around '=' and the line end
        // stay. "K = 1" set to 2 gives "K = 2".
        out.append(text.substr(0, matched->valueBegin)).append(value).append(text.substr(match->end));
        return out;
    }

    // A new key goes after the last entry of its section, or right under its
    // header, so comments and blank lines that lead into the next section stay
    // where they are.
    const Line after = lastEntry ? *lastEntry : s->header;
    out.reserve(text.size() + entry.size() + eol.size());
    if (after.Terminated()) {
        out.append(text.substr(0, after.next)).append(entry).append(eol).append(text.substr(after.next));
    } else {
        // Here the line is the last of the text and has no line end, so one goes before the entry
        // and none after: "[s]" becomes "[s]\nk=v".
        out.append(text.substr(0, after.end)).append(eol).append(entry).append(text.substr(after.end));
    }
    return out;
}

std::optional<std::string> WithoutKey(std::string_view text, std::string_view section,
                                      std::string_view key) {
    const std::optional<Section> s = FindSection(text, Trim(section));
    if (!s) return std::nullopt;
    key = Trim(key);
    // Every line of the key goes, so no later duplicate comes to light.
    std::vector<Range> lines;
    ForEachEntry(text, *s, [&](const Line& line, const Parsed& p) {
        // The range runs to line.next, so the line end goes with the line.
        if (EqualIgnoringCase1252(p.name, key)) lines.push_back({line.begin, line.next});
        return true;
    });
    if (lines.empty()) return std::nullopt;
    return Erase(text, std::move(lines));
}

std::optional<std::string> WithoutSection(std::string_view text, std::string_view section) {
    section = Trim(section);
    // Every section of the name goes, so none of its duplicates comes to light.
    std::vector<Range> found;
    // Each search resumes where the last section ended. A range runs up to the next header, so
    // comments and blank lines ahead of that header go too.
    for (std::optional<Section> s = FindSection(text, section); s; s = FindSection(text, section, s->end))
        found.push_back({s->header.begin, s->end});
    if (found.empty()) return std::nullopt;
    return Erase(text, std::move(found));
}

}  // namespace win16::kernel::profile
