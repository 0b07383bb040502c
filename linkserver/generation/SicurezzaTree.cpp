/*
 * Sorts elements into a tree of grouping nodes and writes that tree into a safety archive as
 * phases. The levels must be set before AddElement, which walks them to a node and notes there the
 * data bank phases to copy. WritePhases comes after the last element: it loads the references and
 * origin codes already in the archive, has the group phases written from the top down, then opens
 * each source archive and copies its phases under the nodes. The maps of origins and references
 * are kept up to date while writing, so a later step finds what an earlier one made. A phase with
 * no touched reference row is lost to the removal step.
 */
#include "SicurezzaTree.h"
#include "Genera_p.h"
#include "CSicurezzaZone.h"
#include "GeneraTesti_p.h"
#include "SicurezzaTreeGroup.h"

#include "CLumoServerApp.h"
#include "CQrzElemInfo.h"
#include "VSicurezza.h"
#include "VSicurezzaCopy.h"
#include "VSicurezzaFasiRevitRifTable.h"
#include "VSicurezzaFasiTable.h"
#include "VSicurezzaRischiTipiTable.h"

#include "VdbCommand.h"
#include "VdbDatabase.h"
#include "VdbRecordsetForEach.h"
#include "VdbTableMaps.h"
#include "VException.h"
#include "VGuid.h"
#include "VProgress.h"

#include <QQueue>

#include <algorithm>

namespace {

// Codes are compared as text. This form is both the query parameter in Lookup and the key searched
// in m_origini, so it must agree with what the CodeOrigin column yields as a string.
QString codeText(const QUuid &code)
{
    return VGuid::ToString(code);
}

} // namespace

SicurezzaTree::SicurezzaTree(CLumoServerApp *app)
    : m_pApp(app)
    , m_banche(app, QStringLiteral("GeneraSic"))
{
}

// Defined here because m_rischi holds a type the header only declares, and deleting it needs the
// full definition.
SicurezzaTree::~SicurezzaTree() = default;

// The same text for every copy: it tells that a phase is a copy, while the origin code tells of
// which phase. TrovaCopia compares it for equality, so changing it would leave the moved copies of
// earlier runs unrecognised.
QString SicurezzaTree::RiferimentoCopia()
{
    return QStringLiteral("RvtSicRif\u00A7%1").arg(QStringLiteral("1"));
}

// A null parent means the root. m_count starts at 1 for the root, so three insertions give 4; the
// progress ranges rely on it.
SicurezzaTree::Node *SicurezzaTree::Inserisci(Node *parent, qsizetype position, SicurezzaTreeItem item)
{
    ++m_count;
    return (parent ? parent : GetRoot())->AddChild(std::move(item), position);
}

// Lists a node before anything below it: a root with A and B, and A1 under A, gives root, A, B,
// A1. ScriviGruppi needs this order to write a parent's phase before those of its children.
QList<SicurezzaTree::Node *> SicurezzaTree::InAmpiezza()
{
    QList<Node *> out;
    QQueue<Node *> queue;
    queue.enqueue(GetRoot());
    while (!queue.isEmpty()) {
        Node *n = queue.dequeue();
        out << n;
        for (qsizetype i = 0; i < n->GetChildCount(); ++i)
            queue.enqueue(n->GetChild(i));
    }
    return out;
}

// -1 when the data bank cannot be reached; else the phase's id (0 when none).
long SicurezzaTree::Lookup(int banca, const QUuid &code, long &idArchivio)
{
    idArchivio = 0;
    VdbDatabase *db = m_banche.Banca(banca);
    // Kept apart from 0 because AddElement notes a -1 as not reached, which protects earlier
    // copies, while an entry without an archive is dropped.
    if (!db || !db->IsOpen())
        return -1;
    try {
        VdbCommand command(db, QStringLiteral("SELECT Id, IdArchivio FROM SicurezzaFasi WHERE CodeInternal=?"), VdbCommand::optionPrepared);
        command.LoadParameters();
        command.SetParameterValue(0, codeText(code));
        QSqlQuery &q = command.Run();
        if (q.next()) {
            idArchivio = long(q.value(1).toLongLong());
            return long(q.value(0).toLongLong());
        }
    } catch (const VException &) {
        // the phase is simply not copied
    }
    return 0;
}

