/*
 * Copies listed units of source maintenance plans into the target plan, reusing the copies of
 * earlier runs. Genera marks the listed units in the source trees and passes the units it walks to
 * CopyUTTree, which asks TrovaTarget for an existing counterpart before it copies. m_mappa leads
 * from source ids to target ids, so a unit finds its place under its parent only if the parent was
 * handled before it. m_generati collects what the run reached, and DeleteObsolete must come last
 * because it judges the target's units by that set.
 */
#include "CGeneraMan.h"
#include "CGeneraTarget.h"
#include "Genera_p.h"
#include "GeneraTesti_p.h"

#include "CUTTreeCopyWizard.h"
#include "VManutenzione.h"
#include "VManutenzioneUTTreeRvtRifTable.h"
#include "VManutenzioneUTTreeTable.h"

#include "VArchiviOpen.h"

#include "VdbDatabase.h"
#include "VdbRecordsetForEach.h"
#include "VException.h"
#include "VGuid.h"

// 7 is the type SelezionaArchivio demands of the target and LookupArchivio of the sources.
CGeneraMan::CGeneraMan(CLumoServerApp *app, QString path)
    : CGeneraLista(app, std::move(path), 7)
{
}

CGeneraMan::~CGeneraMan()
{
    RilasciaSorgenti();
}

QString CGeneraMan::Riferimento()
{
    return CGeneraLista::Riferimento("RvtManUTree");
}

VManutenzione *CGeneraMan::Target() const
{
    return TargetAs<VManutenzione>();
}

long CGeneraMan::LookupArchivio(VdbDatabase *database, const QString &code)
{
    // The join on the archive's type makes a code that occurs only in archives of another type
    // give 0.
    return LookupCodice(database, code, QStringLiteral("[ManutUTTree].[IdArchivio]"),
                        QStringLiteral("[ManutUTTree] INNER JOIN [Dedezov] ON [ManutUTTree].[IdArchivio] = [Dedezov].[Id]"),
                        QStringLiteral("[ManutUTTree].[CodeInternal]=? AND [Dedezov].[Type]=7"));
}

bool CGeneraMan::ApriSorgente(const QString &key, VdbDatabase *database, long idArchivio)
{
    // Items of one archive share its source; the key enters m_ordine only at the first opening, so
    // Genera walks each source once.
    if (m_sorgenti.contains(key))
        return true;
    // A source that cannot be opened is tried again by its next item.
    VArchivi *archive = VArchiviOpen(database, idArchivio, 1);
    if (!archive)
        return false;
    m_sorgenti.insert(key, archive);
    m_ordine.append(key);
    return true;
}

void CGeneraMan::RilasciaSorgenti()
{
    for (VArchivi *&archive : m_sorgenti)
        CGeneraTarget::Release(archive);
    m_sorgenti.clear();
    m_ordine.clear();
}

void CGeneraMan::Genera()
{
    // This set describes a single run: an id left from an earlier one would keep an obsolete unit
    // from being deleted.
    m_generati.clear();
    // Taken before the first copy, so that units made by this run are not counted as found again.
    Esistenti(*Target()->GetUTTreeTable());
    // The marks live in the source tables, which stay cached between runs. All are reset before
    // any is set, since several items may mark units in the same table.
    for (VArchivi *a : std::as_const(m_sorgenti))
        if (auto *m = dynamic_cast<VManutenzione *>(a); m && m->GetUTTreeTable() && m->GetUTTreeTable()->IsOpen())
            m->GetUTTreeTable()->ResetSelect();
    for (const Voce &v : GetItems()) {
        auto *m = dynamic_cast<VManutenzione *>(m_sorgenti.value(Chiave(v.banca, v.idArchivio)));
        if (!m || !m->GetUTTreeTable())
            continue;
        const VdbBookmark bm = m->GetUTTreeTable()->FindByCodiceInterno(VGuid::FromString(v.codeInternal.trimmed()));
        if (!bm.IsNull())
            m->GetUTTreeTable()->SetSelected(bm);
    }
    Genera::Fase(m_pProgress, GeneraTesti::Testo(GeneraTesti::FaseManutenzione), GetItems().size());
    // m_ordine gives the order in which the list first named the sources; iterating the QHash
    // itself would give an arbitrary one.
    for (const QString &key : std::as_const(m_ordine)) {
        auto *m = dynamic_cast<VManutenzione *>(m_sorgenti.value(key));
        if (!m || !m->GetUTTreeTable())
            continue;
        const int banca = key.at(0).digitValue();
        VManutenzioneUTTreeTable *tree = m->GetUTTreeTable();
        tree->AnalizeSelect(1);
        VdbRecordsetForEach it(*tree, 1);
        while (it.next()) {
            Genera::Passo(m_pProgress);
            CopyUTTree(banca, *m, it.id);
        }
    }
    DeleteObsolete();
}

