// The compiled resource file (.res) of a module: a run of entries, each a
// header (sizes, type, name, flags, language) followed by its data.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "windows.h"

namespace win16::kernel {

// A resource type or name: an ordinal, or a string in 1252 when `name` is
// not empty.
struct ResourceId {
    uint16_t ordinal = 0;
    std::string name;
    // A name with characters 1252 lacks: no caller can spell it.
    bool unmatchable = false;

    // Ordinals equal, or names equal without regard to case (1252 letters).
    bool Matches(const ResourceId& other) const;
    // "#100" for an ordinal, else the name (what fault injection and
    // diagnostics see).
    std::string Describe() const;
};

// What a caller passes: an integer id through MAKEINTRESOURCE, "#100", or a
// name in 1252 text. Null is ordinal 0, which no resource has.
ResourceId ResourceIdFromArgument(LPCSTR argument);

struct ResourceEntry {
    ResourceId type;
    ResourceId name;
    uint16_t language = 0;
    std::span<const uint8_t> data;   // within the parsed file
};

// The entries of a .res file, in file order (the leading empty entry left
// out). A damaged file is refused whole: nothing, never a part, and nothing
// is read past its end.
std::optional<std::vector<ResourceEntry>> ParseResourceFile(std::span<const uint8_t> file);

}  // namespace win16::kernel
