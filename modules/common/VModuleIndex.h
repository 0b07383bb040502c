#pragma once
#include <vdb/VdbRecordset.h>
#include <vdb/VdbRecordsetForEach.h>

#include <QHash>

// The ids of the loaded rows of a recordset by the value of one of its long
// columns (rows whose value is null are left out).
inline QHash<long, long> VModuleIndexBy(VdbRecordset &recordset, const VdbColumn &column)
{
    QHash<long, long> index;
    index.reserve(recordset.GetCount());
    const int field = recordset.SetFieldBuffered(column);
    VdbRecordsetForEach it(recordset);
    while (it.next()) {
        QVariant v;
        if (recordset.GetFieldBufferedValue(it.bookmark, field, v))
            index.insert(long(v.toLongLong()), it.id);
    }
    return index;
}
