/*
 * Keeps a group's key as one row id, which can be compared, cloned, stored and, once rows are
 * copied, switched to the id of the copy.
 */
#include "VReportIdKey.h"

#include "VArchive.h"
#include "VSerializeVersion.h"
#include "VdbTableMaps.h"

bool VReportIdKey::IsEqual(const KeyBase &other) const
{
    const auto *o = dynamic_cast<const VReportIdKey *>(&other);
    return o && o->m_lId == m_lId;
}

VdbRecordsetReportGroup::KeyBase *VReportIdKey::Clone() const
{
    return new VReportIdKey(m_strMap, m_lId);
}

void VReportIdKey::Serialize(VArchive &archive)
{
    VSerializeVersion(archive, 100, 100);
    if (archive.IsStoring()) {
        archive << qint32(m_lId);
    } else {
        qint32 id = 0;
        archive >> id;
        m_lId = id;
    }
}

void VReportIdKey::ReMap(const VdbTableMaps &maps)
{
    if (m_strMap.isEmpty() || !m_lId)
        return;
    long mapped = 0;
    // An id the map does not hold stays unchanged.
    if (maps.Get(m_strMap, m_lId, mapped))
        m_lId = mapped;
}
