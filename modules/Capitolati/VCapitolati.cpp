/*
 * Writes and reads the content of a specifications archive and holds the two tables of an open
 * one. Import picks the form by the version number at the head of the stream: one goes to
 * VModuleArchiveData, the other, which VCapitolatiExportArticoli writes, is read here. In that
 * short form a row names its parent by position in the stream, so parents have to come before
 * their children.
 */
#include "VCapitolati.h"
#include "VCapitolatiModel.h"
#include "VCapitolatiArticoliTable.h"
#include "VCapitolatiArticoliTipiTable.h"
#include "VModuleArchiveData.h"

#include "VArchive.h"
#include <QHash>
#include <QUuid>

VCapitolati::VCapitolati() = default;
VCapitolati::~VCapitolati() = default;

namespace {
constexpr qint32 kStreamVersion = 1;
}

int VCapitolatiExportArticoli(VdbDatabase *database, long id, VArchive &archive)
{
    VCapitolatiArticoliTable table(database);
    if (!table.Open(id))
        return 0;
    // Rows in table order, each with the index of its parent (-1 at the top).
    QHash<long, qint32> index;
    // Collected first, because the row count stands ahead of the rows in the stream.
    QList<VCapitolatiArticoliTable::Item_t *> rows;
    for (VdbBookmark bm = table.VdbRecordset::GetFirst(); !bm.IsNull(); bm = table.GetNextInOrder(bm))
        rows.append(table.Get(bm));
    archive << kStreamVersion << qint32(rows.size());
    for (VCapitolatiArticoliTable::Item_t *item : std::as_const(rows)) {
        // The size before the insert is the row's position: if ids 40 and 57 come first and 57
        // lies under 40, they get 0 and 1, and 57 is written with parent 0.
        index.insert(item->GetId(), qint32(index.size()));
        VCapitolatiArticoliTable::Item_t *parent = item->GetParent();
        table.MoveItem(item);
        archive << (parent ? index.value(parent->GetId(), -1) : qint32(-1)) << table.m_Codice.GetValue()
                << table.m_Titolo.GetValue() << table.m_CodiceStampa.GetValue();
    }
    return 1;
}

int VCapitolati::Export(VArchive &archive, VProgress *)
{
    return VModuleArchiveData::Export(*this, archive);
}

int VCapitolati::Import(VArchive &archive, VdbTableMaps *maps, VProgress *)
{
    qint32 version = 0;
    archive >> version;
    if (version == VModuleArchiveData::kVersion)
        return VModuleArchiveData::ImportBody(*this, archive, maps);
    // The models' short form: the articles alone.
    qint32 count = 0;
    archive >> count;
    if (version != kStreamVersion || count < 0)
        return 0;
    VCapitolatiArticoliTable table(GetDatabase());
    if (!table.Open(GetId()))
        return 0;
    QList<long> ids;
    for (qint32 i = 0; i < count; ++i) {
        qint32 parent = -1;
        QString codice, titolo, stampa;
        archive >> parent >> codice >> titolo >> stampa;
        // A parent is a row read before this one.
        if (parent >= i)
            return 0;
        // At this point ids holds i entries, so a parent below i is in range: row 3 may name 0 to
        // 2. A negative one puts the row at the top, under id 0.
        const long idParent = parent >= 0 ? ids.at(parent) : 0;
        table.AddNewLast(idParent);
        table.m_IdArchivio = GetId();
        table.m_IdParent = idParent;
        table.m_Codice = codice;
        table.m_Titolo = titolo;
        table.m_CodiceStampa = stampa;
        // The short form carries no internal code, so each row gets a new one.
        table.m_CodeInternal.SetNewValue();
        // The id under which later rows find this one as their parent.
        ids.append(table.Update());
    }
    return 1;
}

int VCapitolati::OnOpenArchive()
{
    auto table = std::make_unique<VCapitolatiArticoliTable>(GetDatabase());
    if (!table->Open(GetId()))
        return 0;
    auto tipi = std::make_unique<VCapitolatiArticoliTipiTable>(GetDatabase());
    tipi->Open(GetId());
    // The members change only after the articles have opened, so a return of 0 leaves them as they
    // were.
    m_articoli = std::move(table);
    m_tipi = std::move(tipi);
    return 1;
}

void VCapitolati::OnCloseArchive()
{
    m_tipi.reset();
    m_articoli.reset();
}
