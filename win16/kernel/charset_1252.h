// Letters and case of the Windows-1252 character set, the module's text.
//
// Besides A-Z and a-z, the letters are the accented Latin-1 ones at
// 0xC0-0xFE (0xD7 and 0xF7 are the multiplication and division signs) and
// the five 1252 adds below 0xA0: Š š Œ œ Ž ž Ÿ and ƒ. ß, ƒ and µ are lower
// case without an upper form; ª and º are letters of neither case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace win16::kernel {

bool IsUpper1252(uint8_t c);
bool IsLower1252(uint8_t c);
bool IsAlpha1252(uint8_t c);
uint8_t ToUpper1252(uint8_t c);
uint8_t ToLower1252(uint8_t c);

// Compares case-folded (upper-cased) bytes as unsigned values: <0, 0 or >0.
int CompareIgnoringCase1252(std::string_view a, std::string_view b);
bool EqualIgnoringCase1252(std::string_view a, std::string_view b);
// The text case-folded the same way: a key under which names that compare
// equal above are one.
std::string FoldCase1252(std::string_view text);

}  // namespace win16::kernel
