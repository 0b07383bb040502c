// The row stream of table export and import.
//
// Form (frozen: export files keep it), inside the caller's archive:
//   per row: int32 1, int32 the row's id (0 without id column), int32 the id
//            of its parent (0 at the top level), then a section (uint32 byte
//            count and the bytes) holding what the row writer wrote;
//   at the end: int32 0.
// The section lets a reader of an older version leave fields it does not know
// and keeps a reader that asks for more than its row holds inside the row.
#include "VdbRecordset.h"
#include "VdbColumn.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbRecordsetUpgrade.h"
#include "VdbRow_p.h"
#include "VdbTableMaps.h"
#include "VdbTransaction.h"

#include "VArchive.h"
#include "VProgress.h"

#include <QIODevice>
#include <QSet>

namespace {

// The user stopped an import: no message, the work is undone.
struct ImportStopped {};

long streamRowId(const QVariant &v)
{
    return v.isNull() ? 0 : long(v.toLongLong());
}

qint32 streamId(long id)
{
    if (id < INT32_MIN || id > INT32_MAX)
        VdbThrowException(QStringLiteral("Id fuori intervallo / Id out of range: %1").arg(id));
    return qint32(id);
}

[[noreturn]] void badStream(VArchiveException::Cause cause)
{
    throw VArchiveException(cause, QStringLiteral("Flusso di righe non valido / Invalid row stream"));
}

} // namespace

bool VdbRecordset::IsStreamColumn(int index) const
{
    return index != m_idIndex && index != m_parentIndex && index != m_archiveIndex && index != m_orderIndex;
}

void VdbRecordset::OnExport(VArchive &ar, void *)
{
    for (int i = 0; i < int(m_columns.size()); ++i)
        if (IsStreamColumn(i))
            ar << *m_columns[size_t(i)];
}

void VdbRecordset::OnImport(unsigned, VArchive &ar, VdbTableMaps *)
{
    for (int i = 0; i < int(m_columns.size()); ++i)
        if (IsStreamColumn(i))
            ar >> *m_columns[size_t(i)];
    Update();
}

QList<VdbRow *> VdbRecordset::ExportRows(long archiveId, int onlySelected) const
{
    const auto inArchive = [&](const VdbRow *r) {
        return archiveId == 0 || m_archiveIndex < 0 || streamRowId(r->values[m_archiveIndex]) == archiveId;
    };
    // A marked row takes its ancestors along, so that the tree can be rebuilt.
    QSet<const VdbRow *> chosen;
    if (onlySelected)
        for (VdbBookmark bm = GetFirst(); !bm.IsNull(); bm = GetNextInOrder(bm))
            if (bm.row()->selected && inArchive(bm.row()))
                for (const VdbRow *r = bm.row(); r && !chosen.contains(r); r = r->parent)
                    chosen.insert(r);
    QList<VdbRow *> rows;
    for (VdbBookmark bm = GetFirst(); !bm.IsNull(); bm = GetNextInOrder(bm))
        if (onlySelected ? chosen.contains(bm.row()) : inArchive(bm.row()))
            rows << bm.row();
    return rows;
}

int VdbRecordset::Export(VArchive &ar, long archiveId, VProgress *progress, void *context, int onlySelected)
{
    if (!m_bOpen)
        return 0;
    VdbRow *const saved = m_pCurrent;
    int result = 0;
    try {
        if (!ar.IsStoring())
            badStream(VArchiveException::BadUse);
        const QList<VdbRow *> rows = ExportRows(archiveId, onlySelected);
        if (progress) {
            progress->SetRange(0, rows.size());
            progress->SetPos(0);
        }
        // Long binary values are read only when the row writer asks for them.
        VdbNoLoadColumn lazy(*this);
        bool stopped = false;
        for (VdbRow *r : rows) {
            MoveBookmark(VdbBookmark(r));
            ar << qint32(1) << streamId(m_idIndex >= 0 ? r->id : 0) << streamId(r->parent ? r->parent->id : 0);
            ar.BeginSession();
            OnExport(ar, context);
            ar.EndSession();
            if (progress && !progress->StepIt()) {
                stopped = true;
                break;
            }
        }
        if (!stopped) {
            ar << qint32(0);
            result = 1;
        }
    } catch (const VException &e) {
        e.ReportError();
    }
    if (saved && m_tree.Contains(saved->id))
        MoveBookmark(VdbBookmark(saved));
    return result;
}

