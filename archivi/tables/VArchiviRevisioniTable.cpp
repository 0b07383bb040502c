#include "VArchiviRevisioniTable.h"

#include "VdbDatabase.h"

VArchiviRevisioniTable::VArchiviRevisioniTable(VdbDatabase *database)
    : m_pDatabase(database), m_rs(database)
{
}

VArchiviRevisioniTable::~VArchiviRevisioniTable() = default;

void VArchiviRevisioniTable::Open(long idArchivio)
{
    m_rs.Open(m_pDatabase,
              QStringLiteral("SELECT [Id],[Numero],[BackupFileName] FROM [ArchiviRevisione] WHERE [IdArchivio]=? ORDER BY [Numero]"),
              VdbRecordsetBase::openReadOnly, {idArchivio});
}

long VArchiviRevisioniTable::GetId() const
{
    long v = 0;
    m_rs.GetFieldValue(0, v);
    return v;
}

long VArchiviRevisioniTable::GetNumero() const
{
    long v = 0;
    m_rs.GetFieldValue(1, v);
    return v;
}

QString VArchiviRevisioniTable::GetBackupFileName() const
{
    QString v;
    m_rs.GetFieldValue(2, v);
    return v;
}
