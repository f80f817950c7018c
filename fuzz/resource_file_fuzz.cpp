// Any bytes as a compiled resource file: refused whole or parsed into
// entries that lie inside it.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "win16/kernel/resource_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    const auto entries = win16::kernel::ParseResourceFile(file);
    if (!entries) return 0;
    for (const win16::kernel::ResourceEntry& entry : *entries) {
        if (!entry.data.empty() && (entry.data.data() < data || entry.data.data() + entry.data.size() > data + size))
            std::abort();
        (void)entry.type.Describe();
        (void)entry.name.Describe();
    }
    return 0;
}
