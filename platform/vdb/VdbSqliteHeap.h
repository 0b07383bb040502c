#pragma once
#include "vdb_export.h"

#include <cstddef>
#include <cstdint>
#include <mutex>

// The engine's page caches take a fresh block for every page they read, and
// on a busy virtual machine the page fault of each first touch costs more
// than reading the page: a first look-up in a data bank paid one for every
// page it read. This heap serves the engine's blocks of one page from a
// stretch of address space advised for large pages, and keeps a freed block
// for the next page. Every other block, and every block once the stretch is
// used up, comes from the engine's own allocator. Unlike a fixed block given
// to the engine for its pages, it never makes the engine think memory is
// short, so the caches still grow as they would.
class VDB_EXPORT VdbSqliteHeap
{
public:
    // Serves blocks of more than `least` bytes and at most `slot`, each in a
    // slot of `slot` bytes, from `reserve` bytes of address space touched
    // only as slots are handed out; none when the system refuses the space.
    VdbSqliteHeap(size_t reserve, size_t least, size_t slot);
    ~VdbSqliteHeap();
    VdbSqliteHeap(const VdbSqliteHeap &) = delete;
    VdbSqliteHeap &operator=(const VdbSqliteHeap &) = delete;

    // Puts a heap for the pages of the files we make under the engine, for
    // the rest of the process. Under a limit of the address space its
    // stretch is a small share of the limit. False when the engine has
    // already started (it keeps the allocator it started with) or the space
    // could not be had.
    static bool Install();

    bool Serves(size_t bytes) const { return bytes > m_least && bytes <= m_slot; }
    size_t Slot() const { return m_slot; }
    bool Owns(const void *block) const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        return at >= m_begin && at < m_end;
    }

    // nullptr when `bytes` is not served or the stretch is used up.
    void *Allocate(size_t bytes);
    // Blocks of this heap only.
    void Free(void *block);

private:
    const size_t m_least;
    const size_t m_slot; // a multiple of 16, so that every slot is aligned as the heap's blocks are
    void *m_block = nullptr; // the stretch
    std::uintptr_t m_begin = 0; // on a large page's bound
    std::uintptr_t m_end = 0;
    std::uintptr_t m_next = 0; // the first slot never handed out
    void *m_free = nullptr; // the last slot freed; each holds the one freed before it
    std::mutex m_lock;
};
