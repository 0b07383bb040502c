#pragma once
#include "SicurezzaTreeCopyItem.h"

#include <QList>
#include <QString>

class SicurezzaTreeGroup;

// A node of the safety grouping tree: the group phase written for it, the
// phases to copy under it (at the deepest node of an element), its zones
// and its key in its grouping level.
struct SicurezzaTreeItem {
    QList<SicurezzaTreeCopyItem> copyItems;
    // Assigned phases whose data bank could not be reached: what an earlier
    // run copied for them stays.
    QList<SicurezzaTreeCopyItem> nonRaggiunti;
    QList<long> zone;
    long fase = 0;
    int indexKey = 0;
    QString textKey;
    SicurezzaTreeGroup *group = nullptr;
};
