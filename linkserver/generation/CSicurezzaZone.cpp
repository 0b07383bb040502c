/*
 * Keeps the zones of a safety archive and their links to phases in step with the model's levels.
 * CreaZoneDaLivelli finds or adds a zone for each level, CaricaAssegnazioni mirrors the stored
 * links in m_info, and AggiornaFase then changes table and mirror together, one phase at a time.
 * Each link's state steers the rest: 1 is loaded, 2 added, 3 confirmed, and PropagaZone hands only
 * 2 and 3 down to generated phases. Loading therefore comes before the updates, and the updates
 * before the propagation.
 */
#include "CSicurezzaZone.h"
#include "Genera_p.h"
#include "SicurezzaTree.h"

#include "CQrzDocLivInfos.h"
#include "VSicurezza.h"
#include "VSicurezzaFasiTable.h"
#include "VSicurezzaFasiZoneTable.h"
#include "VSicurezzaZoneTable.h"

#include "VdbDatabase.h"
#include "VdbRecordsetForEach.h"
#include "VEditorRtfToText.h"
#include "VException.h"

CSicurezzaZone::CSicurezzaZone(VSicurezza *archive)
    : m_pArchivio(archive)
{
}

CSicurezzaZone::~CSicurezzaZone() = default;

// Fills livelli with the zone id for each level id. Names are compared without regard to case, so
// levels "Piano 1" and "PIANO 1" share an existing zone of either spelling. Without a zone table
// the map stays empty.
void CSicurezzaZone::CreaZoneDaLivelli(const CQrzDocLivInfos &levels, QHash<QString, long> &livelli)
{
    livelli.clear();
    VSicurezzaZoneTable *zone = m_pArchivio->GetZoneTable();
    if (!zone)
        return;
    for (const auto &level : levels.infos) {
        long id = 0;
        for (auto *item = zone->GetFirst(); item && !id; item = item->GetNext())
            if (item->descrizione.compare(level.name, Qt::CaseInsensitive) == 0)
                id = item->GetId();
        if (!id) {
            zone->AddNewLast(0);
            const QByteArray bytes = level.name.toUtf8();
            zone->m_Descrizione.SetValue(bytes);
            // The view field gets the text form of the same name, limited to that field's own
            // length.
            zone->m_DescrizioneView.SetValue(VEditorRtfToText(bytes, zone->m_DescrizioneView.GetMaxLength(), 1));
            zone->SetDescrizione();
            id = zone->Update();
        }
        livelli.insert(level.id, id);
    }
}

void CSicurezzaZone::CaricaAssegnazioni()
{
    m_assegnazioni = std::make_unique<VSicurezzaFasiZoneTable>(m_pArchivio->GetDatabase());
    m_assegnazioni->Open(m_pArchivio->GetId(), 0);
    m_info.RemoveAll();
    const int fase = m_assegnazioni->SetFieldBuffered(m_assegnazioni->m_IdFase);
    const int zona = m_assegnazioni->SetFieldBuffered(m_assegnazioni->m_IdZona);
    for (auto *row = m_assegnazioni->GetFirst(); row; row = row->GetNext()) {
        QVariant f, z;
        m_assegnazioni->GetFieldBufferedValue(row->GetBookmark(), fase, f);
        m_assegnazioni->GetFieldBufferedValue(row->GetBookmark(), zona, z);
        // State 1 marks a link as only loaded: AggiornaFase removes it unless its zone is asked
        // for again.
        m_info.SetZone(long(f.toLongLong()), long(z.toLongLong()), {row->GetId(), 1});
    }
}

// With zones 4 and 7 loaded and the list {7, 9}, 7 goes to state 3, 9 is added with state 2, and
// 4, still at 1, is removed. States last between calls, so a later call for the same phase with
// {5} adds 5 and keeps 7 and 9.
void CSicurezzaZone::AggiornaFase(long idFase, const QList<long> &zone)
{
    if (!m_assegnazioni)
        return;
    CFasiZoneInfo::ZoneMap *m = m_info.GetZoneMap(idFase, true);
    const auto remove = [&](long idRiga) {
        try {
            // A link without a row id, or whose row is no longer found, is passed over.
            if (idRiga && m_assegnazioni->Move(idRiga))
                m_assegnazioni->Delete();
        } catch (const VException &e) {
            Genera::Prosegui(m_assegnazioni->GetDatabase(), e);
        }
    };
    // An empty list removes the links whatever their state, including those added or confirmed by
    // earlier calls.
    if (zone.isEmpty()) {
        for (const auto &info : std::as_const(*m))
            remove(info.idRiga);
        m->clear();
        return;
    }
    for (long z : zone) {
        if (!z)
            continue;
        if (auto it = m->find(z); it != m->end()) {
            it->state = 3;
            continue;
        }
        try {
            m_assegnazioni->AddNewLast(0);
            m_assegnazioni->m_IdFase.SetValue(idFase);
            m_assegnazioni->m_IdZona.SetValue(z);
            // Update runs before the insertion, so a zone whose row could not be written does not
            // enter the map.
            m->insert(z, {m_assegnazioni->Update(), 2});
        } catch (const VException &e) {
            Genera::Fine(m_assegnazioni->GetDatabase(), e);
        }
    }
    for (auto it = m->begin(); it != m->end();) {
        if (it->idRiga && it->state != 2 && it->state != 3) {
            remove(it->idRiga);
            // erase already returns the next entry, so the loop advances by itself only in the
            // other branch.
            it = m->erase(it);
        } else {
            ++it;
        }
    }
}

