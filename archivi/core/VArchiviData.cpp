/*
 * Moves an archive's small data between memory and its catalogue row, with LoadData and SaveData
 * both passing a byte buffer through SerializeData.
 */
#include "VArchiviData.h"
#include "VArchiviTable.h"

#include "VdbDatabase.h"
#include "VArchive.h"
#include "VException.h"

VArchiviData::~VArchiviData() = default;

void VArchiviData::SerializeData(VArchive &)
{
    m_bModified = 0;
}

void VArchiviData::LoadData(VdbDatabase *database, long idArchivio)
{
    // An empty blob skips reading and leaves these defaults.
    InitData();
    try {
        QByteArray bytes;
        VArchiviTable::GetFieldInformation(database, idArchivio, bytes);
        if (!bytes.isEmpty()) {
            VArchive archive(&bytes, VArchive::load);
            SerializeData(archive);
        }
    } catch (const VException &e) {
        e.ReportError();
        // Reading may have stopped halfway, so partial values are reset; the flag follows because
        // InitData clears it.
        InitData();
        m_bModified = 1;
    }
}

void VArchiviData::SaveData(VdbDatabase *database, long idArchivio)
{
    if (!database || database->IsReadOnly())
        return;
    try {
        QByteArray bytes;
        {
            // The scope ends the archive before its buffer is stored.
            VArchive archive(&bytes, VArchive::store);
            SerializeData(archive);
            archive.Flush();
        }
        VArchiviTable::SetFieldInformation(database, idArchivio, bytes);
    } catch (const VException &e) {
        e.ReportError();
    }
}
