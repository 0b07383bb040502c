#include "VElencoPrezziTable.h"

#include <vdb/VdbRecordsetForEach.h>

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
    m_byArticolo.reserve(GetCount());
    const int articolo = SetFieldBuffered(m_IdArticolo);
    VdbRecordsetForEach it(*this);
    while (it.next()) {
        QVariant v;
        if (GetFieldBufferedValue(it.bookmark, articolo, v))
            m_byArticolo.insert(long(v.toLongLong()), it.id);
    }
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
