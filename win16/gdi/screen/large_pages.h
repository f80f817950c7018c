// Memory for the screen's pixels in the system's large pages where it
// offers them. A tick draws into a few hundred rows spread over the screen,
// a small page for every two rows at 1080p, and by the next tick, 55 ms
// later, the processor has forgotten where they lie: each page then costs a
// walk of the page tables. Two-megabyte pages cover a screen with a few.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace win16::gdi {

template <class T>
struct LargePageAllocator {
    using value_type = T;
    static constexpr size_t kLargePage = size_t{2} << 20;

    LargePageAllocator() = default;
    template <class U>
    explicit LargePageAllocator(const LargePageAllocator<U>&) {}

    T* allocate(size_t n) {
        size_t bytes = n * sizeof(T);
        if (!Large(bytes)) return static_cast<T*>(::operator new(bytes));
        size_t rounded = (bytes + kLargePage - 1) / kLargePage * kLargePage;
        void* p = std::aligned_alloc(kLargePage, rounded);
        if (!p) throw std::bad_alloc();
        // The last page only when little of it goes unused: a large page is
        // resident whole once touched. Refused advice leaves small pages.
        size_t advised = rounded - bytes <= kLargePage / 8 ? rounded : bytes / kLargePage * kLargePage;
        if (advised) madvise(p, advised, MADV_HUGEPAGE);
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) {
        if (Large(n * sizeof(T))) std::free(p);
        else ::operator delete(p);
    }
    template <class U>
    bool operator==(const LargePageAllocator<U>&) const {
        return true;
    }

private:
    // Below most of a large page the advice could not pay.
    static bool Large(size_t bytes) { return bytes >= kLargePage - kLargePage / 8; }
};

}  // namespace win16::gdi
