// wsprintf: the formats a Win16 module uses.
//
//   %[-][0][#][width][.precision][l|h]type, type one of d i u x X c s %
//
// Without `l` a number is the platform's 16-bit int: our varargs carry it as
// an int, and %d prints it as a signed 16-bit value, %u %x %X as an unsigned
// one. With `l` it is a 32-bit LONG or DWORD. Precision is the least number
// of digits for numbers and the most characters taken from a %s text. `#`
// puts 0x (0X for %X) before a hexadecimal number. An unknown type prints
// itself. The output never passes kMaxOutput bytes, the NUL included.
#include <cstdarg>
#include <cstring>
#include <string_view>

#include "windows.h"

namespace {

constexpr size_t kMaxOutput = 1024;

class Output {
public:
    explicit Output(char* out) : out_(out) {}

    void Put(char c) {
        if (length_ < kMaxOutput - 1) out_[length_++] = c;
    }
    void Put(std::string_view text) {
        for (char c : text) Put(c);
    }
    void Repeat(char c, int count) {
        for (int i = 0; i < count; ++i) Put(c);
    }
    int Finish() {
        out_[length_] = '\0';
        return static_cast<int>(length_);
    }
    bool Full() const { return length_ >= kMaxOutput - 1; }

private:
    char* out_;
    size_t length_ = 0;
};

struct Conversion {
    bool left = false;
    bool zeroPad = false;
    bool prefix = false;
    int width = 0;
    int precision = -1;
    bool isLong = false;
    char type = 0;
};

int ReadNumber(const char*& p) {
    int n = 0;
    while (*p >= '0' && *p <= '9') {
        if (n < static_cast<int>(kMaxOutput)) n = n * 10 + (*p - '0');   // wider cannot show
        ++p;
    }
    return n;
}

Conversion ParseConversion(const char*& p) {
    Conversion s;
    for (;; ++p) {
        if (*p == '-') s.left = true;
        else if (*p == '0') s.zeroPad = true;
        else if (*p == '#') s.prefix = true;
        else break;
    }
    s.width = ReadNumber(p);
    if (*p == '.') {
        ++p;
        s.precision = ReadNumber(p);
    }
    if (*p == 'l' || *p == 'L') {
        s.isLong = true;
        ++p;
    } else if (*p == 'h' || *p == 'H') {
        ++p;
    }
    s.type = *p;
    if (*p) ++p;
    return s;
}

// Lays out `sign`, `prefix` and `digits` in the field the conversion asks for.
void PutField(Output& out, const Conversion& s, std::string_view sign, std::string_view prefix,
              std::string_view digits) {
    const int zeros = s.precision > static_cast<int>(digits.size())
                          ? s.precision - static_cast<int>(digits.size()) : 0;
    const int body = static_cast<int>(sign.size() + prefix.size() + digits.size()) + zeros;
    const int pad = s.width > body ? s.width - body : 0;
    const bool padWithZeros = s.zeroPad && !s.left && s.precision < 0;
    if (!s.left && !padWithZeros) out.Repeat(' ', pad);
    out.Put(sign);
    out.Put(prefix);
    out.Repeat('0', zeros + (padWithZeros ? pad : 0));
    out.Put(digits);
    if (s.left) out.Repeat(' ', pad);
}

std::string_view Digits(uint32_t value, unsigned base, bool upper, char (&buffer)[16]) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char* end = buffer + sizeof buffer;
    char* p = end;
    do {
        *--p = digits[value % base];
        value /= base;
    } while (value);
    return {p, static_cast<size_t>(end - p)};
}

void PutNumber(Output& out, const Conversion& s, va_list& args) {
    const int raw = va_arg(args, int);
    char buffer[16];
    if (s.type == 'd' || s.type == 'i') {
        const int32_t value = s.isLong ? raw : static_cast<int16_t>(raw);
        const uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
        PutField(out, s, value < 0 ? "-" : "", "", Digits(magnitude, 10, false, buffer));
        return;
    }
    const uint32_t value = s.isLong ? static_cast<uint32_t>(raw) : static_cast<uint16_t>(raw);
    if (s.type == 'u') {
        PutField(out, s, "", "", Digits(value, 10, false, buffer));
        return;
    }
    const bool upper = s.type == 'X';
    PutField(out, s, "", s.prefix ? (upper ? "0X" : "0x") : "", Digits(value, 16, upper, buffer));
}

void PutText(Output& out, const Conversion& s, std::string_view text) {
    if (s.precision >= 0 && text.size() > static_cast<size_t>(s.precision)) text = text.substr(0, s.precision);
    const int pad = s.width > static_cast<int>(text.size()) ? s.width - static_cast<int>(text.size()) : 0;
    if (!s.left) out.Repeat(' ', pad);
    out.Put(text);
    if (s.left) out.Repeat(' ', pad);
}

int Format(char* buffer, const char* format, va_list& args) {
    Output out(buffer);
    const char* p = format;
    while (*p && !out.Full()) {
        if (*p != '%') {
            out.Put(*p++);
            continue;
        }
        ++p;
        const Conversion s = ParseConversion(p);
        switch (s.type) {
            case 'd': case 'i': case 'u': case 'x': case 'X':
                PutNumber(out, s, args);
                break;
            case 'c': {
                const char c = static_cast<char>(va_arg(args, int));
                PutText(out, s, std::string_view(&c, 1));
                break;
            }
            case 's': {
                const char* text = va_arg(args, const char*);
                if (!text) text = "(null)";
                // With a precision the text need not end within reach.
                const size_t length = s.precision >= 0 ? strnlen(text, s.precision) : std::strlen(text);
                PutText(out, s, std::string_view(text, length));
                break;
            }
            case '\0':
                break;
            default:   // "%%" and unknown types print the character itself
                out.Put(s.type);
                break;
        }
    }
    return out.Finish();
}

}  // namespace

extern "C" int CDECL wsprintf(LPSTR lpszOutput, LPCSTR lpszFormat, ...) {
    if (!lpszOutput) return 0;
    if (!lpszFormat) {
        lpszOutput[0] = '\0';
        return 0;
    }
    va_list args;
    va_start(args, lpszFormat);
    const int length = Format(lpszOutput, lpszFormat, args);
    va_end(args);
    return length;
}