// Looks for the copy of a source unit in three steps: the pair remembered in m_codici, then the
// same code directly under the target parent (the top level when parent is 0), then the same code
// elsewhere in the tree. Only the last step asks for a reference, so a unit without one is taken
// over under the right parent but not elsewhere. 0 tells CopyUTTree to make a copy.
long CGeneraMan::TrovaTarget(int banca, VManutenzione &source, long idSource, long parent)
{
    VManutenzioneUTTreeTable *src = source.GetUTTreeTable();
    VManutenzioneUTTreeTable *target = Target()->GetUTTreeTable();
    QVariant v;
    src->GetFieldBufferedValue(src->GetBookmark(idSource), src->SetFieldBuffered(src->m_CodeInternal), v);
    const QUuid code = VGuid::FromString(v.toString());
    // m_codici outlives a run that went back, so the id may name a unit that is no longer in the
    // target; Get checks that.
    if (const long id = m_codici.value(QStringLiteral("%1-%2").arg(banca).arg(VGuid::ToString(code)), 0); id && target->Get(id))
        return id;
    // Without this, units lacking a code would match one another.
    if (code.isNull())
        return 0;
    const int column = target->SetFieldBuffered(target->m_CodeInternal);
    auto *child = parent ? (target->Get(parent) ? target->Get(parent)->GetFirstChildren() : nullptr) : target->GetFirst();
    for (; child; child = child->GetNext()) {
        QVariant c;
        target->GetFieldBufferedValue(child->GetBookmark(), column, c);
        if (VGuid::FromString(c.toString()) == code)
            return child->GetId();
    }
    // A generated unit the user moved elsewhere keeps being the copy.
    const VdbBookmark moved = target->FindByCodiceInterno(code);
    if (!moved.IsNull() && target->HasUTTreeRevitData(target->GetId(moved)))
        return target->GetId(moved);
    return 0;
}

void CGeneraMan::CopyUTTree(int banca, VManutenzione &source, long idSource)
{
    VManutenzione *manutenzione = Target();
    VManutenzioneUTTreeTable *src = source.GetUTTreeTable();
    if (!manutenzione || !src || !src->Get(idSource))
        return;
    try {
        VManutenzioneUTTreeTable *target = manutenzione->GetUTTreeTable();
        const auto *parentItem = src->Get(idSource)->GetParent();
        // With "2-15" mapped to 40, a child of source unit 15 of bank 2 goes under target unit 40;
        // a parent not in the map gives 0, the top level.
        const long parent = parentItem ? m_mappa.value(Chiave(banca, parentItem->GetId()), 0) : 0;
        long id = TrovaTarget(banca, source, idSource, parent);
        if (id) {
            Ritrovata(id);
            SetRevitRif(id, Riferimento());
            m_mappa.insert(Chiave(banca, idSource), id);
            m_generati.insert(id);
            return;
        }
        // The field m_CodeInternal reads the current row, so the table is moved to the unit first,
        // as the target is after the copy.
        src->Move(idSource);
        const QUuid code = src->m_CodeInternal.GetValue();
        CUTTreeCopyWizard wizard;
        wizard.SetSource(&source);
        wizard.SetTarget(manutenzione);
        wizard.CollectSelection();
        auto *parentTarget = parent ? target->Get(parent) : nullptr;
        auto *last = parentTarget ? parentTarget->GetLastChildren() : nullptr;
        id = wizard.OnCopy(src->Get(idSource), last ? last->GetId() : 0, parent, 0);
        if (!id)
            return;
        ++m_contatori.create;
        SetRevitRif(id, Riferimento());
        m_mappa.insert(Chiave(banca, idSource), id);
        m_generati.insert(id);
        target->Move(id);
        // A copy whose code differs from its source's cannot be found by code, so the pair is
        // remembered for TrovaTarget.
        if (!code.isNull() && target->m_CodeInternal.GetValue() != code)
            m_codici.insert(QStringLiteral("%1-%2").arg(banca).arg(VGuid::ToString(code)), id);
    } catch (const VException &e) {
        // A unit holds those under it; one left out would look obsolete.
        Fine(e);
    }
}

void CGeneraMan::SetRevitRif(long id, const QString &text)
{
    ScriviRiferimento(id, text, &VManutenzioneUTTreeRvtRifTable::m_IdUTTree);
}

void CGeneraMan::DeleteObsolete()
{
    VManutenzione *manutenzione = Target();
    // With an item out of reach, a unit missing from m_generati may still be wanted, so nothing is
    // deleted.
    if (!manutenzione || m_nonRaggiunti > 0)
        return;
    VManutenzioneUTTreeTable *target = manutenzione->GetUTTreeTable();
    try {
        VdbRecordsetForEach it(*target);
        while (it.next()) {
            Genera::Controlla(m_pProgress);
            if (!target->HasUTTreeRevitData(it.id) || IsGenerated(it.id))
                continue;
            // A unit holding what the user added (a unit without reference,
            // a record that no copy made) or units this run still wants stays.
            bool holds = false;
            const int origin = target->SetFieldBuffered(target->m_CodeOrigin);
            VdbRecordsetForEach sub(*target, it.id, 0, 0);
            while (sub.next() && !holds) {
                const auto *item = target->Get(sub.bookmark);
                QVariant o;
                target->GetFieldBufferedValue(sub.bookmark, origin, o);
                // Rows of tipologia up to 4 are judged as units, the others as records by their
                // CodeOrigin. An obsolete unit with one child reached by this run therefore stays,
                // while a child that is obsolete itself does not hold it.
                holds = item->tipologia <= 4 ? IsGenerated(sub.id) || !target->HasUTTreeRevitData(sub.id) : o.isNull();
            }
            if (holds) {
                ++m_contatori.mantenute;
                continue;
            }
            try {
                if (target->Delete(it.id, nullptr))
                    ++m_contatori.eliminate;
            } catch (const VException &e) {
                // Handled per unit: unless Prosegui throws, the loop goes on with the next one.
                Prosegui(e);
            }
        }
    } catch (const VException &e) {
        Segnala(e);
    }
}
