#pragma once
// Small helpers the generations share.
#include "VdbColumn.h"
#include "VdbRecordset.h"

#include <QString>
#include <QVariant>

namespace Genera {

// A column's value in any row of a recordset, without moving to it.
inline QVariant Buffered(const VdbRecordset &rs, VdbBookmark bm, const VdbColumn &column)
{
    QVariant v;
    rs.GetFieldBufferedValue(bm, rs.SetFieldBuffered(column), v);
    return v;
}

// The form in which texts compared without regard to case are kept as keys.
inline QString Folded(const QString &text)
{
    return text.toCaseFolded();
}

} // namespace Genera
