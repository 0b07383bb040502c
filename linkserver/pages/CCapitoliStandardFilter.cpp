/*
 * Lets the standard chapters act as a tree filter by opening their table on the item's database
 * when asked and deleting it again on close. The table exists only between OpenRecordset and
 * CloseRecordset, and the base is told of both changes.
 */
#include "CCapitoliStandardFilter.h"

#include "VCapitoliStandardTable.h"
#include "VException.h"
#include "VFilterTreeData.h"

#include <memory>

CCapitoliStandardFilter::CCapitoliStandardFilter()
{
    SetRecordsetColumns(QStringLiteral("Codice"), QStringLiteral("ViewText"), QStringLiteral("Text"));
    SetDefaultNullItem();
}

CCapitoliStandardFilter::~CCapitoliStandardFilter()
{
    CloseRecordset();
}

int CCapitoliStandardFilter::OpenRecordset()
{
    if (GetDatabase() && !m_pTable) {
        auto table = std::make_unique<VCapitoliStandardTable>(GetDatabase());
        try {
            table->Open(m_bFirstOpen);
            // Cleared only once Open has returned, so a first open that throws passes the flag
            // again next time.
            m_bFirstOpen = 0;
            // Ownership passes to the member after a successful open; on an exception the local
            // pointer deletes the table and the result is 0.
            m_pTable = table.release();
            SetRecordset(m_pTable);
        } catch (const VException &e) {
            e.ReportError();
        }
    }
    return m_pTable ? 1 : 0;
}

void CCapitoliStandardFilter::CloseRecordset()
{
    if (!m_pTable || !GetDatabase())
        return;
    if (m_pTable->IsOpen())
        m_pTable->Close();
    delete m_pTable;
    m_pTable = nullptr;
    // The base would otherwise keep pointing at the deleted table.
    SetRecordset(nullptr);
}

int CCapitoliStandardFilter::IsApplied()
{
    // An item without a view counts as not applied, whatever its criteria hold.
    return GetView() && GetFilterData()->IsApplied() ? 1 : 0;
}

QString CCapitoliStandardFilter::ItemExtraText(VFilterNode)
{
    return {};
}

VFilterItemData *CCapitoliStandardFilter::NewFilterData()
{
    return new VFilterTreeData;
}
