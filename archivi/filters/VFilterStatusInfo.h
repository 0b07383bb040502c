#pragma once
#include "dedezov_export.h"
#include <QString>

class VFilterItem;

// One filter offered by an owner to the filter pane: whether it is listed in
// the show/hide choice and whether it is shown. The pane keeps one per filter.
struct DEDEZOV_EXPORT VFilterStatusInfo {
    unsigned int id = 0;
    VFilterItem *item = nullptr;
    QString title;
    // The filter's name in tooltips, and the key its visibility is stored under.
    QString tooltipTitle;
    int image = 0;
    bool listed = true;
    bool visible = true;

    // The key matching stored records to filters: the tooltip title, else the title.
    const QString &MatchKey() const { return tooltipTitle.isEmpty() ? title : tooltipTitle; }
};
