#pragma once
#include "dedezov_export.h"
#include <QList>
#include <QString>

// A grid whose rows a filter pane narrows, as the pane marks it: each
// column has the id of the filter that narrows it (the id given to Add).
class DEDEZOV_EXPORT VFilterGrid {
public:
    virtual ~VFilterGrid();
    virtual QList<unsigned> GetColumnIds() const = 0;
    // The filtered state of a column (drawn in its heading).
    virtual void SetColumnFiltered(unsigned columnId, bool filtered) = 0;
    // Whether the rows are narrowed, and the tooltip that says by what.
    virtual void RowSetFilter(bool applied, const QString &tooltip) = 0;
};
