#pragma once
#include <QtGlobal>
#include <cstddef>
#if defined(__linux__)
#include <sys/mman.h>
#endif

// Memory that a reader fills in bulk (tens of megabytes for a large file)
// is offered to the system to back with large pages: a fresh process then
// pays one page fault for each 2 MB of it rather than one for each 4 KB,
// and on a busy virtual machine those faults cost more than the reading.
namespace QrzLargePages {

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

} // namespace QrzLargePages
