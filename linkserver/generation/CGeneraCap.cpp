/*
 * Copies the listed articles of the source archives into the target archive and removes generated
 * ones no longer wanted. ApriSorgente opens each source once into m_sorgenti, and m_ordine keeps
 * the order of the usable ones. Genera selects the listed articles, widens the selection through
 * ChiudiRiferimenti, copies or matches the articles, then copies their references. CopyArticolo
 * fills m_mappa and m_generati; CopyEditorRif reads the first and DeleteObsolete the second, so
 * the steps must keep this order.
 */
#include "CGeneraCap.h"
#include "Genera_p.h"
#include "GeneraTesti_p.h"

#include "VCapitolati.h"
#include "VCapitolatiArticoliTable.h"
#include "VCapitolatiArticoliTipiTable.h"
#include "VCapitolatiArtsRevitRifTable.h"
#include "VCapitolatiEditorRifTable.h"

#include "VdbDatabase.h"
#include "VdbRecordsetBase.h"
#include "VdbRecordsetForEach.h"
#include "VException.h"
#include "VGuid.h"

CGeneraCap::CGeneraCap(CLumoServerApp *app, QString path)
    : CGeneraLista(app, std::move(path), 4)
{
}

CGeneraCap::~CGeneraCap()
{
    RilasciaSorgenti();
}

QString CGeneraCap::Riferimento()
{
    return CGeneraLista::Riferimento("RvtCapARif");
}

VCapitolati *CGeneraCap::Target() const
{
    return TargetAs<VCapitolati>();
}

long CGeneraCap::LookupArchivio(VdbDatabase *database, const QString &code)
{
    return LookupCodice(database, code, QStringLiteral("[IdArchivio]"), QStringLiteral("[CapitolatiArticoli]"), QStringLiteral("[CodeInternal]=?"));
}

bool CGeneraCap::ApriSorgente(const QString &key, VdbDatabase *database, long idArchivio)
{
    if (const auto it = m_sorgenti.constFind(key); it != m_sorgenti.cend())
        return *it != nullptr; // a source that failed is not tried again
    auto table = std::make_shared<VCapitolatiArticoliTable>(database);
    try {
        if (!table->Open(idArchivio, nullptr, 0))
            table.reset();
    } catch (const VException &) {
        table.reset();
    }
    // A failed source is kept as a null entry, which makes the next call return false at once; it
    // stays out of m_ordine.
    m_sorgenti.insert(key, table);
    if (table)
        m_ordine.append(key);
    return table != nullptr;
}

void CGeneraCap::RilasciaSorgenti()
{
    for (auto &table : m_sorgenti) {
        // The destructor comes through here too, so an exception from closing must not get out,
        // and one table that fails must not leave the others open.
        try {
            if (table && table->IsOpen())
                table->Close();
        } catch (const VException &) {
        }
    }
    m_sorgenti.clear();
    m_ordine.clear();
}

void CGeneraCap::Genera()
{
    m_mappa.clear();
    m_codici.clear();
    m_generati.clear();
    Esistenti(*Target()->GetArticoliTable());
    for (auto &table : m_sorgenti)
        if (table)
            table->ResetSelect();
    for (const Voce &v : GetItems()) {
        auto table = m_sorgenti.value(Chiave(v.banca, v.idArchivio));
        if (!table)
            continue;
        if (auto *item = table->FindItemByCodeInternal(VGuid::FromString(v.codeInternal.trimmed())))
            table->SetSelected(item->GetBookmark());
    }
    Genera::Fase(m_pProgress, GeneraTesti::Testo(GeneraTesti::FaseCapitolati), GetItems().size());
    for (const QString &key : std::as_const(m_ordine)) {
        auto table = m_sorgenti.value(key);
        if (!table)
            continue;
        // The key starts with the bank, as in "2-15" for bank 2, and only its first character is
        // read, so bank numbers must be a single digit.
        const int banca = key.at(0).digitValue();
        table->AnalizeSelect(1);
        ChiudiRiferimenti(*table);
        VdbRecordsetForEach first(*table, 1);
        while (first.next()) {
            Genera::Passo(m_pProgress);
            CopyArticolo(banca, *table, first.id);
        }
        // References are copied in a second walk because an article may refer to one copied after
        // it, whose target id is in m_mappa only when the first walk has ended.
        VdbRecordsetForEach second(*table, 1);
        while (second.next())
            CopyEditorRif(banca, *table, second.id);
    }
    DeleteObsolete();
}

