/*
 * Keeps the selection as a kind plus an index or a type key and resolves it against the element
 * list and the type map on each read, so both may change after the selection was made. Reads hand
 * out copies, and an edit takes effect when SetSelectedElemInfo stores it back. Requests to fill
 * or show filter panes are recorded and then passed on to the panes, if set; once panes are set,
 * they answer for the applied filters in place of the criteria kept here.
 */
#include "CAssignDataSiteMemory.h"
#include "CFilterPanes.h"

#include "VFilterItemData.h"

CAssignDataSiteMemory::CAssignDataSiteMemory(DatabaseOf databaseOf)
    : m_databaseOf(std::move(databaseOf))
{
}

CAssignDataSiteMemory::~CAssignDataSiteMemory() = default;

void CAssignDataSiteMemory::SelectElement(int index)
{
    m_kind = KindElemento;
    // The index is not checked here: one out of range reads later as nothing selected.
    m_index = index;
}

void CAssignDataSiteMemory::SelectTipo(const QString &typeKey)
{
    m_kind = KindTipo;
    m_typeKey = typeKey;
}

void CAssignDataSiteMemory::SelectGroup(int kind)
{
    m_kind = kind;
}

void CAssignDataSiteMemory::SelectNothing()
{
    m_kind = 0;
}

bool CAssignDataSiteMemory::GetSelectedElemInfo(CQrzElemInfo &record, int &kind) const
{
    if (m_kind == KindElemento) {
        if (m_index < 0 || m_index >= elementi.size())
            return false;
        record = elementi.at(m_index);
    } else if (m_kind == KindTipo) {
        // Checked first because value() would return a default record for a missing key, which
        // would pass for a real type.
        if (!tipi.contains(m_typeKey))
            return false;
        record = tipi.value(m_typeKey);
    } else if (m_kind < 1 || elementi.isEmpty()) {
        return false;
    } else {
        // A group stands for its first element.
        record = elementi.constFirst();
    }
    // Written on success only, so after a failure the caller still has its own value.
    kind = m_kind;
    return true;
}

void CAssignDataSiteMemory::SetSelectedElemInfo(const CQrzElemInfo &record)
{
    // A type is stored even when the map lacks its key, while an index must exist. With a group
    // selected nothing is stored, although reading gave a copy of the first element.
    if (m_kind == KindTipo && !m_typeKey.isEmpty())
        tipi.insert(m_typeKey, record);
    else if (m_kind == KindElemento && m_index >= 0 && m_index < elementi.size())
        elementi[m_index] = record;
}

bool CAssignDataSiteMemory::IsElemVisible(int index) const
{
    return !m_visible || m_visible(index);
}

void CAssignDataSiteMemory::ShowMarkupDetails(const QString &title, const QString &body)
{
    detailsTitle = title;
    detailsBodies = QStringList{body};
}

void CAssignDataSiteMemory::ShowMarkupDetails(const QString &title, const QStringList &bodies)
{
    detailsTitle = title;
    detailsBodies = bodies;
}

VdbDatabase *CAssignDataSiteMemory::GetBancaDatiDatabase(quint8 bancaDati)
{
    return m_databaseOf ? m_databaseOf(bancaDati) : nullptr;
}

void CAssignDataSiteMemory::SetFilter(int family, int item, VFilterItemData *criteria)
{
    if (criteria)
        m_filters.insert({family, item}, criteria);
    else
        m_filters.remove({family, item});
}

void CAssignDataSiteMemory::FillFilterView(int family)
{
    filterViewsFilled << family;
    if (m_pPanes)
        m_pPanes->FillFilterView(family);
}

void CAssignDataSiteMemory::ShowFilterView(int archiveType)
{
    filterViewShown = archiveType;
    if (m_pPanes)
        m_pPanes->ShowFilterView(archiveType);
}

void CAssignDataSiteMemory::ReleaseFilterView(int family)
{
    if (m_pPanes)
        m_pPanes->ReleaseFilterView(family);
}

const VFilterItemData *CAssignDataSiteMemory::GetAppliedFilter(int family, int item) const
{
    if (m_pPanes)
        return m_pPanes->GetAppliedFilter(family, item);
    // A pair never set yields null, so it reads the same as criteria that are not applied.
    VFilterItemData *criteria = m_filters.value({family, item});
    return criteria && criteria->IsApplied() ? criteria : nullptr;
}
