// Memory for the screen's pixels straight from the system, all zero (index
// 0, black) until written: pages never written are not resident, so a
// screen the display draws on its own side costs only the rows the client
// really drew into, whatever the screen's size.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace win16::gdi {

class ZeroPages {
public:
    ZeroPages() = default;
    explicit ZeroPages(size_t bytes) : bytes_(bytes) {
        if (bytes == 0) return;
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        data_ = static_cast<uint8_t*>(p);
    }
    ~ZeroPages() {
        if (data_) munmap(data_, bytes_);
    }
    ZeroPages(ZeroPages&& o) noexcept : data_(std::exchange(o.data_, nullptr)), bytes_(std::exchange(o.bytes_, 0)) {}
    ZeroPages& operator=(ZeroPages&& o) noexcept {
        std::swap(data_, o.data_);
        std::swap(bytes_, o.bytes_);
        return *this;
    }
    ZeroPages(const ZeroPages&) = delete;
    ZeroPages& operator=(const ZeroPages&) = delete;

    uint8_t* data() const { return data_; }
    uint8_t& operator[](size_t i) const { return data_[i]; }
    size_t size() const { return bytes_; }

private:
    uint8_t* data_ = nullptr;
    size_t bytes_ = 0;
};

}  // namespace win16::gdi
