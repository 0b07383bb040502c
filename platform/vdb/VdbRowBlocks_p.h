#pragma once
#include <cstddef>

struct VdbRow;
struct VdbRowBlock;

// Rows of one load made together: one allocation holds many rows, each with
// its extra data beside it, instead of two allocations per row. A block is
// freed when the last of its rows is freed (Free), so rows deleted one by
// one later on cost nothing more than before; a block's memory stays until
// then.
class VdbRowBlocks {
public:
    // extraSize: bytes of extra data per row (0 for none).
    explicit VdbRowBlocks(size_t extraSize);
    ~VdbRowBlocks();
    VdbRowBlocks(const VdbRowBlocks &) = delete;
    VdbRowBlocks &operator=(const VdbRowBlocks &) = delete;

    // A new row; its extra data, if any, zeroed.
    VdbRow *Make();
    // Destroys a row of any kind and frees its memory: a row of its own
    // with its extra data, a row of a block in its block (the block goes
    // with its last row). The extra data's contents are the caller's.
    static void Free(VdbRow *row);

private:
    void NewBlock();

    size_t m_extraSize;
    size_t m_slot;             // bytes of one row with its extra data
    VdbRowBlock *m_current = nullptr;
    size_t m_used = 0;         // rows made in the current block
};