void CSicurezzaZone::PropagaZone(const SicurezzaTree &tree)
{
    VSicurezzaFasiTable *fasi = m_pArchivio->GetFasiTable();
    if (!fasi)
        return;
    VdbDatabase *db = m_pArchivio->GetDatabase();
    const int limit = VSicurezzaFasiTable::s_nFasiOrderFromType[1];
    QHash<long, long> owners;
    QHash<long, bool> generated; // a phase the generator made, or one below it
    VdbRecordsetForEach it(*fasi);
    // The walk has to meet a parent before its children, because generated and owners are looked
    // up for phases above the current one.
    while (it.next()) {
        auto *item = fasi->Get(it.bookmark);
        auto *parent = item->GetParent();
        const bool inside = tree.IsGenerata(it.id) || (parent && generated.value(parent->GetId(), false));
        // Noted before the type check, so that phases below a skipped one still count as
        // generated.
        generated.insert(it.id, inside);
        if (!inside || VSicurezzaFasiTable::s_nFasiOrderFromType[item->type] > limit)
            continue;
        try {
            // The owner is the phase whose zones apply. The nearest phase above with an entry
            // decides: if phase 10 has zones, 11 below it and 12 below 11 both get owner 10, even
            // with zones of their own. An entry of 0 means no owner was found, and the phase may
            // then become one itself.
            long owner = 0;
            bool cached = false;
            for (auto *p = parent; p; p = p->GetParent()) {
                if (const auto o = owners.constFind(p->GetId()); o != owners.cend()) {
                    owner = *o;
                    cached = true;
                    break;
                }
            }
            if (!cached || owner == 0) {
                const CFasiZoneInfo::ZoneMap *own = m_info.GetZoneMap(it.id, false);
                owner = own && !own->isEmpty() ? it.id : 0;
            }
            owners.insert(it.id, owner);
            const CFasiZoneInfo::ZoneMap *map = owner ? m_info.GetZoneMap(owner, false) : nullptr;
            // With no zones to hand down, the phase's stored rows stay untouched.
            if (!map || map->isEmpty())
                continue;
            VSicurezzaFasiZoneTable rows(db);
            rows.Open(m_pArchivio->GetId(), it.id);
            // The values must follow the order of the question marks: phase 12 with zones 7 and 9
            // gives 12, 7, 9.
            VdbValues keep{qlonglong(it.id)};
            QStringList marks;
            for (auto z = map->cbegin(); z != map->cend(); ++z) {
                if (z->state != 2 && z->state != 3)
                    continue;
                if (!rows.ExistZona(z.key())) {
                    rows.AddNewLast(0);
                    rows.m_IdFase.SetValue(it.id);
                    rows.m_IdZona.SetValue(z.key());
                    rows.Update();
                }
                keep << qlonglong(z.key());
                marks << QStringLiteral("?");
            }
            // If no link has state 2 or 3, an empty IN list would not be valid SQL; the phase then
            // loses all its rows.
            if (marks.isEmpty())
                db->Execute(QStringLiteral("DELETE FROM [SicurezzaFasiZone] WHERE ([IdFase]=?)"), keep);
            else
                db->Execute(QStringLiteral("DELETE FROM [SicurezzaFasiZone] WHERE ([IdFase]=? AND (NOT ([IdZona] IN (%1))))")
                                .arg(marks.join(QLatin1Char(','))),
                            keep);
        } catch (const VException &e) {
            Genera::Fine(db, e);
        }
    }
}

// May be called again or without a load. Afterwards AggiornaFase does nothing, while m_info keeps
// its entries.
void CSicurezzaZone::Chiudi()
{
    if (m_assegnazioni && m_assegnazioni->IsOpen())
        m_assegnazioni->Close();
    m_assegnazioni.reset();
}
