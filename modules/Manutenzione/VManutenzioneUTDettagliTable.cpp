/*
 * Maps the rows of one detail node to columns; the subclass supplies the table name and the two
 * text column names, so the same code serves three tables.
 */
#include "VManutenzioneUTDettagliTable.h"

VManutenzioneUTDettagliTable::VManutenzioneUTDettagliTable(VdbDatabase *database, const char *table, const char *text1,
                                                           const char *text2)
    : VdbTreeRecordset<VManutenzioneUTDettagliItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumn(m_IdUTTree, "IdUTTree");
    AddColumnIdParent(m_IdParent, "IdParent");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Testo1, text1);
    AddColumn(m_Testo2, text2);
    AddColumn(m_Descrizione, "Descrizione");
    SetOpenTable(QString::fromUtf8(table));
}

int VManutenzioneUTDettagliTable::Open(long idUTTree, long idArchivio, VProgress *progress)
{
    // The filter has to be in place before the base class opens the table.
    SetOpenFilter(QStringLiteral("[IdUTTree]=?"), {idUTTree});
    return VdbTreeRecordset<VManutenzioneUTDettagliItem>::Open(idArchivio, progress);
}
