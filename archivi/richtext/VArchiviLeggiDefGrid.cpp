#include "VArchiviLeggiDefGrid.h"
#include "VArchiviLeggiDefTable.h"
#include "VArchiviTagSide_p.h"

#include "VArchiviResource.h"

#include "VArchive.h"
#include "VGridDataObject.h"
#include "VdbDatabase.h"
#include "VdbDatabaseReference.h"

namespace {
enum { dgTxtDaSost = 8046, dgTxtNote = 8047 };
} // namespace

VArchiviLeggiDefGrid::VArchiviLeggiDefGrid(const VArchiviTagSide_p &side)
{
    const VResourceLanguage &res = VArchiviResource();
    ColDbAdd(colDaSost, &m_daSost, res.LoadString(dgTxtDaSost), 150, VGridColumn::flagAutoSize);
    ColDbAdd(colNote, &m_note, res.LoadString(dgTxtNote), 80, VGridColumn::flagAutoSize);
    SetTreeColId(colDaSost);
    const bool laws = side.flagColumn != nullptr;
    SetClipboardName(laws ? QStringLiteral("VArchiviLeggiDefGrid") : QStringLiteral("VArchiviMarcatoriDefGrid"));
    SetLayoutName(laws ? QStringLiteral("ArchiviRiepilogoDefLeggi") : QStringLiteral("ArchiviRiepilogoDefMarcatori"));
}

VArchiviLeggiDefGrid::~VArchiviLeggiDefGrid()
{
    RecordUse(0);
}

void VArchiviLeggiDefGrid::Reload(VArchiviLeggiDefTable *table)
{
    TreeLoad(nullptr, 0);
    m_pTable = table && table->IsOpen() ? table : nullptr;
    if (!m_pTable)
        return;
    m_daSost.Bind(&m_pTable->m_DaSost);
    m_note.Bind(&m_pTable->m_Note);
    TreeLoad(m_pTable, attrEdit | attrRemove | attrAdd | attrMove);
}

int VArchiviLeggiDefGrid::RecordSave(int row, void *record)
{
    const int saved = VGridDbTreeBase::RecordSave(row, record);
    if (saved && m_pOwnerGrid)
        m_pOwnerGrid->Invalidate();
    return saved;
}

void VArchiviLeggiDefGrid::OnRowDataSaveBegin(VGridDataObject &data)
{
    VGridDbTreeBase::OnRowDataSaveBegin(data);
    m_drag.clear();
}

void VArchiviLeggiDefGrid::OnRowDataSave(int row, VGridDataObject &data)
{
    VGridDbTreeBase::OnRowDataSave(row, data);
    const VdbBookmark bm = RowGetBookmark(row);
    // One substitution is chosen at a time: the first row dragged.
    if (!m_drag.isEmpty() || bm.IsNull() || !m_pTable || !m_pTable->GetDatabase())
        return;
    VArchive ar(&m_drag, VArchive::store);
    ar << *m_pTable->GetDatabase() << qint32(0) << qint32(m_pTable->GetId(bm));
    ar.Flush();
}

void VArchiviLeggiDefGrid::OnRowDataSaveEnd(VGridDataObject &data)
{
    const QString mime = GetClipboardMime();
    if (!m_drag.isEmpty() && !mime.isEmpty() && data.IsRequested(mime))
        data.SetData(mime, m_drag);
    m_drag.clear();
    VGridDbTreeBase::OnRowDataSaveEnd(data);
}
