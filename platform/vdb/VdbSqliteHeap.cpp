#include "VdbSqliteHeap.h"

#include "VLargePages.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#if defined(__unix__)
#include <sys/resource.h>
#endif

namespace {

constexpr size_t kPageSize = 4096; // the page size of the files we make
// Address space only: the caches of a busy process stay far below it, and
// past it pages come from the engine's allocator again.
constexpr size_t kReserve = size_t(512) << 20;
// Under a limit of the address space (ulimit -v) the stretch takes at most
// this share of it: half a gigabyte of a gigabyte left the program short of
// room for its own work, where the caches would have used a few megabytes.
constexpr size_t kShareOfLimit = 16;

// The stretch this process can spare: whole large pages, 0 for none.
size_t stretchSize()
{
#if defined(__unix__)
    rlimit limit {};
    if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const size_t share = size_t(std::min<rlim_t>(limit.rlim_cur / kShareOfLimit, kReserve));
        return share & ~(VLargePages::kSize - 1);
    }
#endif
    return kReserve;
}

sqlite3_mem_methods g_engine;
VdbSqliteHeap *g_heap = nullptr;

void *heapMalloc(int bytes)
{
    if (bytes > 0)
        if (void *block = g_heap->Allocate(size_t(bytes)))
            return block;
    return g_engine.xMalloc(bytes);
}

void heapFree(void *block)
{
    if (g_heap->Owns(block))
        g_heap->Free(block);
    else
        g_engine.xFree(block);
}

void *heapRealloc(void *block, int bytes)
{
    if (!g_heap->Owns(block))
        return g_engine.xRealloc(block, bytes);
    if (bytes > 0 && g_heap->Serves(size_t(bytes)))
        return block;
    void *moved = g_engine.xMalloc(bytes);
    if (!moved)
        return nullptr; // the engine keeps the old block
    std::memcpy(moved, block, std::min(g_heap->Slot(), size_t(bytes)));
    g_heap->Free(block);
    return moved;
}

int heapSize(void *block)
{
    return g_heap->Owns(block) ? int(g_heap->Slot()) : g_engine.xSize(block);
}

int heapRoundup(int bytes)
{
    return bytes > 0 && g_heap->Serves(size_t(bytes)) ? int(g_heap->Slot()) : g_engine.xRoundup(bytes);
}

int heapInit(void *)
{
    return g_engine.xInit(g_engine.pAppData);
}

void heapShutdown(void *)
{
    g_engine.xShutdown(g_engine.pAppData);
}

} // namespace

VdbSqliteHeap::VdbSqliteHeap(size_t reserve, size_t least, size_t slot)
    : m_least(least)
    , m_slot((std::max(slot, sizeof(void *)) + 15) & ~size_t(15))
{
    // On large pages' bounds, backed only where slots are handed out.
    m_block = reserve ? VLargePages::Allocate(reserve) : nullptr;
    if (!m_block)
        return;
    m_begin = reinterpret_cast<std::uintptr_t>(m_block);
    m_end = m_begin + reserve;
    m_next = m_begin;
}

VdbSqliteHeap::~VdbSqliteHeap()
{
    std::free(m_block);
}

void *VdbSqliteHeap::Allocate(size_t bytes)
{
    if (!Serves(bytes))
        return nullptr;
    std::lock_guard<std::mutex> lock(m_lock);
    if (void *block = m_free) {
        m_free = *static_cast<void **>(block);
        return block;
    }
    if (m_end - m_next < m_slot)
        return nullptr;
    void *block = reinterpret_cast<void *>(m_next);
    m_next += m_slot;
    return block;
}

void VdbSqliteHeap::Free(void *block)
{
    if (!block)
        return;
    std::lock_guard<std::mutex> lock(m_lock);
    *static_cast<void **>(block) = m_free;
    m_free = block;
}

bool VdbSqliteHeap::Install()
{
    static const bool installed = [] {
        sqlite3_mem_methods engine{};
        int header = 0;
        if (sqlite3_config(SQLITE_CONFIG_GETMALLOC, &engine) != SQLITE_OK
            || sqlite3_config(SQLITE_CONFIG_PCACHE_HDRSZ, &header) != SQLITE_OK)
            return false;
        // A cache asks for a page and its header in one block, and the
        // engine rounds every size up to 8 bytes.
        const size_t slot = (kPageSize + size_t(header) + 7) & ~size_t(7);
        // Never freed: the engine holds its blocks until the process ends.
        auto *heap = new VdbSqliteHeap(stretchSize(), kPageSize, slot);
        if (!heap->m_block) {
            delete heap;
            return false;
        }
        g_engine = engine;
        g_heap = heap;
        static const sqlite3_mem_methods ours{heapMalloc, heapFree,  heapRealloc,  heapSize,
                                              heapRoundup, heapInit, heapShutdown, nullptr};
        if (sqlite3_config(SQLITE_CONFIG_MALLOC, &ours) != SQLITE_OK) {
            g_heap = nullptr;
            delete heap;
            return false;
        }
        return true;
    }();
    return installed;
}
