/*
 * Holds the chosen ids in one hash set and answers from it whether a row passes, which recordset
 * rows to mark and what goes to an archive. The Select overloads return 0 when Takes declines the
 * match; otherwise they write 1 or 0 into match and return 1, so the return value tells that a
 * verdict was given, not that the row passed.
 */
#include "VFilterTreeData.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VFilterStream_p.h"
#include <algorithm>

VFilterTreeData::VFilterTreeData()
{
    m_ids.reserve(97);
}

VFilterTreeData::~VFilterTreeData() = default;

void VFilterTreeData::Reset()
{
    m_ids.clear();
}

int VFilterTreeData::IsApplied() const
{
    return m_ids.isEmpty() ? 0 : 1;
}

void VFilterTreeData::Set(qint32 id)
{
    m_ids.insert(id);
}

void VFilterTreeData::Remove(qint32 id)
{
    m_ids.remove(id);
}

void VFilterTreeData::BeginCheck()
{
    m_bChecking = true;
}

void VFilterTreeData::EndCheck()
{
    m_bChecking = false;
}

bool VFilterTreeData::IsCheck(qint32 id) const
{
    return m_ids.contains(id);
}

bool VFilterTreeData::Get(qint32 id) const
{
    return m_ids.contains(id);
}

int VFilterTreeData::GetCount() const
{
    return int(m_ids.size());
}

bool VFilterTreeData::IsEmpty() const
{
    return m_ids.isEmpty();
}

QList<qint32> VFilterTreeData::GetIds() const
{
    // A QSet has no fixed order, so sorting gives equal sets the same list and the same id order
    // in the stream.
    QList<qint32> ids(m_ids.begin(), m_ids.end());
    std::sort(ids.begin(), ids.end());
    return ids;
}

int VFilterTreeData::Select(int &match, qint32 id) const
{
    if (!Takes(match))
        return 0;
    match = m_ids.contains(id) ? 1 : 0;
    return 1;
}

int VFilterTreeData::Select(int &match, const QList<qint32> &ids, int all) const
{
    if (!Takes(match))
        return 0;
    if (all) {
        match = std::all_of(ids.begin(), ids.end(), [this](qint32 id) { return m_ids.contains(id); }) ? 1 : 0;
    } else {
        match = std::any_of(ids.begin(), ids.end(), [this](qint32 id) { return m_ids.contains(id); }) ? 1 : 0;
    }
    return 1;
}

void VFilterTreeData::SelectRows(VdbRecordset *recordset, int clear) const
{
    if (!recordset)
        return;
    if (clear)
        recordset->ResetSelect();
    for (qint32 id : m_ids) {
        const VdbBookmark row = recordset->GetBookmark(id);
        if (!row.IsNull())
            recordset->SetSelected(row);
    }
}

int VFilterTreeData::Select(int &match, VdbLongColumn &column) const
{
    // The column holds no value for the current row until it is loaded, so this must precede
    // GetValue.
    column.Load(1);
    return Select(match, qint32(column.GetValue()));
}

VArchive &operator<<(VArchive &ar, const VFilterTreeData &data)
{
    ar << quint8(10);
    VFilterWriteIdSet(ar, data.GetIds());
    return ar;
}

VArchive &operator>>(VArchive &ar, VFilterTreeData &data)
{
    // Takes up the leading byte that operator<< writes; its value is not used.
    VFilterGet<quint8>(ar);
    // The whole set is read before Reset, so an exception here leaves the old criteria in place.
    const QList<qint32> ids = VFilterReadIdSet(ar);
    data.Reset();
    for (qint32 id : ids)
        data.Set(id);
    return ar;
}
