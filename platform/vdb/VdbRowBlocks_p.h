#pragma once
#include <cstddef>

struct VdbRow;
struct VdbRowBlock;

// Rows of one load made together: one allocation holds many rows, each with
// its values and its extra data beside it, instead of three allocations per
// row. A block is freed when the last of its rows is freed (Free), so rows
// deleted one by one later on cost nothing more than before; a block's
// memory stays until then. A row made on its own is a block of one.
class VdbRowBlocks {
public:
    // values: values per row; extraSize: bytes of extra data per row (0 for
    // none); rowsPerBlock: 0 for the default.
    VdbRowBlocks(int values, size_t extraSize, size_t rowsPerBlock = 0);
    ~VdbRowBlocks();
    VdbRowBlocks(const VdbRowBlocks &) = delete;
    VdbRowBlocks &operator=(const VdbRowBlocks &) = delete;

    // A new row with null values; its extra data, if any, zeroed.
    VdbRow *Make();
    // Destroys a row and frees its memory in its block (the block goes
    // with its last row). The extra data's contents are the caller's.
    static void Free(VdbRow *row);

private:
    void NewBlock();

    int m_values;
    size_t m_extraSize;
    size_t m_rowsPerBlock;
    size_t m_valuesAt;          // offset of the values in a slot
    size_t m_extraAt;           // offset of the extra data in a slot
    size_t m_slot;              // bytes of one row with its values and extra data
    VdbRowBlock *m_current = nullptr;
    size_t m_capacity = 0;      // rows the current block holds
    size_t m_used = 0;          // rows made in the current block
    size_t m_blocks = 0;        // blocks made
};
