#pragma once
#include <QtGlobal>
#include <algorithm>
#include <cstddef>
#if defined(__linux__)
#include <sys/mman.h>
#endif

// Memory about to be filled is backed by the system in one call per run of
// pages, ahead of the writes: written one fresh page at a time, each page
// costs a page fault, and on a virtual machine a fault costs some ten times
// what the call costs for a page. The bytes stay as they are.
class VFreshPages {
public:
    // Bytes taken in steps of at least this much.
    static constexpr size_t kStep = 64 * 1024;

    // The pages the bytes lie on (those of the same block, already the
    // process's); nothing where the system has no such call, or refuses it.
    static void Populate(const void *data, size_t bytes)
    {
#if defined(__linux__)
#if !defined(MADV_POPULATE_WRITE)
        constexpr int MADV_POPULATE_WRITE = 23; // Linux 5.14; older systems refuse it
#endif
        constexpr quintptr kPage = 4096;
        const quintptr begin = quintptr(data) & ~(kPage - 1);
        const quintptr end = (quintptr(data) + bytes + kPage - 1) & ~(kPage - 1);
        if (bytes > 0)
            madvise(reinterpret_cast<void *>(begin), size_t(end - begin), MADV_POPULATE_WRITE);
#else
        Q_UNUSED(data);
        Q_UNUSED(bytes);
#endif
    }

    // Before `need` more bytes are written at data + used of a block of
    // `capacity` bytes: backs them, and the step after them, unless done
    // already for this block.
    void Ahead(const void *data, size_t used, size_t capacity, size_t need)
    {
        const char *base = static_cast<const char *>(data);
        if (base != m_base || m_done < used) {
            m_base = base; // another block, or one emptied and filled again past what was done
            m_done = used;
        }
        if (used + need <= m_done)
            return;
        const size_t to = std::min(capacity, std::max(used + need, m_done + kStep));
        if (to > m_done)
            Populate(base + m_done, to - m_done);
        m_done = to;
    }

private:
    const char *m_base = nullptr;
    size_t m_done = 0; // bytes of m_base backed, from its start
};