// The articles that a selected article's text refers to are selected too,
// with their chapters, until nothing new turns up.
void CGeneraCap::ChiudiRiferimenti(VCapitolatiArticoliTable &table)
{
    QSet<long> visited;
    bool added = true;
    // Each pass walks the selection again, because an article selected during a pass may lie
    // before the current one. If A refers to C, and C to an earlier B, then C brings in B and the
    // next pass reads B's references. A pass that selects nothing new ends the loop.
    while (added) {
        added = false;
        VdbRecordsetForEach it(table, 1);
        while (it.next()) {
            if (visited.contains(it.id))
                continue;
            // Marked before its references are read, so an article whose reading fails is not
            // tried again in a later pass.
            visited.insert(it.id);
            try {
                VCapitolatiEditorRifTable rif(table.GetDatabase());
                rif.Open(table.GetArchiveValue(), it.id);
                for (auto *row = rif.GetFirst(); row; row = row->GetNext()) {
                    auto *ref = table.Get(long(Genera::Buffered(rif, row->GetBookmark(), rif.m_IdArticolo).toLongLong()));
                    if (!ref || table.IsSelected(ref->GetBookmark()))
                        continue;
                    table.SetSelected(ref->GetBookmark());
                    // CopyArticolo looks the parent up in m_mappa; a chapter left unselected would
                    // put the article at the top level.
                    for (auto *p = ref->GetParent(); p && !table.IsSelected(p->GetBookmark()); p = p->GetParent())
                        table.SetSelected(p->GetBookmark());
                    added = true;
                }
            } catch (const VException &e) {
                Prosegui(e);
            }
        }
    }
}

// Tries, in order, the copies this run made under a new code, an article with the same Codice
// under the target parent, and one with Revit data whose internal code or origin is the source's
// code. Returns 0 when the article has to be created.
long CGeneraCap::TrovaTarget(int banca, VCapitolatiArticoliTable &source, long idSource, long parent, const QString &tipo)
{
    VCapitolatiArticoliTable *target = Target()->GetArticoliTable();
    const VdbBookmark sb = source.GetBookmark(idSource);
    const QString code = Genera::Buffered(source, sb, source.m_CodeInternal).toString();
    if (const long id = m_codici.value(QStringLiteral("%1-%2").arg(banca).arg(code), 0); id && target->Get(id))
        return id;
    const QString codice = Genera::Buffered(source, sb, source.m_Codice).toString();
    VCapitolatiArticoliTipiInfo info;
    // When the source type has a name the target does not know, an equal Codice is not taken as a
    // match.
    if (tipo.isEmpty() || Target()->GetTipiTable()->GetCachedItem(tipo, info)) {
        auto *child = parent ? (target->Get(parent) ? target->Get(parent)->GetFirstChildren() : nullptr) : target->GetFirst();
        for (; child; child = child->GetNext())
            if (Genera::Buffered(*target, child->GetBookmark(), target->m_Codice).toString().compare(codice, Qt::CaseInsensitive) == 0)
                return child->GetId();
    }
    // A generated article the user moved elsewhere is still the copy of
    // its source: found by its code or origin, it is not copied again.
    if (!code.isEmpty()) {
        const QUuid guid = VGuid::FromString(code);
        if (auto *found = target->FindItemByCodeInternal(guid); found && target->HasArticoloRevitData(found->GetId()))
            return found->GetId();
        // A copy that could not keep the source's code can have it as origin. Say code X was taken
        // in the target by a hand-made article and the source had no origin of its own: the copy
        // got a new code and origin X. The lookup above meets the hand-made article, which has no
        // Revit data, and this scan finds the copy.
        VdbRecordsetForEach it(*target);
        while (it.next())
            if (Genera::Buffered(*target, it.bookmark, target->m_CodeOrigin).toString() == code && target->HasArticoloRevitData(it.id))
                return it.id;
    }
    return 0;
}

