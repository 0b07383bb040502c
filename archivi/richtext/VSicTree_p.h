#pragma once
#include "VdbRecordset.h"

// Marks the containers of a safety tree: a node of value type 4 or 6 with a
// child of value type 255 (a sub-item) gets the flag 2. Every node once.
template <typename Table>
void VSicMarkContainers(Table &table)
{
    for (VdbBookmark bm = table.VdbRecordset::GetFirst(); !bm.IsNull(); bm = table.GetNextInOrder(bm)) {
        auto *item = table.Get(bm);
        if (!item || (item->m_nTipoValore != 4 && item->m_nTipoValore != 6))
            continue;
        for (auto *c = item->GetFirstChildren(); c; c = c->GetNext())
            if (c->m_nTipoValore == 255)
                item->m_nFlags |= 2;
    }
}

// The marking a newly filled node gives its parent (sub-items) or
// grandparent (nodes under a sub-item).
template <typename Item>
void VSicMarkParent(Item *item)
{
    Item *parent = item ? item->GetParent() : nullptr;
    if (!parent)
        return;
    if (item->m_nTipoValore == 255) {
        if (parent->m_nTipoValore == 4 || parent->m_nTipoValore == 6)
            parent->m_nFlags |= 2;
    } else if (item->m_nTipoValore != 4 && item->m_nTipoValore != 6 && parent->m_nTipoValore == 255) {
        Item *grand = parent->GetParent();
        if (grand && (grand->m_nTipoValore == 4 || grand->m_nTipoValore == 6))
            grand->m_nFlags |= 2;
    }
}