int VdbRecordset::Import(unsigned version, VArchive &ar, VdbTableMaps *maps, VProgress *progress, long archiveId, long parentId,
                         VdbRecordsetUpgrade *upgrade, int search)
{
    if (!m_bOpen)
        return 0;
    // What the maps held for this table, to put back when the import fails.
    VdbTableMaps::Map before;
    const bool hadMap = maps && maps->GetMap(m_table);
    if (hadMap)
        before = *maps->GetMap(m_table);
    const auto undo = [&] {
        if (hadMap)
            *maps->GetMap(m_table) = before;
        else if (maps)
            maps->RemoveMap(m_table);
        // The transaction is rolled back: bring the rows in memory back in line.
        try {
            ResyncAll();
        } catch (const VException &) {
            Close();
        }
    };
    try {
        ImportRows(version, ar, maps, progress, archiveId, parentId, upgrade, search);
        return 1;
    } catch (const ImportStopped &) {
        undo();
    } catch (const VException &e) {
        undo();
        e.ReportError();
    } catch (...) {
        undo();
        throw;
    }
    return 0;
}

void VdbRecordset::ImportRows(unsigned version, VArchive &ar, VdbTableMaps *maps, VProgress *progress, long archiveId, long parentId,
                              VdbRecordsetUpgrade *upgrade, int search)
{
    if (!ar.IsLoading())
        badStream(VArchiveException::BadUse);
    if (m_table.isEmpty() || !m_openSql.isEmpty() || m_idIndex < 0)
        VdbThrowException(QStringLiteral("Il recordset non è modificabile / The recordset cannot be changed"));
    if (m_parentIndex < 0)
        parentId = 0;
    if (parentId && !m_tree.Contains(parentId))
        VdbThrowException(QStringLiteral("Riga %1 non trovata / Row %1 not found").arg(parentId));

    const qint64 start = ar.Position();
    if (progress) {
        const QIODevice *device = ar.GetFile();
        progress->SetRange(0, device && !device->isSequential() ? device->size() - device->pos() : 0);
        progress->SetPos(0);
    }
    if (upgrade)
        upgrade->BeginImport(this);

    VdbTransaction trans(m_pDatabase);
    QHash<long, long> newIds; // stream id -> id here
    for (;;) {
        qint32 marker;
        ar >> marker;
        if (marker == 0)
            break;
        if (marker != 1)
            badStream(VArchiveException::BadFormat);
        qint32 oldId, oldParent;
        ar >> oldId >> oldParent;
        const long parent = m_parentIndex >= 0 && oldParent != 0 ? newIds.value(oldParent, parentId) : parentId;
        const auto addNew = [&] {
            AddNewLast(parent);
            if (archiveId && m_archiveIndex >= 0)
                m_columns[size_t(m_archiveIndex)]->SetVariant(qlonglong(archiveId));
        };

        ar.ReadSession();
        QString code;
        if (upgrade) {
            upgrade->Load(version, ar, maps);
            VdbBookmark found;
            if (search) {
                code = upgrade->GetCode(parent != 0);
                found = upgrade->ImportSearch(code);
            }
            if (found) {
                MoveBookmark(found);
                Edit();
            } else {
                addNew();
            }
            upgrade->Save(version, ar, maps);
        } else {
            addNew();
            OnImport(version, ar, maps);
        }
        ar.EndSession();

        if (IsEditing()) {
            CancelUpdate(); // the reader left the row out
        } else if (m_pCurrent) {
            const long id = m_pCurrent->id;
            if (oldId != 0) {
                newIds.insert(oldId, id);
                if (maps)
                    maps->Set(m_table, oldId, id);
            }
            if (upgrade)
                upgrade->RowSaved(VdbBookmark(m_pCurrent), code);
        }
        if (progress) {
            progress->SetPos(ar.Position() - start);
            if (progress->CheckCancel())
                throw ImportStopped();
        }
    }
    trans.CommitTrans();
}
