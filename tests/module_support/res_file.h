// Reading and writing compiled resource files (.res), for tests that compare
// the screen with the module's own bitmaps or run it with another string table.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvane_test {

inline constexpr uint16_t kResBitmap = 2;
inline constexpr uint16_t kResString = 6;

// A resource type or name: an ordinal, or a text compared without case.
struct ResId {
    uint16_t ordinal = 0;
    std::string text;
    bool Matches(const ResId& other) const {
        if (text.empty() != other.text.empty()) return false;
        if (text.empty()) return ordinal == other.ordinal;
        return std::equal(text.begin(), text.end(), other.text.begin(), other.text.end(),
                          [](char a, char b) { return std::toupper(uint8_t(a)) == std::toupper(uint8_t(b)); });
    }
};

inline ResId Ordinal(uint16_t n) { return ResId{n, {}}; }
inline ResId Named(std::string s) { return ResId{0, std::move(s)}; }

namespace detail {

inline uint32_t Read32(std::span<const uint8_t> b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
inline uint16_t Read16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

// Reads a type or name field at `at`; advances `at`. Nullopt when it runs off the end.
inline std::optional<ResId> ReadId(std::span<const uint8_t> b, size_t& at, size_t end) {
    if (at + 2 > end) return std::nullopt;
    if (Read16(b, at) == 0xFFFF) {
        if (at + 4 > end) return std::nullopt;
        ResId id = Ordinal(Read16(b, at + 2));
        at += 4;
        return id;
    }
    ResId id;
    for (;;) {
        if (at + 2 > end) return std::nullopt;
        uint16_t c = Read16(b, at);
        at += 2;
        if (c == 0) break;
        id.text.push_back(char(c));
    }
    return id;
}

inline void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
inline void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, uint16_t(v));
    Put16(out, uint16_t(v >> 16));
}
inline void Align4(std::vector<uint8_t>& out) {
    while (out.size() % 4) out.push_back(0);
}

}  // namespace detail

// The data of one resource in a .res, or nullopt.
inline std::optional<std::vector<uint8_t>> FindRes(std::span<const uint8_t> res, const ResId& type,
                                                   const ResId& name) {
    size_t at = 0;
    while (at + 8 <= res.size()) {
        uint32_t dataSize = detail::Read32(res, at);
        uint32_t headerSize = detail::Read32(res, at + 4);
        if (headerSize < 8 || at + headerSize + dataSize > res.size()) return std::nullopt;
        size_t field = at + 8;
        auto t = detail::ReadId(res, field, at + headerSize);
        auto n = t ? detail::ReadId(res, field, at + headerSize) : std::nullopt;
        if (t && n && t->Matches(type) && n->Matches(name)) {
            auto data = res.subspan(at + headerSize, dataSize);
            return std::vector<uint8_t>(data.begin(), data.end());
        }
        at = (at + headerSize + dataSize + 3) & ~size_t(3);
    }
    return std::nullopt;
}

// Copies a .res, leaving out every string-table block, and appends a table of
// its own: id → text (Windows-1252, one byte per character).
inline std::vector<uint8_t> WithStringTable(std::span<const uint8_t> res,
                                            const std::map<uint16_t, std::string>& strings) {
    std::vector<uint8_t> out;
    size_t at = 0;
    while (at + 8 <= res.size()) {
        uint32_t dataSize = detail::Read32(res, at);
        uint32_t headerSize = detail::Read32(res, at + 4);
        if (headerSize < 8 || at + headerSize + dataSize > res.size()) break;
        size_t field = at + 8;
        auto t = detail::ReadId(res, field, at + headerSize);
        size_t next = (at + headerSize + dataSize + 3) & ~size_t(3);
        if (!(t && t->Matches(Ordinal(kResString)))) {
            out.insert(out.end(), res.begin() + at, res.begin() + std::min(next, res.size()));
            detail::Align4(out);
        }
        at = next;
    }
    std::map<uint16_t, std::vector<uint8_t>> blocks;
    for (uint16_t block = 0; block < 4096; ++block) {
        bool any = false;
        std::vector<uint8_t> data;
        for (uint16_t i = 0; i < 16; ++i) {
            auto it = strings.find(uint16_t(block * 16 + i));
            const std::string text = it == strings.end() ? std::string() : it->second;
            any = any || it != strings.end();
            detail::Put16(data, uint16_t(text.size()));
            for (char c : text) detail::Put16(data, uint8_t(c));
        }
        if (any) blocks[uint16_t(block + 1)] = data;
    }
    for (const auto& [id, data] : blocks) {
        detail::Put32(out, uint32_t(data.size()));
        detail::Put32(out, 32);
        detail::Put16(out, 0xFFFF);
        detail::Put16(out, kResString);
        detail::Put16(out, 0xFFFF);
        detail::Put16(out, id);
        detail::Put32(out, 0);       // data version
        detail::Put16(out, 0x1030);  // memory flags
        detail::Put16(out, 0x0409);  // language
        detail::Put32(out, 0);       // version
        detail::Put32(out, 0);       // characteristics
        out.insert(out.end(), data.begin(), data.end());
        detail::Align4(out);
    }
    return out;
}

}  // namespace korvane_test
