#include "VdbRowBlocks_p.h"
#include "VdbRow_p.h"

#include "VLargePages.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

// The head of a block; the rows follow it.
struct VdbRowBlock {
    size_t live = 0; // rows made in the block and not freed yet
    bool open = true; // rows may still be made in it
    bool large = false; // of kLargeBlock bytes, kept for reuse when freed
};

namespace {

// Rows per block: large enough that allocation stops counting, small
// enough that a block of a few rows left alive wastes little.
constexpr size_t kRowsPerBlock = 256;
// A load that goes on past this many small blocks is a large one: its
// further rows go into large blocks that the system may back with large
// pages, so that the first touch of their memory costs one page fault
// each instead of hundreds. Their size is that of such a page.
constexpr size_t kSmallBlocks = 16;
constexpr size_t kLargeBlock = VLargePages::kSize;
// Freed large blocks wait for the next large load, up to this many: given
// back to the system, they would cost their first touch again each load.
constexpr size_t kKeptLargeBlocks = 32;

// The large blocks freed and kept; rows are freed on any thread.
struct LargeBlocks {
    std::mutex lock;
    std::vector<void *> kept;
    void *Take()
    {
        {
            const std::lock_guard<std::mutex> guard(lock);
            if (!kept.empty()) {
                void *b = kept.back();
                kept.pop_back();
                return b;
            }
        }
        return VLargePages::Allocate();
    }
    void Give(void *b)
    {
        {
            const std::lock_guard<std::mutex> guard(lock);
            if (kept.size() < kKeptLargeBlocks) {
                kept.push_back(b);
                return;
            }
        }
        std::free(b);
    }
};

// Never destroyed: rows of a static recordset may be freed after the
// statics of this file are gone.
LargeBlocks &largeBlocks()
{
    static auto *blocks = new LargeBlocks;
    return *blocks;
}

constexpr size_t alignUp(size_t n)
{
    constexpr size_t a = alignof(std::max_align_t);
    return (n + a - 1) / a * a;
}

constexpr size_t kHead = alignUp(sizeof(VdbRowBlock));

void releaseIfEmpty(VdbRowBlock *block)
{
    if (block->live == 0 && !block->open) {
        const bool large = block->large;
        block->~VdbRowBlock();
        if (large)
            largeBlocks().Give(block);
        else
            std::free(block);
    }
}

} // namespace

VdbRowBlocks::VdbRowBlocks(int values, size_t extraSize, size_t rowsPerBlock)
    : m_values(values > 0 ? values : 0), m_extraSize(extraSize), m_rowsPerBlock(rowsPerBlock ? rowsPerBlock : kRowsPerBlock),
      m_valuesAt(alignUp(sizeof(VdbRow))), m_extraAt(m_valuesAt + alignUp(size_t(m_values) * sizeof(QVariant))),
      m_slot(m_extraAt + alignUp(extraSize))
{
}

VdbRowBlocks::~VdbRowBlocks()
{
    // The rows made stay; the last block takes no more and goes with them.
    if (m_current) {
        m_current->open = false;
        releaseIfEmpty(m_current);
    }
}

void VdbRowBlocks::NewBlock()
{
    if (m_current) {
        m_current->open = false;
        releaseIfEmpty(m_current);
    }
    const bool large = m_blocks >= kSmallBlocks && m_rowsPerBlock == kRowsPerBlock && kHead + m_slot <= kLargeBlock;
    void *memory = large ? largeBlocks().Take() : std::malloc(kHead + m_rowsPerBlock * m_slot);
    if (!memory)
        throw std::bad_alloc();
    ++m_blocks;
    m_capacity = large ? (kLargeBlock - kHead) / m_slot : m_rowsPerBlock;
    m_current = new (memory) VdbRowBlock;
    m_current->large = large;
    m_used = 0;
}

VdbRow *VdbRowBlocks::Make()
{
    if (!m_current || m_used == m_capacity)
        NewBlock();
    char *slot = reinterpret_cast<char *>(m_current) + kHead + m_used * m_slot;
    ++m_used;
    auto *row = new (slot) VdbRow;
    row->block = m_current;
    ++m_current->live;
    row->values.Make(slot + m_valuesAt, m_values);
    if (m_extraSize > 0) {
        row->extra = slot + m_extraAt;
        std::memset(row->extra, 0, m_extraSize);
    }
    return row;
}

void VdbRowBlocks::Free(VdbRow *row)
{
    VdbRowBlock *block = row->block;
    row->~VdbRow();
    --block->live;
    releaseIfEmpty(block);
}
