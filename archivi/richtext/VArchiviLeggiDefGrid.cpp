/*
 * Shows one side's substitution texts as an editable tree and moves them between grids through the
 * clipboard or by dragging. Reload ties the two columns to a table and loads the rows. A copy runs
 * through begin, one call per row and end, collecting references in m_drag rather than texts. A
 * paste resolves these references, in this or another database, into a list of texts, adds them as
 * new rows, then reloads the tree and redraws the owner grid.
 */
#include "VArchiviLeggiDefGrid.h"
#include "VArchiviLeggiDefTable.h"
#include "VArchiviMarcatoriDefTable.h"
#include "VArchiviTagSide_p.h"

#include "VArchiviResource.h"

#include "VArchive.h"
#include "VGridDataObject.h"
#include "VdbDatabase.h"
#include "VdbDatabaseReference.h"
#include "VException.h"

#include <memory>

namespace {
enum { dgTxtDaSost = 8046, dgTxtNote = 8047 };
} // namespace

// A side with a flag column counts as the laws, one without as the markers. The answer is kept in
// m_laws because a paste must later open the matching table class. The clipboard names differ, so
// rows of one side are not offered to the other under the same format.
VArchiviLeggiDefGrid::VArchiviLeggiDefGrid(const VArchiviTagSide_p &side) : m_laws(side.flagColumn != nullptr)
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
    // The old rows are dropped before the columns are bound to another table's fields. With a null
    // or closed table the grid simply stays empty.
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
    // Starts each copy from nothing, so no references from an earlier one that did not reach its
    // end are carried along.
    m_drag.clear();
}

void VArchiviLeggiDefGrid::OnRowDataSave(int row, VGridDataObject &data)
{
    VGridDbTreeBase::OnRowDataSave(row, data);
    const VdbBookmark bm = RowGetBookmark(row);
    // Every row as database, 0 and key: the TAG grid takes the first, a
    // definitions grid copies them all.
    if (bm.IsNull() || !m_pTable || !m_pTable->GetDatabase())
        return;
    // Each row is written through an archive of its own, then appended, so m_drag becomes a plain
    // run of records that a reader takes one after another. The archive is flushed before its
    // bytes are used.
    QByteArray one;
    VArchive ar(&one, VArchive::store);
    ar << *m_pTable->GetDatabase() << qint32(0) << qint32(m_pTable->GetId(bm));
    ar.Flush();
    m_drag += one;
}

void VArchiviLeggiDefGrid::OnRowDataSaveEnd(VGridDataObject &data)
{
    const QString mime = GetClipboardMime();
    // Handed over only if the receiver asked for this format and at least one row yielded a
    // reference.
    if (!m_drag.isEmpty() && !mime.isEmpty() && data.IsRequested(mime))
        data.SetData(mime, m_drag);
    m_drag.clear();
    VGridDbTreeBase::OnRowDataSaveEnd(data);
}

int VArchiviLeggiDefGrid::RowHasData(VGridDataObject &data)
{
    return m_pTable ? VGridDbTreeBase::RowHasData(data) : VGridCore::RowHasData(data);
}

int VArchiviLeggiDefGrid::RowDataLoad(VGridDataObject &data)
{
    const QString mime = GetClipboardMime();
    if (mime.isEmpty() || !data.HasFormat(mime))
        return VGridDbTreeBase::RowDataLoad(data);
    VdbDatabase *own = m_pTable ? m_pTable->GetDatabase() : nullptr;
    if (!own || !data.AskDropEffect())
        return 0;
    // The texts first, then the new rows: a copy out of this very table
    // does not read rows it is adding.
    struct Text {
        QString daSost, note;
    };
    QList<Text> texts;
    try {
        QByteArray bytes = data.GetData(mime);
        VArchive ar(&bytes, VArchive::load);
        // Records have no count in front, so reading goes on until the bytes are used up. A key of
        // 0 names no row and is passed over, as is a key whose row no longer exists.
        while (ar.Position() < bytes.size()) {
            VdbDatabase source;
            qint32 unused = 0, id = 0;
            ar >> source >> unused >> id;
            if (id == 0)
                continue;
            // Rows of the grid's own database are read through the table already open here, with
            // no second connection.
            if (source.IsSame(*own)) {
                const VdbBookmark bm = m_pTable->GetBookmark(id);
                if (!bm.IsNull())
                    texts.append({m_pTable->GetBufferedDaSost(bm), m_pTable->GetBufferedNote(bm)});
                continue;
            }
            // Another database's texts are read, never changed.
            VdbDatabaseReference::OpenForReading(source);
            // The source table must be of the same side as this grid, as the two sides differ in
            // table and key names. It is opened buffered because the texts are then read by
            // bookmark.
            std::unique_ptr<VArchiviLeggiDefTable> table(m_laws ? new VArchiviLeggiDefTable(&source)
                                                                : new VArchiviMarcatoriDefTable(&source));
            table->Open(1);
            const VdbBookmark bm = table->GetBookmark(id);
            if (!bm.IsNull())
                texts.append({table->GetBufferedDaSost(bm), table->GetBufferedNote(bm)});
        }
    } catch (const VException &e) {
        // Reading failed before any row was added, so the whole paste is given up with the table
        // unchanged.
        e.ReportError();
        return 0;
    }
    if (texts.isEmpty())
        return 0;
    const int target = data.GetTargetRow() > 0 ? data.GetTargetRow() : GetFocusRow();
    long after = 0, parent = 0;
    GetInsertPosition(target, after, parent);
    try {
        // The key of each stored row becomes the place for the next, which keeps the copied order:
        // A, B and C pasted after row 7 end up as 7, A, B, C. If there is no row to follow, the
        // first text goes last under the parent and the others follow it.
        for (const Text &text : texts) {
            if (after)
                m_pTable->AddNewAfter(after);
            else
                m_pTable->AddNewLast(parent);
            m_pTable->m_DaSost.SetValue(text.daSost);
            m_pTable->m_Note.SetValue(text.note);
            after = m_pTable->Update();
        }
    } catch (const VException &e) {
        // Only the record being edited is cancelled. Rows stored before the failure are not undone
        // here, and the reload below shows them.
        if (m_pTable->IsEditing())
            m_pTable->CancelUpdate();
        e.ReportError();
    }
    Reload(m_pTable);
    if (m_pOwnerGrid)
        m_pOwnerGrid->Invalidate();
    return VGridDataObject::effectCopy;
}
