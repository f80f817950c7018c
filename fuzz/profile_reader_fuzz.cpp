// Any bytes as the text of a profile file: every name the reader lists can
// be read back, and no read leaves the text.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "win16/kernel/profile_text.h"

namespace profile = win16::kernel::profile;

namespace {

void RequireWithin(std::string_view part, std::string_view text) {
    if (part.empty()) return;
    if (part.data() < text.data() || part.data() + part.size() > text.data() + text.size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::string_view section : profile::SectionNames(text)) {
        RequireWithin(section, text);
        for (std::string_view key : profile::KeyNames(text, section)) {
            RequireWithin(key, text);
            const auto value = profile::FindValue(text, section, key);
            if (!value) std::abort();   // a key listed is a key found
            RequireWithin(*value, text);
            (void)profile::ParseInt(*value);
        }
    }
    (void)profile::ParseInt(text);
    return 0;
}
