// Dialog templates as plain records: what a DIALOG or DIALOGEX resource
// holds, read with every length checked, before any window is made.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "windows.h"

namespace win16::user::dialogs {

// A class, menu or text field: a name, or an ordinal (0xFFFF then a word).
struct NameOrOrdinal {
    std::string name;
    WORD ordinal = 0;
    bool isOrdinal = false;

    bool Empty() const { return !isOrdinal && name.empty(); }
};

struct DialogItem {
    DWORD style = 0;
    DWORD exStyle = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;   // dialog units
    WORD id = 0;
    NameOrOrdinal windowClass;   // ordinals 0x80..0x85 are the predefined controls
    NameOrOrdinal text;          // an ordinal names a resource (an icon)
    std::vector<uint8_t> creationData;
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    SHORT x = 0, y = 0, cx = 0, cy = 0;   // dialog units
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;            // empty: the platform's dialog class
    std::string caption;
    // With DS_SETFONT.
    WORD pointSize = 0;
    WORD weight = FW_NORMAL;
    bool italic = false;
    std::string faceName;
    std::vector<DialogItem> items;
};

// Reads a template in either of the two layouts windres writes. Nothing when
// any field runs past the end, a text has no terminator, or fewer items are
// there than the header counts.
std::optional<DialogTemplate> ParseDialogTemplate(std::span<const uint8_t> bytes);

// The class name a predefined ordinal stands for ("BUTTON" for 0x80), or
// empty for an ordinal that names none.
const char* PredefinedClassName(WORD ordinal);

}  // namespace win16::user::dialogs
