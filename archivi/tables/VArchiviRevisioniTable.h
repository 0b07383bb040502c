#pragma once
#include "dedezov_export.h"
#include <QString>
#include "VdbRecordsetBase.h"

class VdbDatabase;

// The revisions of one archive (table ArchiviRevisione), by number.
class DEDEZOV_EXPORT VArchiviRevisioniTable {
public:
    explicit VArchiviRevisioniTable(VdbDatabase *database);
    ~VArchiviRevisioniTable();

    // Opens the revisions of the archive, ordered by Numero.
    void Open(long idArchivio);
    void Close() { m_rs.Close(); }
    bool IsEOF() const { return m_rs.IsEOF(); }
    void MoveNext() { m_rs.MoveNext(); }

    long GetId() const;
    long GetNumero() const;
    // A file name in the database's backup folder; empty without a backup.
    QString GetBackupFileName() const;

private:
    VdbDatabase *m_pDatabase;
    VdbRecordsetBase m_rs;
};
