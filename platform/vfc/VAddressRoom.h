#pragma once
#include <cstddef>
#if defined(__linux__)
#include <sys/mman.h>
#include <sys/resource.h>
#endif

// Room left in the address space for work that cannot stop half-way when
// memory runs short. Qt builds a window's widgets with no way back from a
// failed allocation: a widget left half-made ends the program as it goes.
// Such work begins only when its room is there. Without a limit on the
// address space (ulimit -v) there always is.
namespace VAddressRoom {

// Whether the address space has a limit (`ulimit -v`).
inline bool IsLimited()
{
#if defined(__linux__)
    rlimit limit {};
    return ::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY;
#else
    return false;
#endif
}

// Whether `bytes` more of address space can be had now.
inline bool Has(size_t bytes)
{
#if defined(__linux__)
    // Counted against the limit as any mapping is, and never backed.
    void *room = ::mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    ::munmap(room, bytes);
#else
    (void)bytes;
#endif
    return true;
}

} // namespace VAddressRoom
