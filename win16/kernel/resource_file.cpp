#include "win16/kernel/resource_file.h"

#include "win16/kernel/charset_1252.h"
#include "win16/unicode_1252.h"

namespace win16::kernel {
namespace {

constexpr size_t kFixedTail = 16;   // DataVersion, MemoryFlags, LanguageId, Version, Characteristics

size_t AlignDword(size_t n) { return (n + 3) & ~size_t{3}; }

class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool Has(size_t offset, size_t count) const { return offset <= bytes_.size() && count <= bytes_.size() - offset; }
    uint16_t Word(size_t offset) const { return static_cast<uint16_t>(bytes_[offset] | (bytes_[offset + 1] << 8)); }
    uint32_t Dword(size_t offset) const { return Word(offset) | (static_cast<uint32_t>(Word(offset + 2)) << 16); }

private:
    std::span<const uint8_t> bytes_;
};

// A type or name field at `offset`, which must end before `end`. Moves
// `offset` past it.
std::optional<ResourceId> ReadId(const Reader& r, size_t& offset, size_t end) {
    if (offset + 2 > end) return std::nullopt;
    ResourceId id;
    if (r.Word(offset) == 0xFFFF) {
        if (offset + 4 > end) return std::nullopt;
        id.ordinal = r.Word(offset + 2);
        offset += 4;
        return id;
    }
    for (; offset + 2 <= end; offset += 2) {
        char16_t unit = r.Word(offset);
        if (unit == 0) {
            offset += 2;
            if (id.name.empty()) return std::nullopt;   // a name of no characters
            return id;
        }
        auto byte = To1252(unit);
        if (!byte) id.unmatchable = true;
        id.name += static_cast<char>(byte.value_or('?'));
    }
    return std::nullopt;   // no terminator inside the header
}

}  // namespace

bool ResourceId::Matches(const ResourceId& other) const {
    if (name.empty() || other.name.empty()) return name.empty() && other.name.empty() && ordinal == other.ordinal;
    return !unmatchable && !other.unmatchable && EqualIgnoringCase1252(name, other.name);
}

std::string ResourceId::Describe() const { return name.empty() ? "#" + std::to_string(ordinal) : name; }

ResourceId ResourceIdFromArgument(LPCSTR argument) {
    ResourceId id;
    if (IS_INTRESOURCE(argument)) {
        id.ordinal = static_cast<uint16_t>(reinterpret_cast<uintptr_t>(argument));
        return id;
    }
    std::string_view text(argument);
    if (text.size() > 1 && text.size() <= 6 && text[0] == '#') {
        uint32_t value = 0;
        bool digits = true;
        for (char c : text.substr(1)) {
            digits = digits && c >= '0' && c <= '9';
            value = value * 10 + static_cast<uint32_t>(c - '0');
        }
        if (digits && value <= 0xFFFF) {
            id.ordinal = static_cast<uint16_t>(value);
            return id;
        }
    }
    id.name = text;
    return id;
}

std::optional<std::vector<ResourceEntry>> ParseResourceFile(std::span<const uint8_t> file) {
    const Reader r(file);
    std::vector<ResourceEntry> entries;
    size_t offset = 0;
    bool first = true;
    while (offset < file.size()) {
        if (!r.Has(offset, 8)) return std::nullopt;
        uint32_t dataSize = r.Dword(offset);
        uint32_t headerSize = r.Dword(offset + 4);
        if (headerSize % 4 != 0 || !r.Has(offset, headerSize)) return std::nullopt;
        size_t headerEnd = offset + headerSize;
        if (!r.Has(headerEnd, dataSize)) return std::nullopt;

        size_t field = offset + 8;
        auto type = ReadId(r, field, headerEnd);
        if (!type) return std::nullopt;
        auto name = ReadId(r, field, headerEnd);
        if (!name) return std::nullopt;
        field = AlignDword(field);
        // The fixed fields must fill the rest of the header exactly.
        if (field + kFixedTail != headerEnd) return std::nullopt;
        uint16_t language = r.Word(field + 6);

        bool placeholder = type->name.empty() && type->ordinal == 0;
        // A .res file opens with an empty entry of type 0; anything else is
        // not a .res file of this kind.
        if (first && !(placeholder && dataSize == 0)) return std::nullopt;
        if (!placeholder) {
            entries.push_back({std::move(*type), std::move(*name), language, file.subspan(headerEnd, dataSize)});
        }
        first = false;
        // The padding after the last entry's data may be cut off.
        offset = AlignDword(headerEnd + dataSize);
    }
    if (first) return std::nullopt;   // an empty file
    return entries;
}

}  // namespace win16::kernel
