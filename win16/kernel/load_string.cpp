// LoadString: string tables are blocks of 16 counted UTF-16 strings, block
// id / 16 + 1 holding string id; texts come out in 1252.
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "win16/kernel/kernel.h"
#include "win16/kernel/resource_table.h"
#include "win16/unicode_1252.h"

namespace win16::kernel {
namespace {

constexpr int kStringsPerBlock = 16;

// The UTF-16 bytes of one string of a block; nothing when the string is
// empty (missing) or the block is cut short.
std::optional<std::string_view> StringInBlock(std::span<const uint8_t> block, int index) {
    size_t offset = 0;
    for (int i = 0;; ++i) {
        if (offset + 2 > block.size()) return std::nullopt;
        size_t units = block[offset] | (block[offset + 1] << 8);
        offset += 2;
        if (units * 2 > block.size() - offset) return std::nullopt;
        if (i == index) {
            if (units == 0) return std::nullopt;
            return std::string_view(reinterpret_cast<const char*>(block.data() + offset), units * 2);
        }
        offset += units * 2;
    }
}

std::optional<std::string> LoadStringText(UINT id) {
    ResourceId type, block;
    type.ordinal = 6;   // RT_STRING
    block.ordinal = static_cast<uint16_t>(id / kStringsPerBlock + 1);
    const ResourceEntry* entry = resources::Find(type, block);
    if (!entry) return std::nullopt;
    auto utf16 = StringInBlock(entry->data, id % kStringsPerBlock);
    if (!utf16) return std::nullopt;
    return Utf16LeTo1252(*utf16);
}

}  // namespace
}  // namespace win16::kernel

extern "C" int WINAPI LoadString(HINSTANCE hInstance, UINT idResource, LPSTR lpszBuffer, int cbBuffer) {
    using namespace win16::kernel;
    if (!lpszBuffer || cbBuffer <= 0) return 0;
    lpszBuffer[0] = '\0';
    if (!IsModuleOrInstance(hInstance)) return 0;
    auto text = LoadStringText(idResource);
    if (!text) return 0;
    size_t count = std::min(text->size(), static_cast<size_t>(cbBuffer - 1));
    std::memcpy(lpszBuffer, text->data(), count);
    lpszBuffer[count] = '\0';
    return static_cast<int>(count);
}