// Takes the element's own phases first, then those of its type if it inherits them. Own codes A, A
// and type codes A, B from one bank leave A and B on the node.
void SicurezzaTree::AddElement(const CQrzElemInfo &elem, const CQrzElemInfo &type, const QHash<QString, long> &livelliZone)
{
    Node *node = GetRoot();
    bool first = true;
    const long zona = elem.levelId.isEmpty() ? 0 : livelliZone.value(elem.levelId, 0);
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1 && !elem.inheritSic)
            break;
        for (const CQrzElemInfo::CQrzSicInfo &s : pass == 0 ? elem.sicInfos : type.sicInfos) {
            bool ok = false;
            const QUuid code = VGuid::FromString(s.codeInternal, &ok);
            // m_sorgenti has three slots, so a bank above 2 would index past its end.
            if (s.bancaDati > 2 || !ok || code.isNull())
                continue;
            // The node is looked for only at the first usable entry, so an element without one
            // adds no empty group. Each level starts from the node the previous one returned; with
            // no levels the phases go on the root.
            if (first) {
                first = false;
                for (SicurezzaTreeGroup *level : std::as_const(m_livelli))
                    node = level->FindOrCreate(*this, elem, type, node);
                if (zona && !node->Value.zone.contains(zona))
                    node->Value.zone.append(zona);
            }
            // Bank and code together make the identity: one code in two banks stays two entries.
            const auto same = [&](const SicurezzaTreeCopyItem &c) { return c.banca == s.bancaDati && c.codeInternal == code; };
            if (std::any_of(node->Value.copyItems.cbegin(), node->Value.copyItems.cend(), same)
                || std::any_of(node->Value.nonRaggiunti.cbegin(), node->Value.nonRaggiunti.cend(), same))
                continue;
            long idArchivio = 0;
            const long id = Lookup(s.bancaDati, code, idArchivio);
            if (id < 0) {
                // Archive and phase id are unknown here and stay 0; Proteggi later works from the
                // code alone.
                node->Value.nonRaggiunti.append({s.bancaDati, 0, code, 0});
                continue;
            }
            if (!idArchivio)
                continue;
            node->Value.copyItems.append({s.bancaDati, idArchivio, code, id});
            // The set answers whether the archive is known, the list keeps the order in which
            // CopiaFasi opens them. Both must change together.
            if (!m_sorgentiSet[s.bancaDati].contains(idArchivio)) {
                m_sorgentiSet[s.bancaDati].insert(idArchivio);
                m_sorgenti[s.bancaDati].append(idArchivio);
            }
        }
    }
}

void SicurezzaTree::CaricaRiferimenti(VSicurezzaFasiTable &table)
{
    m_riferimenti.clear();
    m_origini.clear();
    m_esistenti.clear();
    VSicurezzaFasiRevitRifTable refs(m_pDatabase);
    refs.Open(m_idArchivio, 0);
    for (auto *r = refs.GetFirst(); r; r = r->GetNext()) {
        const long fase = long(Genera::Buffered(refs, r->GetBookmark(), refs.m_IdFase).toLongLong());
        // The first row wins, which is the reference GetRiferimento promises.
        if (!m_riferimenti.contains(fase))
            m_riferimenti.insert(fase, Genera::Buffered(refs, r->GetBookmark(), refs.m_Riferimento).toString());
    }
    // Indexes the phases that carry an origin code. m_esistenti starts with the same phases and
    // shrinks as they are found again, so each is counted once.
    const int origin = table.SetFieldBuffered(table.m_CodeOrigin);
    VdbRecordsetForEach it(table);
    while (it.next()) {
        QVariant v;
        if (table.GetFieldBufferedValue(it.bookmark, origin, v) && !v.isNull()) {
            m_origini[v.toString()].append(it.id);
            m_esistenti.insert(it.id);
        }
    }
}

