/*
 * Splits text into measured lines in two stages: prefixes are removed first, so widths never
 * include the markers, then the result is cut at line feeds and, if asked, at blanks. Underline
 * flags travel beside the characters until Slice turns them into positions within a line. Widths
 * are in whatever unit the caller's measure returns.
 */
#include "win16/gdi/text/text_layout.h"

namespace win16::gdi::text {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

LaidLine Slice(const PrefixedText& p, size_t from, size_t to, const Measure& measure) {
    LaidLine line;
    line.text = p.text.substr(from, to - from);
    // Positions are counted from the line's start: a flag at 8 in a line cut from 6 becomes 2.
    for (size_t i = from; i < to; ++i)
        if (p.underlined[i]) line.underlined.push_back(static_cast<int>(i - from));
    line.width = measure(line.text);
    return line;
}

// Breaks the paragraph [from, to) of `p` at blanks so that each line fits.
void BreakWords(const PrefixedText& p, size_t from, size_t to, int maxWidth, const Measure& measure,
                std::vector<LaidLine>& out) {
    std::string_view s(p.text);
    size_t start = from;
    while (true) {
        size_t fitEnd = std::string_view::npos;   // the end of the last words that fit
        size_t pos = start;
        while (pos < to) {
            // A step takes the blanks before a word together with the word, so trailing blanks
            // form a last step of their own.
            size_t wordEnd = pos;
            while (wordEnd < to && IsBlank(s[wordEnd])) ++wordEnd;
            while (wordEnd < to && !IsBlank(s[wordEnd])) ++wordEnd;
            // The whole candidate line is measured each time, blanks included. With a width of 5
            // and one unit a character, "ab cd ef" accepts "ab" and "ab cd", rejects all 8, and
            // gives "ab cd" and "ef".
            bool fits = measure(s.substr(start, wordEnd - start)) <= maxWidth;
            if (!fits && fitEnd != std::string_view::npos) break;
            fitEnd = wordEnd;   // a first word wider than the line stays whole
            pos = wordEnd;
            if (!fits) break;
        }
        // An empty paragraph never enters the inner loop and arrives here with no fit, which gives
        // it one empty line.
        if (fitEnd == std::string_view::npos || fitEnd >= to) {
            out.push_back(Slice(p, start, to, measure));
            return;
        }
        out.push_back(Slice(p, start, fitEnd, measure));
        // Blanks at the break belong to neither line, and if nothing else remains they do not make
        // a line of their own.
        start = fitEnd;
        while (start < to && IsBlank(s[start])) ++start;
        if (start >= to) return;
    }
}

}  // namespace

// The text and its flags grow together, one flag a character: "A&&B &C" becomes "A&B C" with only
// index 4 flagged.
PrefixedText StripPrefixes(std::string_view text, UINT format) {
    PrefixedText p;
    bool prefixes = (format & DT_NOPREFIX) == 0;
    bool underlineNext = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (prefixes && c == '&' && !underlineNext) {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                p.text += '&';
                p.underlined.push_back(false);
                ++i;
            } else {
                underlineNext = true;
            }
            continue;
        }
        p.text += c;
        p.underlined.push_back(underlineNext);
        underlineNext = false;
    }
    return p;
}

std::vector<LaidLine> LayOutLines(std::string_view text, UINT format, int maxWidth, const Measure& measure) {
    PrefixedText p = StripPrefixes(text, format);
    std::vector<LaidLine> lines;
    if (format & DT_SINGLELINE) {
        // One line whatever it holds; its line feeds are left out.
        PrefixedText flat;
        for (size_t i = 0; i < p.text.size(); ++i) {
            // Nothing takes the place of a line feed, so "a\r\nb" becomes "ab". The flags are
            // copied in step to stay aligned.
            if (p.text[i] == '\r' || p.text[i] == '\n') continue;
            flat.text += p.text[i];
            flat.underlined.push_back(p.underlined[i]);
        }
        lines.push_back(Slice(flat, 0, flat.text.size(), measure));
        return lines;
    }
    size_t start = 0;
    while (true) {
        size_t end = p.text.find_first_of("\r\n", start);
        size_t paragraphEnd = end == std::string::npos ? p.text.size() : end;
        if (format & DT_WORDBREAK)
            BreakWords(p, start, paragraphEnd, maxWidth, measure, lines);
        else
            lines.push_back(Slice(p, start, paragraphEnd, measure));
        if (end == std::string::npos) break;
        start = end + 1;
        // CR LF counts as one break, but LF CR counts as two.
        if (p.text[end] == '\r' && start < p.text.size() && p.text[start] == '\n') ++start;
        // Checked after the line is stored, so "A\n" gives one line, "A\n\n" gives "A" and an
        // empty one, and empty text still gives a single empty line.
        if (start >= p.text.size()) break;
    }
    return lines;
}

}  // namespace win16::gdi::text