void CGeneraCap::CopyArticolo(int banca, VCapitolatiArticoliTable &source, long idSource)
{
    VCapitolati *capitolati = Target();
    if (!capitolati)
        return;
    try {
        VCapitolatiArticoliTable *target = capitolati->GetArticoliTable();
        auto *item = source.Get(idSource);
        const auto *parentItem = item->GetParent();
        // The parent must have been copied before its children; one not in m_mappa gives 0, the
        // top level.
        const long parent = parentItem ? m_mappa.value(Chiave(banca, parentItem->GetId()), 0) : 0;
        QString tipo;
        if (item->idTipoElem)
            source.GetDatabase()->Lookup(tipo, QStringLiteral("[NOME]"), QStringLiteral("[CapitolatiTipiElem]"), QStringLiteral("[IdTipoElem]=?"),
                                         {qlonglong(item->idTipoElem)});
        long id = TrovaTarget(banca, source, idSource, parent, tipo);
        if (id) {
            // No field of a matched article is copied from the source, so texts edited in the
            // target remain.
            Ritrovata(id);
        } else {
            source.MoveItem(item);
            source.GetText();
            source.GetDescription();
            const bool same = source.GetDatabase()->IsSame(*target->GetDatabase()) && source.m_IdArchivio.GetValue() == capitolati->GetId();
            const QUuid code = source.m_CodeInternal.GetValue();
            // The origin is passed on along a chain of copies: a source with origin X gives X, one
            // without gives its own code, and within the same archive an empty origin stays empty.
            const QUuid origin = source.m_CodeOrigin.IsNull() && !same ? code : source.m_CodeOrigin.GetValue();
            long tipoId = source.m_IdTipoElem.GetValue();
            if (tipoId)
                tipoId = RicodificaTipo(source.GetDatabase(), tipoId);
            target->AddNewLast(parent);
            if (tipoId)
                target->m_IdTipoElem.SetValue(tipoId);
            target->m_Codice = source.m_Codice;
            target->m_Titolo = source.m_Titolo;
            target->m_CodiceStampa = source.m_CodiceStampa;
            target->m_Description = source.m_Description;
            target->m_Text = source.m_Text;
            // The code is kept only while it is free in the target, and not within the same
            // archive, where the original already has it.
            const bool keepCode = !code.isNull() && !same && !target->FindItemByCodeInternal(code);
            if (keepCode)
                target->m_CodeInternal.SetValue(code);
            else
                target->m_CodeInternal.SetNewValue();
            target->m_CodeOrigin.SetValue(origin);
            id = target->Update();
            // The copy now has another code, so the source's code is remembered: if a second
            // archive of the same bank brings the same code, TrovaTarget finds this copy and no
            // other is made.
            if (!keepCode && !code.isNull())
                m_codici.insert(QStringLiteral("%1-%2").arg(banca).arg(VGuid::ToString(code)), id);
            ++m_contatori.create;
        }
        SetRevitRif(id, Riferimento());
        m_mappa.insert(Chiave(banca, idSource), id);
        m_generati.insert(id);
    } catch (const VException &e) {
        // An article holds those under it; one left out would look obsolete.
        Fine(e);
    }
}

// Turns a type id of the source into the id of the type with the same name in the target archive,
// creating it there with its colour and recoding data when missing. When the source has no such
// row or the name is empty, the id comes back unchanged.
long CGeneraCap::RicodificaTipo(VdbDatabase *source, long idTipo)
{
    VdbRecordsetBase rs(source);
    rs.Open(QStringLiteral("SELECT [Nome],[Colore],[InfoRicodifica] FROM [CapitolatiTipiElem] WHERE [IdTipoElem]=?"),
            VdbRecordsetBase::openReadOnly, {qlonglong(idTipo)});
    if (rs.IsEOF())
        return idTipo;
    QString nome;
    rs.GetFieldValue(0, nome);
    if (nome.isEmpty())
        return idTipo;
    VCapitolati *capitolati = Target();
    VCapitolatiArticoliTipiInfo info;
    if (capitolati->GetTipiTable()->GetCachedItem(nome, info))
        return info.m_id;
    long colore = 0;
    rs.GetFieldValue(1, colore);
    QByteArray ricodifica;
    rs.GetFieldValue(2, ricodifica);
    VCapitolatiArticoliTipiTable tipi(capitolati->GetDatabase());
    tipi.Open(capitolati->GetId());
    tipi.AddNewLast(0);
    tipi.m_Nome.SetValue(nome);
    tipi.m_Colore.SetValue(colore);
    tipi.m_InfoRicodifica.SetValue(ricodifica);
    tipi.SetRicodificaInfos();
    const long id = tipi.Update();
    tipi.Close();
    // The type was written through a separate recordset, so it is added to the cache by hand; the
    // next article of this type then finds it above and does not create it twice.
    VCapitolatiArticoliTipiInfo created(capitolati->GetId(), id, nome, colore);
    created.m_ricodifica = VCapitolatiArticoliTipiTable::LoadRicodifica(ricodifica);
    capitolati->GetTipiTable()->AddCachedItem(created);
    return id;
}

