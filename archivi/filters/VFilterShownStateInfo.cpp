/*
 * Keeps two record lists, the owner's defaults and the current ones, and moves the current ones to
 * and from an archive. Loaded records carry no item pointer, so a lookup by item can find a filter
 * only after ValidateLoadedOnDefault has rebuilt the current list from the defaults. The order is
 * therefore defaults, load, validate, then the visibility queries.
 */
#include "VFilterShownStateInfo.h"
#include "VFilterStream_p.h"

VFilterShownStateInfo::VFilterShownStateInfo() = default;
VFilterShownStateInfo::~VFilterShownStateInfo() = default;

void VFilterShownStateInfo::SetDefaultLoadFiltersVisibilityInfo(const QList<VFilterStatusInfo> &records)
{
    m_aDefault = records;
}

void VFilterShownStateInfo::GetDefaultLoadFiltersVisibilityInfo(QList<VFilterStatusInfo> &records) const
{
    records = m_aDefault;
}

// A filter with no current record counts as hidden.
bool VFilterShownStateInfo::IsFilterVisible(const VFilterItem *item) const
{
    const int pos = GetFilterPos(item);
    return pos >= 0 && m_aCurrent[pos].visible;
}

int VFilterShownStateInfo::GetFilterPos(const VFilterItem *item) const
{
    for (int i = 0; i < m_aCurrent.size(); ++i)
        if (m_aCurrent[i].item == item)
            return i;
    return -1;
}

int VFilterShownStateInfo::GetFilterPos(const QString &tooltipTitle) const
{
    for (int i = 0; i < m_aCurrent.size(); ++i)
        if (m_aCurrent[i].tooltipTitle == tooltipTitle)
            return i;
    return -1;
}

int VFilterShownStateInfo::ValidateLoadedOnDefault()
{
    if (m_aDefault.isEmpty())
        return 0;
    // The result follows the defaults in number and order: stored records without a default drop
    // out, and a default with no stored match keeps its own visibility. An id of 0 never matches
    // by id, so such records rely on MatchKey alone.
    QList<VFilterStatusInfo> result;
    result.reserve(m_aDefault.size());
    for (const VFilterStatusInfo &def : std::as_const(m_aDefault)) {
        const VFilterStatusInfo *stored = nullptr;
        for (const VFilterStatusInfo &cur : std::as_const(m_aCurrent)) {
            if ((def.id != 0 && cur.id == def.id) || cur.MatchKey() == def.MatchKey()) {
                stored = &cur;
                break;
            }
        }
        VFilterStatusInfo rec = def;
        // A filter the user cannot list must stay reachable: it comes out shown.
        if (stored)
            rec.visible = def.listed ? stored->visible : true;
        result.append(rec);
    }
    m_aCurrent = result;
    return 1;
}

int VFilterShownStateInfo::SaveFiltersVisibilityInfo(VArchive &ar) const
{
    if (ar.IsLoading())
        return 0;
    try {
        ar << qint32(101);
        // No record count is written; a 1 announces each record and the closing 0 ends the list.
        for (const VFilterStatusInfo &rec : m_aCurrent) {
            ar << qint32(1);
            ar << qint32(rec.id);
            ar.WriteString(rec.title);
            ar.WriteString(rec.tooltipTitle);
            ar << quint8(rec.listed ? 1 : 0);
            ar << quint8(rec.visible ? 1 : 0);
        }
        ar << qint32(0);
    } catch (const VException &) {
        return 0;
    }
    return 1;
}

int VFilterShownStateInfo::LoadFiltersVisibilityInfo(VArchive &ar)
{
    m_aCurrent.clear();
    if (!ar.IsLoading())
        return 0;
    try {
        const qint32 version = VFilterGet<qint32>(ar);
        if (version != 100 && version != 101)
            return 0;
        while (VFilterGet<qint32>(ar) != 0) {
            VFilterStatusInfo rec;
            rec.id = quint32(VFilterGet<qint32>(ar));
            rec.title = ar.ReadString();
            rec.tooltipTitle = version == 101 ? ar.ReadString() : rec.title;
            rec.listed = VFilterGet<quint8>(ar) != 0;
            rec.visible = VFilterGet<quint8>(ar) != 0;
            // Appended only once all its fields are read, so a stream that breaks off midway
            // leaves whole records only.
            m_aCurrent.append(rec);
        }
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
    return 1;
}
