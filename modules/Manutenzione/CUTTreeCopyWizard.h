#pragma once
#include "manutenzione_export.h"
#include "VManutenzioneUTTreeTable.h"

#include <QList>

class VManutenzione;

// Copies units of a maintenance plan into another plan (or another place of
// the same plan). The source's selection marks say which units; a copy
// takes the unit's node with its own records: the unit row and its detail
// nodes (technical sheet, requirements, anomalies, interventions) with
// their rows. Sub-units are copied only when they are selected themselves.
class MANUTENZIONE_EXPORT CUTTreeCopyWizard {
public:
    using Item_t = VManutenzioneUTTreeTable::Item_t;

    CUTTreeCopyWizard() = default;

    void SetSource(VManutenzione *source) { m_pSource = source; }
    void SetTarget(VManutenzione *target) { m_pTarget = target; }

    // The topmost selected units of the source, in tree order: a selected
    // node is taken without its descendants; an unselected node with a
    // selected descendant is looked into.
    void CollectSelection();
    const QList<long> &GetSelection() const { return m_selection; }

    // Copies the unit of `item` under target node `idParent` (0: the top),
    // after its child `idAfter` (0: as the last child). The new node's id;
    // 0 when nothing was created.
    long OnCopy(Item_t *item, long idAfter, long idParent, int);

private:
    long CopyNode(long idSource, long idAfter, long idParent, bool last);
    void CopyRows(const char *table, long idSource, long idTarget);

    VManutenzione *m_pSource = nullptr;
    VManutenzione *m_pTarget = nullptr;
    QList<long> m_selection;
};
