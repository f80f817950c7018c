// Between Windows-1252, the 8-bit text of the module, and Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace win16::kernel {

// The character a 1252 byte stands for. The five bytes the code page leaves
// unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for nothing: 0.
char32_t UnicodeFrom1252(uint8_t byte);

// The 1252 byte of a character, or nothing when the code page lacks it.
// The C1 controls U+0080..U+009F are lacking too.
std::optional<uint8_t> To1252(char32_t c);

// UTF-16 code units (little-endian bytes, possibly unaligned) to 1252 text;
// characters outside 1252, lone surrogates among them, are dropped.
std::string Utf16LeTo1252(std::string_view bytes);

// UTF-8 to 1252 text; characters outside 1252 and malformed sequences are
// dropped.
std::string Utf8To1252(std::string_view utf8);

// 1252 text to UTF-8; the unassigned bytes stand for nothing and are dropped.
std::string Utf8From1252(std::string_view text1252);

}  // namespace win16::kernel
