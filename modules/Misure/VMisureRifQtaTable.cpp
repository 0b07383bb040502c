/*
 * Maps the model references of quantity rows to table MisureRifQta and opens them with a filter
 * built from the ids that are not 0.
 */
#include "VMisureRifQtaTable.h"

VMisureRifQtaTable::VMisureRifQtaTable(VdbDatabase *database)
    : VdbListRecordset<VMisureRifQtaItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumn(m_IdMisura, "IdMisura");
    AddColumn(m_IdQuantita, "IdQuantita");
    AddColumn(m_Riferimento, "Riferimento");
    SetOpenTable(QStringLiteral("MisureRifQta"));
}

int VMisureRifQtaTable::Open(long idArchivio, long idMisura, long idQuantita)
{
    if (IsOpen())
        Close();
    SetArchiveDefault(idArchivio);
    // Clears the conditions of an earlier Open, which would otherwise narrow this one too. For
    // example, Open(7, 3, 0) then filters on IdMisura only.
    SetOpenFilter(QString());
    if (idMisura)
        AddOpenFilter(QStringLiteral("[IdMisura]=?"), {qlonglong(idMisura)});
    if (idQuantita)
        AddOpenFilter(QStringLiteral("[IdQuantita]=?"), {qlonglong(idQuantita)});
    VdbRecordset::Open();
    return 1;
}
