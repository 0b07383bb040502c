#pragma once
#include <QVariant>
#include <QVector>
#include <vector>

struct VdbRowBlock;

// One loaded row of a VdbRecordset: values of the bound columns (long
// binary ones are not kept), place in the tree, selection mark, extra data.
struct VdbRow {
    QVector<QVariant> values;
    long id = 0;
    long order = 0;
    VdbRow *parent = nullptr;
    std::vector<VdbRow *> children;
    // Where the row was last seen among its siblings; checked before use.
    size_t place = 0;
    int selected = 0;
    // Caller's attribute word (a grid keeps its expanded mark here).
    int attrib = 0;
    void *extra = nullptr;
    // The block the row and its extra data were made in when a load made
    // many rows at once (VdbRowBlocks); null for a row made on its own.
    VdbRowBlock *block = nullptr;
};