void CGeneraCap::SetRevitRif(long id, const QString &text)
{
    ScriviRiferimento(id, text, &VCapitolatiArtsRevitRifTable::m_IdArticolo);
}

void CGeneraCap::CopyEditorRif(int banca, VCapitolatiArticoliTable &source, long idSource)
{
    VCapitolati *capitolati = Target();
    const long idTarget = m_mappa.value(Chiave(banca, idSource), 0);
    if (!capitolati || !idTarget)
        return;
    try {
        VCapitolatiEditorRifTable from(source.GetDatabase());
        from.Open(source.GetArchiveValue(), idSource);
        std::unique_ptr<VCapitolatiEditorRifTable> to;
        for (auto *row = from.GetFirst(); row; row = row->GetNext()) {
            from.MoveItem(row);
            if (!to) {
                to = std::make_unique<VCapitolatiEditorRifTable>(capitolati->GetDatabase());
                to->Open(capitolati->GetId(), idTarget);
            }
            // A reference to an article that was not copied gets 0 but is still written, with its
            // code and title.
            const long ref = m_mappa.value(Chiave(banca, from.m_IdArticolo.GetValue()), 0);
            // A repeated run finds the reference it copied before.
            bool present = false;
            // Both the target article and m_CodeRif must agree: two references to article 7 with
            // different codes are both kept.
            for (auto *t = to->GetFirst(); t && !present; t = t->GetNext())
                present = Genera::Buffered(*to, t->GetBookmark(), to->m_IdArticolo).toLongLong() == ref
                       && Genera::Buffered(*to, t->GetBookmark(), to->m_CodeRif).toString() == from.m_CodeRif.GetText();
            if (present)
                continue;
            to->AddNewLast(0);
            to->m_IdHolder.SetValue(idTarget);
            to->m_IdArticolo.SetValue(ref);
            to->m_CodeRif = from.m_CodeRif;
            to->m_Codice = from.m_Codice;
            to->m_Titolo = from.m_Titolo;
            to->Update();
        }
    } catch (const VException &e) {
        Fine(e);
    }
}

void CGeneraCap::DeleteObsolete()
{
    VCapitolati *capitolati = Target();
    // With an item that could not be reached, what it made may look obsolete.
    if (!capitolati || m_nonRaggiunti > 0)
        return;
    VCapitolatiArticoliTable *target = capitolati->GetArticoliTable();
    try {
        VCapitolatiEditorRifTable refs(capitolati->GetDatabase());
        refs.Open(capitolati->GetId(), 0);
        QSet<long> keep;
        VdbRecordsetForEach it(*target);
        while (it.next()) {
            Genera::Controlla(m_pProgress);
            if (!target->HasArticoloRevitData(it.id) || IsGenerated(it.id) || keep.contains(it.id))
                continue;
            QSet<long> subtree;
            bool handMade = false;
            VdbRecordsetForEach sub(*target, it.id, 1, 0);
            while (sub.next()) {
                subtree.insert(sub.id);
                if (sub.id != it.id && (IsGenerated(sub.id) || !target->HasArticoloRevitData(sub.id)))
                    handMade = true; // what the user added, or what this run still wants
            }
            bool referred = false;
            for (auto *r = refs.GetFirst(); r && !referred; r = r->GetNext()) {
                const VdbBookmark bm = r->GetBookmark();
                // Only references from outside the subtree count. If 20 and its child 21 refer to
                // each other, both may go; a reference to 21 held by 30 keeps them both.
                referred = subtree.contains(long(Genera::Buffered(refs, bm, refs.m_IdArticolo).toLongLong()))
                        && !subtree.contains(long(Genera::Buffered(refs, bm, refs.m_IdHolder).toLongLong()));
            }
            if (referred || handMade) {
                // Suppose chapter 10 is obsolete but holds 11, which the user added, and 12, also
                // obsolete. Article 11 keeps the chapter, and 12 stays too because the whole
                // subtree goes into keep.
                keep.unite(subtree);
                if (handMade)
                    ++m_contatori.mantenute;
                continue;
            }
            try {
                if (target->Delete(it.id, nullptr))
                    ++m_contatori.eliminate;
            } catch (const VException &e) {
                Prosegui(e);
            }
        }
    } catch (const VException &e) {
        Segnala(e);
    }
}
