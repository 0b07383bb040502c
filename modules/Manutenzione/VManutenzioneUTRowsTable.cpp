/*
 * Loads the rows of one archive and finds them by tree node. OnNodeGetData fills m_byTree while
 * the rows load, and MoveIdUTTree reads it, so nothing is found before Open.
 */
#include "VManutenzioneUTRowsTable.h"


VManutenzioneUTRowsTable::VManutenzioneUTRowsTable(VdbDatabase *database, const char *table)
    : VdbRecordset(database)
{
    AddColumn(m_Id, "Id");
    AddColumn(m_IdArchivio, "IdArchivio");
    AddColumn(m_IdUTTree, "IdUTTree");
    AddColumn(m_Descrizione, "Descrizione");
    SetIdName(QStringLiteral("Id"));
    SetArchiveName(QStringLiteral("IdArchivio"));
    SetOpenTable(QString::fromUtf8(table));
}

void VManutenzioneUTRowsTable::Open(long idArchivio, VProgress *)
{
    // Close empties the index, so a second Open leaves no ids of the earlier archive behind.
    Close();
    SetArchiveDefault(idArchivio);
    VdbRecordset::Open();
}

void VManutenzioneUTRowsTable::OnNodeGetData(VdbBookmark bm)
{
    // A second row for the same node would replace the first in the index.
    m_byTree.insert(m_IdUTTree.GetValue(), GetId(bm));
}

void VManutenzioneUTRowsTable::Close()
{
    m_byTree.clear();
    VdbRecordset::Close();
}

int VManutenzioneUTRowsTable::MoveIdUTTree(long idUTTree)
{
    const auto it = m_byTree.constFind(idUTTree);
    return it != m_byTree.cend() && Move(*it) ? 1 : 0;
}
