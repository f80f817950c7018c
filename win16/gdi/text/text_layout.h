// How DrawText breaks text into lines: mnemonic prefixes, line feeds, word
// breaks at blanks. Independent of any device, so it takes the measure of a
// piece of text from the caller.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "windows.h"

namespace win16::gdi::text {

struct LaidLine {
    std::string text;              // prefixes removed
    std::vector<int> underlined;   // indexes into `text` of mnemonic characters
    int width = 0;
};

// "&x" underlines x and "&&" is one "&", unless DT_NOPREFIX; a lone "&" at
// the end is dropped.
struct PrefixedText {
    std::string text;
    std::vector<bool> underlined;   // per character of `text`
};
PrefixedText StripPrefixes(std::string_view text, UINT format);

using Measure = std::function<int(std::string_view)>;

// The lines `text` makes in `format` for a line `maxWidth` wide. Line feeds
// (LF, CR LF or CR) end lines unless DT_SINGLELINE; DT_WORDBREAK breaks at
// the last blank that lets a line fit, and a word wider than the line
// stays whole on a line of its own. A final line feed adds no empty line.
std::vector<LaidLine> LayOutLines(std::string_view text, UINT format, int maxWidth, const Measure& measure);

}  // namespace win16::gdi::text
