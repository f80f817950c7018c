// The text of a profile (.ini) file: reading values out of it and making the
// edited text that one write leaves behind. Pure functions over bytes; the
// files themselves are profile_file's business.
//
// A line ends at CR LF, LF or a lone CR. Leading blanks (space, tab) are
// skipped; then a line is a comment when it starts with ';', a section
// header when it starts with '[' and holds a ']', an entry when it holds a
// '=' after a non-empty key, and otherwise something we neither read nor
// touch. Names are trimmed and matched without regard to case; values are
// trimmed and lose one pair of matching quotes. Of two sections of the same
// name only the first is seen, and of two keys in it only the first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace win16::kernel::profile {

std::string_view Trim(std::string_view s);

// The value of `key` in `section`, trimmed and unquoted; none when the
// section or the key is missing.
std::optional<std::string_view> FindValue(std::string_view text, std::string_view section,
                                          std::string_view key);

// The names of the keys of `section` (as the file spells them, duplicates
// dropped), and the names of all sections.
std::vector<std::string_view> KeyNames(std::string_view text, std::string_view section);
std::vector<std::string_view> SectionNames(std::string_view text);

// A value as GetPrivateProfileInt reads it: optional sign, decimal or 0x
// hexadecimal, up to the first other character, taken modulo 2^16. No value
// for the empty text (the caller's default applies); 0 when no digit leads.
std::optional<uint16_t> ParseInt(std::string_view value);

// Whether the names and value can be written without changing the meaning of
// other lines (no line breaks, no ']' in a section, no '=' in a key, and no
// key that would read as a comment or a header). A null key or value is a
// deletion and always fine.
bool IsWritable(std::string_view section, const std::string_view* key, const std::string_view* value);

// The text after one write; none when the text stays as it is. Every byte
// outside the lines the write owns is kept. Lines added take the text's own
// line end (the first one in it), "\n" in a text that has none.
std::optional<std::string> WithValue(std::string_view text, std::string_view section,
                                     std::string_view key, std::string_view value);
std::optional<std::string> WithoutKey(std::string_view text, std::string_view section,
                                      std::string_view key);
std::optional<std::string> WithoutSection(std::string_view text, std::string_view section);

}  // namespace win16::kernel::profile
