/*
 * Opening loads one price table's rows and indexes them by article on the way, so that
 * MoveArticolo reaches a row without a query.
 */
#include "VElencoPrezziTable.h"

VElencoPrezziTable::VElencoPrezziTable(VdbDatabase *database)
    : VElencoPrezziBase(database)
{
}

void VElencoPrezziTable::Open(long idArchivio, long idTipologia, VProgress *)
{
    Close();
    m_idTipologia = idTipologia;
    SetArchiveDefault(idArchivio);
    SetOpenFilter(QStringLiteral("[IdTipologia]=?"), {idTipologia});
    VdbRecordset::Open();
}

void VElencoPrezziTable::OnNodeGetData(VdbBookmark bm)
{
    // If an article has several rows, the one loaded last wins.
    m_byArticolo.insert(m_IdArticolo.GetValue(), GetId(bm));
}

void VElencoPrezziTable::Close()
{
    m_byArticolo.clear();
    VElencoPrezziBase::Close();
}

int VElencoPrezziTable::MoveArticolo(long idArticolo)
{
    const auto it = m_byArticolo.constFind(idArticolo);
    return it != m_byArticolo.cend() && Move(*it) ? 1 : 0;
}
