// Text kept where it can be wiped: the bytes it stops using, and all of it
// when it goes, are cleared with a write the compiler may not drop. It never
// reallocates in place: growing copies into a new block and wipes the old.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace win16::user {

void WipeBytes(void* data, size_t size);

class SecureText {
public:
    SecureText() = default;
    ~SecureText();
    SecureText(const SecureText&) = delete;
    SecureText& operator=(const SecureText&) = delete;

    std::string_view View() const { return {data_.get(), size_}; }
    size_t Size() const { return size_; }
    // Puts `with` in place of the characters [from, to).
    void Replace(size_t from, size_t to, std::string_view with);
    void Clear() { Replace(0, size_, {}); }

private:
    void Reserve(size_t capacity);

    std::unique_ptr<char[]> data_;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

}  // namespace win16::user