// Opens the reference rows of this one phase, adds a row if there is none, then marks them all. An
// existing reference is kept even if its text differs from ref.
void SicurezzaTree::AddRvtRif(QHash<long, quint8> *touched, VdbDatabase *database, long idArchivio, long idFase, const QString &ref)
{
    if (!touched || !database || !idArchivio || !idFase || ref.isEmpty())
        return;
    try {
        VSicurezzaFasiRevitRifTable table(database);
        table.Open(idArchivio, idFase);
        if (table.GetCount() == 0) {
            table.AddNewLast(0);
            table.m_IdFase.SetValue(idFase);
            table.m_Riferimento.SetValue(ref);
            table.Update();
            // Keeps IsGenerata and GetRiferimento right for phases written during this run.
            if (!m_riferimenti.contains(idFase))
                m_riferimenti.insert(idFase, ref);
        }
        // Every reference row of the phase stays, not only the first.
        for (auto *r = table.GetFirst(); r; r = r->GetNext())
            touched->insert(r->GetId(), 1);
    } catch (const VException &e) {
        // Without its reference the next run would not find the phase again.
        Genera::Fine(database, e);
    }
}

void SicurezzaTree::AggiornaZone(long idFase, const QList<long> &zone)
{
    if (m_pZone)
        m_pZone->AggiornaFase(idFase, zone);
}

void SicurezzaTree::WritePhases(VSicurezza &archive, VProgress *progress)
{
    VSicurezzaFasiTable *table = archive.GetFasiTable();
    if (!table)
        return;
    // Both members must be set before CaricaRiferimenti, which opens the reference table with
    // them. Groups come before copies because a copy is placed under its node's phase.
    m_pDatabase = archive.GetDatabase();
    m_idArchivio = archive.GetId();
    CaricaRiferimenti(*table);
    ScriviGruppi(*table, progress);
    CopiaFasi(*table, progress);
}

void SicurezzaTree::ScriviGruppi(VSicurezzaFasiTable &table, VProgress *progress)
{
    if (progress) {
        progress->SetTitle(GeneraTesti::Testo(GeneraTesti::SicurezzaNodi));
        progress->SetRange(1, m_count);
        progress->SetPos(1);
    }
    for (Node *node : InAmpiezza()) {
        if (node->GetChildCount() == 0)
            continue;
        // One call handles all children of the node, through the level of the first child.
        if (SicurezzaTreeGroup *group = node->GetChild(0)->Value.group)
            group->WritePhases(*this, table, node);
        // Starts at 1 for the root and adds each row of children: a root with two children, one of
        // them with three, goes 1, 3, 6, which is m_count.
        if (progress)
            progress->SetPos(progress->GetPos() + node->GetChildCount());
        Genera::Controlla(progress);
    }
}

// Looks first for a copy directly under `fase`, then, if allowed, for one under a phase the
// generator does not track. With `fase` 10 and copies 21 under generated phase 12 and 22 under the
// user's phase 90, the result is 22: 21 belongs to another group. Returns 0 when nothing fits.
long SicurezzaTree::TrovaCopia(VSicurezzaFasiTable &target, long fase, const QUuid &code, bool anywhere)
{
    const QString text = codeText(code);
    const QList<long> candidates = m_origini.value(text);
    for (long id : candidates) {
        auto *item = target.Get(id);
        if (!item)
            continue;
        auto *parent = item->GetParent();
        // Parent 0 stands for the top level, as `fase` 0 does.
        const long parentId = parent ? parent->GetId() : 0;
        if (parentId == fase)
            return id;
    }
    if (!anywhere)
        return 0;
    // A copy the user moved out of the generated structure is still the
    // copy: it is not copied again.
    for (long id : candidates) {
        auto *item = target.Get(id);
        // The origin code alone does not show that a run made the phase; its reference must be the
        // copy's as well.
        if (!item || GetRiferimento(id) != RiferimentoCopia())
            continue;
        auto *parent = item->GetParent();
        const long parentId = parent ? parent->GetId() : 0;
        if (parentId != 0 && !IsGenerata(parentId))
            return id;
    }
    return 0;
}

// Keeps earlier copies whose source cannot be read, by touching their references. With `all` it
// takes the entries whose bank was not reached and ignores bank and archive; otherwise the copy
// items of that one archive. Entries without an earlier copy are counted too.
void SicurezzaTree::Proteggi(Node *node, int banca, long idArchivio, VSicurezzaFasiTable &target, bool all)
{
    for (const SicurezzaTreeCopyItem &c : std::as_const(all ? node->Value.nonRaggiunti : node->Value.copyItems)) {
        if (!all && (c.banca != banca || c.idArchivio != idArchivio))
            continue;
        ++m_nonRaggiunti;
        if (const long id = TrovaCopia(target, node->Value.fase, c.codeInternal, true))
            AddRvtRif(&m_touched, m_pDatabase, m_idArchivio, id, RiferimentoCopia());
    }
}

