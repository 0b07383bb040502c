#pragma once
#include <QtGlobal>
#include <cstddef>
#include <cstdlib>
#include <new>
#if defined(__linux__)
#include <sys/mman.h>
#endif

// Memory filled in bulk (tens of megabytes for a large load) is offered to
// the system to back with large pages: a fresh process then pays one page
// fault for each 2 MB of it rather than one for each 4 KB, and on a busy
// virtual machine those faults cost more than the work that fills it.
namespace VLargePages {

constexpr size_t kSize = size_t(2) << 20;

// The whole large pages within the bytes; nothing where the system has no
// such advice.
inline void Advise(const void *data, size_t bytes)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const quintptr begin = (quintptr(data) + kSize - 1) & ~quintptr(kSize - 1);
    const quintptr end = (quintptr(data) + bytes) & ~quintptr(kSize - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), size_t(end - begin), MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

// A block of whole large pages, at least `bytes`, on a large page's
// bounds and advised; nullptr when there is no memory. Freed with std::free.
inline void *Allocate(size_t bytes = kSize)
{
    const size_t whole = (bytes + kSize - 1) & ~(kSize - 1);
    void *block = std::aligned_alloc(kSize, whole);
    if (block)
        Advise(block, whole);
    return block;
}

// For containers that grow to megabytes and are filled whole (a table of
// free places written at once): a block of half a large page or more is
// placed on large pages' bounds and advised, and takes whole large pages;
// smaller ones come from the heap as usual.
template<typename T>
struct Allocator {
    using value_type = T;

    Allocator() = default;
    template<typename U>
    Allocator(const Allocator<U> &) noexcept
    {
    }

    T *allocate(size_t n)
    {
        if (n > size_t(-1) / 2 / sizeof(T))
            throw std::bad_alloc();
        const size_t bytes = n * sizeof(T);
        void *block = bytes >= kSize / 2 ? Allocate(bytes) : std::malloc(bytes ? bytes : 1);
        if (!block)
            throw std::bad_alloc();
        return static_cast<T *>(block);
    }
    void deallocate(T *block, size_t) noexcept { std::free(block); }

    template<typename U>
    bool operator==(const Allocator<U> &) const noexcept
    {
        return true;
    }
};

} // namespace VLargePages
