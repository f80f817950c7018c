// One write to the text of a profile file: the key written reads back as
// written (or is gone), and every other key of the old text keeps its value.
//
// Input: an operation byte, then section, key and value separated by NULs,
// then the old text.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "win16/kernel/charset_1252.h"
#include "win16/kernel/profile_text.h"

namespace profile = win16::kernel::profile;
using win16::kernel::EqualIgnoringCase1252;

namespace {

std::string_view TakeField(std::string_view& input) {
    const size_t nul = input.find('\0');
    const std::string_view field = input.substr(0, nul);
    input.remove_prefix(nul == std::string_view::npos ? input.size() : nul + 1);
    return field;
}

// Whether (section, key) is the entry the write touched; a null key means the
// whole section.
bool Touched(std::string_view section, std::string_view key, std::string_view writtenSection,
             const std::string_view* writtenKey) {
    if (!EqualIgnoringCase1252(profile::Trim(section), profile::Trim(writtenSection))) return false;
    return !writtenKey || EqualIgnoringCase1252(profile::Trim(key), profile::Trim(*writtenKey));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int operation = data[0] % 3;   // 0 set, 1 delete the key, 2 delete the section
    std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string_view section = TakeField(input);
    const std::string_view key = TakeField(input);
    const std::string_view value = TakeField(input);
    const std::string_view text = input;

    const std::string_view* keyOrNull = operation == 2 ? nullptr : &key;
    const std::string_view* valueOrNull = operation == 0 ? &value : nullptr;
    if (!profile::IsWritable(section, keyOrNull, valueOrNull)) return 0;

    std::optional<std::string> edited;
    if (operation == 0) edited = profile::WithValue(text, section, key, value);
    if (operation == 1) edited = profile::WithoutKey(text, section, key);
    if (operation == 2) edited = profile::WithoutSection(text, section);
    const std::string after = edited ? *edited : std::string(text);

    if (operation == 0) {
        // What a file holding just this entry would read.
        const std::string alone = "[" + std::string(section) + "]\n" + std::string(key) + "=" + std::string(value) + "\n";
        if (profile::FindValue(after, section, key) != profile::FindValue(alone, section, key)) std::abort();
    } else if (profile::FindValue(after, section, key)) {
        std::abort();
    }

    for (std::string_view s : profile::SectionNames(text)) {
        for (std::string_view k : profile::KeyNames(text, s)) {
            if (Touched(s, k, section, keyOrNull)) continue;
            if (profile::FindValue(after, s, k) != profile::FindValue(text, s, k)) std::abort();
        }
    }
    return 0;
}
