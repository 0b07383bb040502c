/*
 * Binds the columns of the risk types table and finds a type by its code with a linear scan of the
 * loaded rows.
 */
#include "VSicurezzaRischiTipiTable.h"

VSicurezzaRischiTipiTable::VSicurezzaRischiTipiTable(VdbDatabase *database)
    : VdbListRecordset<VSicurezzaRischiTipiItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Nome, "Nome");
    AddColumn(m_Text, "Text");
    SetOpenTable(QStringLiteral("SicurezzaRischiTipi"));
}

long VSicurezzaRischiTipiTable::FindCodice(const QString &codice) const
{
    QVariant v;
    const int column = SetFieldBuffered(m_Codice);
    // A row whose value cannot be read is skipped; "ab" matches "AB", and the first match ends the
    // scan.
    for (auto *item = GetFirst(); item; item = item->GetNext())
        if (GetFieldBufferedValue(item->GetBookmark(), column, v) && v.toString().compare(codice, Qt::CaseInsensitive) == 0)
            return item->GetId();
    return 0;
}