// Goes by source archive and visits all nodes for each, so an archive is opened once however many
// nodes copy from it.
void SicurezzaTree::CopiaFasi(VSicurezzaFasiTable &target, VProgress *progress)
{
    const QList<Node *> nodes = InAmpiezza();
    const int total = int(m_sorgenti[0].size() + m_sorgenti[1].size() + m_sorgenti[2].size());
    int n = 0;
    for (int banca = 0; banca <= 2; ++banca) {
        VdbDatabase *db = m_banche.Banca(banca);
        for (long idArchivio : std::as_const(m_sorgenti[banca])) {
            ++n;
            VSicurezzaFasiTable source(db);
            bool opened = false;
            if (progress)
                progress->SetTitle(GeneraTesti::Testo(GeneraTesti::SicurezzaApertura).arg(n).arg(total));
            Genera::Controlla(progress);
            try {
                opened = db && db->IsOpen() && source.Open(idArchivio, progress, 0);
            } catch (const VException &e) {
                // Asks about the target's transaction, not the source's: an unreadable source
                // costs only its own phases while the run can still be kept.
                Genera::Prosegui(m_pDatabase, e);
                opened = false;
            }
            // An opening the user stopped is no archive out of reach.
            Genera::Controlla(progress);
            if (!opened) {
                for (Node *node : nodes)
                    Proteggi(node, banca, idArchivio, target, false);
                continue;
            }
            if (progress) {
                progress->SetTitle(GeneraTesti::Testo(GeneraTesti::SicurezzaCopia).arg(n).arg(total));
                progress->SetRange(1, m_count);
                progress->SetPos(1);
            }
            for (Node *node : nodes) {
                CopyNodePhases(node, banca, source, target, node->Value.fase);
                Genera::Passo(progress);
            }
            if (progress)
                progress->SetTitle(GeneraTesti::Testo(GeneraTesti::SicurezzaChiusura).arg(n).arg(total));
            source.Close();
            Genera::Controlla(progress);
        }
    }
    // These entries never gave an archive to open, so the loop above did not meet them.
    for (Node *node : nodes)
        Proteggi(node, 0, 0, target, true);
}

