#include "VdbRowBlocks_p.h"
#include "VdbRow_p.h"

#include <cstdlib>
#include <cstring>
#include <new>

// The head of a block; the rows follow it.
struct VdbRowBlock {
    size_t live = 0; // rows made in the block and not freed yet
    bool open = true; // rows may still be made in it
};

namespace {

// Rows per block: large enough that allocation stops counting, small
// enough that a block of a few rows left alive wastes little.
constexpr size_t kRowsPerBlock = 256;

constexpr size_t alignUp(size_t n)
{
    constexpr size_t a = alignof(std::max_align_t);
    return (n + a - 1) / a * a;
}

constexpr size_t kHead = alignUp(sizeof(VdbRowBlock));

void releaseIfEmpty(VdbRowBlock *block)
{
    if (block->live == 0 && !block->open) {
        block->~VdbRowBlock();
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
    void *memory = std::malloc(kHead + m_rowsPerBlock * m_slot);
    if (!memory)
        throw std::bad_alloc();
    m_current = new (memory) VdbRowBlock;
    m_used = 0;
}

VdbRow *VdbRowBlocks::Make()
{
    if (!m_current || m_used == m_rowsPerBlock)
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
