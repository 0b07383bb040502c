/*
 * Reads the element types of an archive and answers look-ups by name from a cache instead of the
 * rows. Opening the table fills that cache, including the recoding rules unpacked from each row's
 * byte stream. Writing rules changes the current row's column and leaves the cache as it was.
 */
#include "VCapitolatiArticoliTipiTable.h"

#include "VArchive.h"
#include "VException.h"

VCapitolatiArticoliTipiTable::VCapitolatiArticoliTipiTable(VdbDatabase *database)
    : VdbListRecordset<VCapitolatiArticoliTipiItem>(database)
{
    AddColumnId(m_IdTipoElem, "IdTipoElem");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Nome, "Nome");
    AddColumn(m_Colore, "Colore");
    AddColumn(m_InfoRicodifica, "InfoRicodifica");
    SetOpenTable(QStringLiteral("CapitolatiTipiElem"));
}

int VCapitolatiArticoliTipiTable::Open(long idArchivio, int)
{
    // Emptied first because AddCachedItem keeps an entry already there: a type of the archive
    // opened before would hide one of the same name.
    m_cache.clear();
    VdbListRecordset<VCapitolatiArticoliTipiItem>::Open(idArchivio);
    for (auto *item = GetFirst(); item; item = item->GetNext()) {
        // The column members give the values of the current row, so the table moves to the item
        // before they are read.
        MoveItem(item);
        VCapitolatiArticoliTipiInfo info(idArchivio, item->GetId(), m_Nome.GetValue(), m_Colore.GetValue());
        LoadRicodificaInfos(info.m_ricodifica);
        AddCachedItem(info);
    }
    return 1;
}

int VCapitolatiArticoliTipiTable::GetCachedItem(const QString &nome, VCapitolatiArticoliTipiInfo &info) const
{
    // The key is folded just as on insertion, so "Muro" and "MURO" meet; on a miss info is left
    // untouched.
    const auto it = m_cache.constFind(nome.toCaseFolded());
    if (it == m_cache.cend())
        return 0;
    info = *it;
    return 1;
}

void VCapitolatiArticoliTipiTable::AddCachedItem(const VCapitolatiArticoliTipiInfo &info)
{
    // The first type of a name wins, as a search in table order would find it.
    const QString key = info.m_nome.toCaseFolded();
    if (!m_cache.contains(key))
        m_cache.insert(key, info);
}

void VCapitolatiArticoliTipiTable::LoadRicodificaInfos(CapitolatiArtTipoCodInfoArray &infos) const
{
    infos = LoadRicodifica(m_InfoRicodifica.GetValue());
}

void VCapitolatiArticoliTipiTable::SetRicodificaInfos(const CapitolatiArtTipoCodInfoArray &infos)
{
    // An empty list is stored as null, not as a stream with count 0.
    if (infos.isEmpty())
        m_InfoRicodifica.SetNull();
    else
        m_InfoRicodifica.SetValue(SaveRicodifica(infos));
}

void VCapitolatiArticoliTipiTable::SetRicodificaInfos()
{
    // When no rule can be read, the list stays empty and the column becomes null.
    CapitolatiArtTipoCodInfoArray infos;
    LoadRicodificaInfos(infos);
    SetRicodificaInfos(infos);
}

QByteArray VCapitolatiArticoliTipiTable::SaveRicodifica(const CapitolatiArtTipoCodInfoArray &infos)
{
    QByteArray bytes;
    VArchive ar(&bytes, VArchive::store);
    // Two rules are written as 1, 2, da, a, da, a; LoadRicodifica must read in this same order.
    ar << qint32(1) << qint32(infos.size());
    for (const CapitolatiArtTipoCodInfo &r : infos)
        ar << r.da << r.a;
    ar.Flush();
    return bytes;
}

CapitolatiArtTipoCodInfoArray VCapitolatiArticoliTipiTable::LoadRicodifica(const QByteArray &bytes)
{
    CapitolatiArtTipoCodInfoArray infos;
    if (bytes.isEmpty())
        return infos;
    try {
        QByteArray copy = bytes;
        VArchive ar(&copy, VArchive::load);
        qint32 version = 0;
        qint32 count = 0;
        ar >> version >> count;
        // Another version may have a different layout, so nothing after the header is read.
        if (version != 1 || count < 0)
            return infos;
        for (qint32 i = 0; i < count; ++i) {
            CapitolatiArtTipoCodInfo r;
            ar >> r.da >> r.a;
            // Appended once both strings are read: if the second of three rules throws, the first
            // is still returned.
            infos.append(r);
        }
    } catch (const VException &) {
        // what could be read stays
    }
    return infos;
}
