/*
 * Feeds the filter tree from a VArchiviTable that OpenRecordset creates and CloseRecordset
 * destroys. The class owns the table through m_pTable and hands the base class the same pointer
 * with SetRecordset, so the two are set and cleared together. The image methods open the catalogue
 * through a guard, look the row up by id and turn its type into an index in m_images.
 */
#include "VArchiviTreeFilter.h"
#include "VArchiviImages.h"
#include "VArchiviTable.h"
#include "VException.h"

VArchiviTreeFilter::VArchiviTreeFilter()
{
    // The three images of its own bitmap, the images of the archive types
    // 0 to 16 at 3 to 19, the job rows at 20 and the job archive type at 21.
    VArchiviLoadImage(m_images, 8071, 3, 1);
    SetImageList(&m_images);
    SetEditText(true);
    SetRecordsetColumns(QString(), QStringLiteral("Name"), QString());
}

VArchiviTreeFilter::~VArchiviTreeFilter()
{
    CloseRecordset();
}

void VArchiviTreeFilter::SetFilterData(VFilterTreeData *data, VdbDatabase *database)
{
    VFilterDBTree::SetFilterData(data, database, 0);
}

int VArchiviTreeFilter::IsReadOnly()
{
    return 1;
}

int VArchiviTreeFilter::OpenRecordset()
{
    if (GetDatabase() && !GetRecordset()) {
        auto table = std::make_unique<VArchiviTable>(GetDatabase());
        try {
            table->Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
            // Ownership leaves the smart pointer only after Open succeeded, so a table whose Open
            // throws is still freed.
            m_pTable = table.release();
            SetRecordset(m_pTable);
        } catch (const VException &e) {
            e.ReportError();
        }
    }
    return GetRecordset() ? 1 : 0;
}

void VArchiviTreeFilter::CloseRecordset()
{
    if (!GetDatabase() || !m_pTable)
        return;
    if (m_pTable->IsOpen())
        m_pTable->Close();
    delete m_pTable;
    m_pTable = nullptr;
    // The base must not keep a pointer to the deleted table.
    SetRecordset(nullptr);
}

int VArchiviTreeFilter::GetImageCollapsed(qint32 id)
{
    VFilterDBTreeOpenRecordset guard(this);
    if (!guard.Open()) {
        CloseRecordset();
        return 0;
    }
    const VArchiviTable::Item_t *item = m_pTable ? m_pTable->Get(long(id)) : nullptr;
    if (!item)
        return 0;
    // Type 5 gives image 8; outside 0 to 16 only the job flag decides.
    if (item->m_nType >= 0 && item->m_nType <= 16)
        return int(item->m_nType) + 3;
    return item->IsLavoro() ? 20 : 21;
}

int VArchiviTreeFilter::GetImageExpanded(qint32 id)
{
    return GetImageCollapsed(id);
}

int VArchiviTreeFilter::GetImageLeaf(qint32 id)
{
    return GetImageCollapsed(id);
}
