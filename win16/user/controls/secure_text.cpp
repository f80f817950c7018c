/*
 * Edits run through Replace, which makes room with Reserve, shifts the tail, copies the new
 * characters in and wipes what a shorter text leaves behind, so bytes past size_ hold no old text.
 */
#include "win16/user/controls/secure_text.h"

#include <string.h>

#include <algorithm>
#include <cstring>

namespace win16::user {

void WipeBytes(void* data, size_t size) {
    if (data && size) explicit_bzero(data, size);
}

SecureText::~SecureText() { WipeBytes(data_.get(), capacity_); }

void SecureText::Reserve(size_t capacity) {
    if (capacity <= capacity_) return;
    size_t grown = std::max(capacity, capacity_ * 2);
    auto fresh = std::make_unique<char[]>(grown);
    if (size_) std::memcpy(fresh.get(), data_.get(), size_);
    WipeBytes(data_.get(), capacity_);
    data_ = std::move(fresh);
    capacity_ = grown;
}

// `with` must not view this same text, since Reserve may free that block before the copy. Putting
// "X" over [1, 4) of "abcdef" gives "aXef" and wipes the last two bytes.
void SecureText::Replace(size_t from, size_t to, std::string_view with) {
    from = std::min(from, size_);
    to = std::clamp(to, from, size_);
    size_t tail = size_ - to;
    size_t size = from + with.size() + tail;
    Reserve(size);
    char* d = data_.get();
    if (tail) std::memmove(d + from + with.size(), d + to, tail);
    if (!with.empty()) std::memcpy(d + from, with.data(), with.size());
    if (size < size_) WipeBytes(d + size, size_ - size);
    size_ = size;
}

}  // namespace win16::user