void SicurezzaTree::CopyNodePhases(Node *node, int banca, VSicurezzaFasiTable &source, VSicurezzaFasiTable &target, long fase)
{
    const long idArchivio = source.GetArchiveDefault();
    for (const SicurezzaTreeCopyItem &c : std::as_const(node->Value.copyItems)) {
        if (c.banca != banca || c.idArchivio != idArchivio)
            continue;
        auto *item = source.Get(c.id);
        if (!item)
            continue;
        const QUuid code = QUuid::fromString(Genera::Buffered(source, item->GetBookmark(), source.m_CodeInternal).toString());
        // An existing copy is kept as it is, not refreshed from the source. This also catches one
        // code listed from two banks: the second entry finds the copy just made for the first.
        if (const long found = TrovaCopia(target, fase, code, true)) {
            AddRvtRif(&m_touched, m_pDatabase, m_idArchivio, found, RiferimentoCopia());
            // Found again once, and only what the run did not copy itself.
            if (m_esistenti.remove(found))
                ++m_contatori.ritrovate;
            continue;
        }
        // New maps for each copied phase, since the same source phase may be copied under several
        // nodes and must lead to a different target id each time.
        VdbTableMaps maps;
        VSicurezzaCopy copy;
        copy.m_pMaps = &maps;
        // Before the first sibling whose leading text is not lower.
        long after = 0;
        auto *child = fase ? (target.Get(fase) ? target.Get(fase)->GetFirstChildren() : nullptr) : target.GetFirst();
        for (; child && child->GetViewText().compare(item->GetViewText()) < 0; child = child->GetNext())
            after = child->GetId();
        // With siblings 01 and 03, a phase 02 goes after 01 and a phase 00 before 01; without
        // siblings it becomes the first child.
        if (after)
            target.AddNewAfter(after);
        else if (auto *firstChild = fase ? (target.Get(fase) ? target.Get(fase)->GetFirstChildren() : nullptr) : target.GetFirst())
            target.AddNewAt(firstChild->GetId());
        else
            target.AddNewLast(fase);
        // Must come before CopyFase, which receives the maps through `copy`. The value is read
        // buffered because the source has not been moved to this row.
        CopyRischioTipo(long(Genera::Buffered(source, item->GetBookmark(), source.m_IdTipoRischio).toLongLong()), copy, source, target);
        const long id = target.CopyFase(&source, item, &copy);
        target.Move(id);
        target.Edit();
        // The origin code lets the next run find the copy. The sub-phases below get neither origin
        // nor reference here; they are reached through this phase.
        target.m_CodeOrigin.SetValue(code);
        target.Update();
        m_origini[codeText(code)].append(id);
        AddRvtRif(&m_touched, m_pDatabase, m_idArchivio, id, RiferimentoCopia());
        ++m_contatori.copiate;
        // The sub-phases, one sibling group after another.
        QQueue<QPair<long, long>> work; // first source sub-phase, target parent
        if (auto *sub = item->GetFirstChildren())
            work.enqueue({sub->GetId(), maps.Get(QStringLiteral("SicurezzaFasi"), item->GetId())});
        // If a and b are the sub-phases and a1 lies under a, the first round copies a and b and
        // queues a1 with the new id of a. A parent therefore exists before its children are added.
        while (!work.isEmpty()) {
            const auto [first, parent] = work.dequeue();
            long previous = 0;
            for (auto *s = source.Get(first); s; s = s->GetNext()) {
                // Makes this the current row, which the GetValue below reads.
                source.MoveItem(s);
                // Adding after the previous copy keeps the siblings in source order.
                if (previous)
                    target.AddNewAfter(previous);
                else
                    target.AddNewLast(parent);
                CopyRischioTipo(source.m_IdTipoRischio.GetValue(), copy, source, target);
                previous = target.CopyFase(&source, s, &copy);
                if (auto *sub = s->GetFirstChildren())
                    work.enqueue({sub->GetId(), previous});
            }
        }
    }
}

// Finds the target's risk type for a source one and enters the pair in the maps: the same id
// within one database, else the type with the same code, else a new one. A type already mapped is
// left alone.
void SicurezzaTree::CopyRischioTipo(long idRischio, VSicurezzaCopy &copy, VSicurezzaFasiTable &source, VSicurezzaFasiTable &target)
{
    if (!idRischio || !copy.m_pMaps || copy.m_pMaps->IsSet(QStringLiteral("TipiRischi"), idRischio))
        return;
    try {
        if (source.GetDatabase()->IsSame(*target.GetDatabase())) {
            copy.m_pMaps->Set(QStringLiteral("TipiRischi"), idRischio, idRischio);
            return;
        }
        QString codice;
        source.GetDatabase()->Lookup(codice, QStringLiteral("Codice"), QStringLiteral("SicurezzaRischiTipi"), QStringLiteral("[Id]=?"),
                                     {qlonglong(idRischio)});
        // Without a code there is nothing to match by, so the type stays unmapped.
        if (codice.isEmpty())
            return;
        // Opened at the first need and kept for the tree, so a type added for one phase can be
        // found by code for the next.
        if (!m_rischi) {
            m_rischi = std::make_unique<VSicurezzaRischiTipiTable>(target.GetDatabase());
            m_rischi->Open(0);
        }
        long id = m_rischi->FindCodice(codice);
        if (!id) {
            VSicurezzaRischiTipiTable from(source.GetDatabase());
            from.Open(0);
            if (!from.Move(idRischio))
                return;
            from.GetText();
            m_rischi->AddNewLast(0);
            // A type that is added belongs to the archive being generated, not to the source's.
            m_rischi->m_IdArchivio.SetValue(m_idArchivio);
            m_rischi->m_Codice = from.m_Codice;
            m_rischi->m_Nome = from.m_Nome;
            m_rischi->m_Text = from.m_Text;
            m_rischi->SetText();
            id = m_rischi->Update();
        }
        copy.m_pMaps->Set(QStringLiteral("TipiRischi"), idRischio, id);
    } catch (const VException &e) {
        // the risk type stays unmapped
        Genera::Prosegui(target.GetDatabase(), e);
    }
}
