// A help file in our own text format (docs/help.md): topics, each with a
// context number, a title and paragraphs of running text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "windows.h"

namespace win16::winhelp {

struct HelpTopic {
    DWORD context = 0;
    std::string title;
    std::vector<std::string> paragraphs;
};

struct HelpFile {
    std::vector<HelpTopic> topics;

    const HelpTopic* Find(DWORD context) const;
};

// The largest file we read; a help file is a few pages of text.
inline constexpr size_t kMaxHelpFileBytes = 256 * 1024;
inline constexpr size_t kMaxTitleLength = 127;

// Nothing for a damaged file: a missing or wrong first line, text outside a
// topic, a bad or repeated context number, a missing or over-long title,
// control characters, no topic at all, or more than kMaxHelpFileBytes.
std::optional<HelpFile> ParseHelpFile(std::string_view text);

}  // namespace win16::winhelp
