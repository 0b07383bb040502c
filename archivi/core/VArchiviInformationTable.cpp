/*
 * Keeps typed data blocks of archives in the table ArchiviInformation and moves them between
 * tables and streams. Open narrows the recordset to one archive and type and records both as
 * column defaults; Copy and Import take the keys of new rows from these defaults, so Open has to
 * come first. Export and Import share one stream layout and must be changed together.
 */
#include "VArchiviInformationTable.h"

#include "VdbDatabase.h"
#include "VArchive.h"
#include "VArchiveException.h"
#include "VException.h"
#include "VProgress.h"

VArchiviInformationTable::VArchiviInformationTable(VdbDatabase *database)
    : VdbRecordset(database)
{
    AddColumn(m_IdArchivio, "IdArchivio");
    AddColumn(m_TypeArchivio, "TypeArchivio");
    AddColumn(m_DatiArchivio, "DatiArchivio");
    // One block per archive and type: the pair is the row's key.
    SetIdName(QStringLiteral("IdArchivio"));
    SetOpenTable(QStringLiteral("ArchiviInformation"), 1);
}

void VArchiviInformationTable::Open(long idArchivio, unsigned char type)
{
    // An open recordset is closed first, so the same object can be moved on to another archive or
    // type.
    if (IsOpen())
        Close();
    m_IdArchivio.SetDefaultValue(qlonglong(idArchivio));
    m_TypeArchivio.SetDefaultValue(int(type));
    SetOpenFilter(QStringLiteral("[IdArchivio]=? AND [TypeArchivio]=?"), {qlonglong(idArchivio), int(type)});
    VdbRecordset::Open();
}

namespace {

// Makes the first row current for editing, or adds one with the keys.
void editOrAdd(VArchiviInformationTable &table)
{
    // AddNew is followed by setting the keys explicitly from the defaults that Open recorded.
    if (table.GetCount() == 0) {
        table.AddNew();
        table.m_IdArchivio.SetVariant(table.m_IdArchivio.GetDefaultValue());
        table.m_TypeArchivio.SetVariant(table.m_TypeArchivio.GetDefaultValue());
    } else {
        table.MoveBookmark(table.GetFirst());
        table.Edit();
    }
}

} // namespace

int VArchiviInformationTable::Copy(VArchiviInformationTable *source, long, VProgress *progress)
{
    const qint64 base = progress ? progress->GetPos() : 0;
    const int count = source->GetCount();
    int done = 0;
    for (VdbBookmark bm = source->GetFirst(); !bm.IsNull(); bm = source->GetNext(bm)) {
        source->MoveBookmark(bm);
        source->m_DatiArchivio.Load(1);
        editOrAdd(*this);
        // Only the type and the block come from the source; the archive id stays that of this
        // table, which is what lets a block pass to another archive.
        m_TypeArchivio = source->m_TypeArchivio.GetValue();
        m_DatiArchivio.SetValue(source->m_DatiArchivio.GetValue());
        VdbRecordset::Update();
        ++done;
        if (progress) {
            // Each copy takes 100 steps from the position found at the start: with 4 rows, the
            // first one done gives base + 25.
            progress->SetPos(base + (count ? 100 * done / count : 100));
            // Cancelling stops after a finished row; the rows updated so far are not taken back
            // here.
            if (progress->CheckCancel())
                return 0;
        }
    }
    if (progress)
        progress->SetPos(base + 100);
    return 1;
}

int VArchiviInformationTable::Export(VArchive &archive, long, VProgress *)
{
    if (!IsOpen())
        return 0;
    try {
        for (VdbBookmark bm = GetFirst(); !bm.IsNull(); bm = GetNext(bm)) {
            MoveBookmark(bm);
            // Every block is preceded by a 1 and the list ends with a 0, so the reader needs no
            // count in advance.
            archive << qint32(1) << m_TypeArchivio << m_DatiArchivio;
        }
        archive << qint32(0);
    } catch (const VException &e) {
        // A list that ends early would read back as complete: report it.
        e.ReportError();
        return 0;
    }
    return 1;
}

int VArchiviInformationTable::Import(VArchive &archive, long, VProgress *)
{
    if (!IsOpen())
        return 0;
    if (!archive.IsLoading())
        V_THROW(VArchiveException, VArchiveException::BadUse, QStringLiteral("blocks read from a storing stream"));
    qint32 more = 0;
    // Any marker other than 0 announces another block. Unlike Export, this method catches nothing,
    // so a read error passes to the caller and the rows already updated stay.
    for (archive >> more; more != 0; archive >> more) {
        VdbByteColumn type;
        archive >> type;
        VdbBookmark found;
        // The type precedes the block in the stream so that its row can be found first: an
        // existing row of that type is overwritten, otherwise one is added.
        for (VdbBookmark bm = GetFirst(); !bm.IsNull() && found.IsNull(); bm = GetNext(bm)) {
            MoveBookmark(bm);
            if (m_TypeArchivio.GetValue() == type.GetValue())
                found = bm;
        }
        if (!found.IsNull()) {
            MoveBookmark(found);
            Edit();
        } else {
            AddNew();
            m_IdArchivio.SetVariant(m_IdArchivio.GetDefaultValue());
            m_TypeArchivio = type.GetValue();
        }
        // The block is read straight into the column of the current row, so this must come after
        // Edit or AddNew and before Update.
        archive >> m_DatiArchivio;
        VdbRecordset::Update();
    }
    return 1;
}
