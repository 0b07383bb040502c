/*
 * Readies the article assignments of the model's elements for the quantity rows. Prepara loads
 * their details, groups them by article and lists the price lists to copy; CopiaArchivio then
 * copies the assigned articles of one list into the measurement's internal price list and
 * redirects the assignments to the copies. The model's elements are changed in place, and the
 * groups move to the new keys along with them. Assignments that cannot be served stay in the model
 * and are marked in m_salti with the reason.
 */
#include "CGeneraCmpCntArticoli.h"

#include "CLumoServerApp.h"
#include "CQrzElemInfoLoadExtraInfo.h"
#include "CBancaDatiIlleggibile.h"
#include "CGeneraTarget.h"
#include "Genera_p.h"
#include "VElenco.h"
#include "VElencoTable.h"
#include "VMisure.h"

#include "VArchivi.h"

#include "VdbDatabase.h"
#include "VdbRecordsetForEach.h"
#include "VException.h"
#include "VPrompt.h"

#include <algorithm>

CGeneraCmpCntArticoli::CGeneraCmpCntArticoli(CLumoServerApp *app, CGeneraModello &modello, VMisure *misure)
    : m_pApp(app), m_modello(modello), m_pMisure(misure)
{
}

// Bank 1, archive 12 and article 345 give "1-12-345". The price table is not in the key, so
// assignments that differ only there share a group.
QString CGeneraCmpCntArticoli::GetGroupKey(const CQrzElemInfo::CQrzArtInfo &a)
{
    return QStringLiteral("%1-%2-%3").arg(a.bancaDati).arg(a.idArchivio).arg(a.idArticolo);
}

bool CGeneraCmpCntArticoli::ProprieSonoDelTipo(const CQrzElemInfo &e)
{
    return CQrzElemInfo::OwnRowsAreTheType(e.artInfos, e.inheritArt, e.typeArtInfos);
}

// 1 stands for the element's own assignments and 0 for those of its type, as in the own field of
// CGroupArtInfo. Own rows that merely repeat the type's are left out, so that they are not taken
// twice.
QList<int> CGeneraCmpCntArticoli::Liste(const CQrzElemInfo &e)
{
    QList<int> liste;
    if (!ProprieSonoDelTipo(e))
        liste << 1;
    if (e.inheritArt)
        liste << 0;
    return liste;
}

QList<CGeneraCmpCntArticoli::CGroupArtsInfo> CGeneraCmpCntArticoli::GetGruppi() const
{
    QList<CGroupArtsInfo> out;
    for (const CGroupArtsInfo &g : m_gruppi)
        if (!g.key.isEmpty())
            out << g;
    return out;
}

// Calls f with the place and a reference to each assignment, own list before type list. The lists
// must not grow or shrink during the walk, since f holds references into them.
template <typename F>
void CGeneraCmpCntArticoli::PerOgniAssegnazione(F &&f)
{
    for (int i = 0; i < m_modello.elementi.size(); ++i) {
        // A stop is looked for once in 256 elements, first at index 255.
        if ((i & 255) == 255)
            Genera::Controlla(progress);
        CQrzElemInfo &e = m_modello.elementi[i];
        for (int lista : Liste(e)) {
            auto &list = lista ? e.artInfos : e.typeArtInfos;
            for (int j = 0; j < list.size(); ++j)
                f(CGroupArtInfo{i, lista, j}, list[j]);
        }
    }
}

// Resolves the stored indices again, so they hold only while the elements and their lists keep
// their order and size.
CQrzElemInfo::CQrzArtInfo &CGeneraCmpCntArticoli::Assegnazione(const CGroupArtInfo &g)
{
    CQrzElemInfo &e = m_modello.elementi[g.elemento];
    return g.own ? e.artInfos[g.posizione] : e.typeArtInfos[g.posizione];
}

// m_indice maps a key to its place in m_gruppi. A new key is appended, so groups stay in the order
// in which their keys were first met.
void CGeneraCmpCntArticoli::Aggiungi(const QString &key, const CGroupArtInfo &g)
{
    auto it = m_indice.constFind(key);
    if (it == m_indice.cend()) {
        it = m_indice.insert(key, int(m_gruppi.size()));
        m_gruppi.append({key, {}});
    }
    m_gruppi[*it].entries.append(g);
}

// The group of an old key joins the group of the new key, after its entries.
void CGeneraCmpCntArticoli::Sposta(const QString &from, const QString &to)
{
    const auto it = m_indice.constFind(from);
    if (it == m_indice.cend() || from == to)
        return;
    // The place is copied out because removing the key invalidates the iterator.
    const int index = *it;
    m_indice.remove(from);
    // A copy of the entries is needed: Aggiungi may append to m_gruppi and move its contents in
    // memory.
    const QList<CGroupArtInfo> entries = m_gruppi[index].entries;
    // Erasing the group instead would shift the later ones and make their places in m_indice
    // wrong.
    m_gruppi[index].key.clear(); // a removed group keeps its place empty
    m_gruppi[index].entries.clear();
    for (const CGroupArtInfo &g : entries)
        Aggiungi(to, g);
}

// With copia the price lists of bank 0 are copied like those of the other banks; without it they
// are only attached. With segnala the redirected references are also collected in m_modifiche.
void CGeneraCmpCntArticoli::Prepara(bool copia, bool segnala)
{
    m_gruppi.clear();
    m_indice.clear();
    m_modifiche.clear();
    m_modificheViste.clear();
    m_elementiModificati.clear();
    m_salti.clear();
    m_copiati = 0;
    for (QList<long> &l : m_daCopiare)
        l.clear();

    m_bancheIllegibili.clear();
    CQrzElemInfoLoadExtraInfo loader(m_pApp, &m_modello.elementi, &m_modello.tipi, nullptr);
    // A bank that cannot be opened is said in the summary, under the
    // assignments it leaves unreached; any other failure as it comes.
    loader.SetErrorSink([this](quint8 bank, const VException &e) {
        const auto *banca = dynamic_cast<const CBancaDatiIlleggibile *>(&e);
        if (!banca) {
            e.ReportError(VPrompt::MB_OK);
            return;
        }
        // Line breaks become slashes to keep the message on one log line.
        qCWarning(lcGenera).noquote() << QStringLiteral("GeneraCmpCnt: data bank %1 cannot be read, its assignments are not reached:").arg(bank)
                                      << QString(e.message()).replace(QLatin1Char('\n'), QStringLiteral(" / "));
        m_bancheIllegibili << banca->userMessage();
    });
    loader.SetProgress(progress);
    // Has to come before the grouping, which builds its keys from the assignments as the loader
    // leaves them.
    loader.Load(nullptr, nullptr, true);
    Genera::Controlla(progress);

    const long own = m_pMisure->GetId();
    QSet<long> attached;
    PerOgniAssegnazione([&](const CGroupArtInfo &g, const CQrzElemInfo::CQrzArtInfo &a) {
        Aggiungi(GetGroupKey(a), g);
        if (a.idArchivio == 0) {
            // The article was found in no price list of its bank.
            VdbDatabase *db = a.bancaDati <= 2 ? m_pApp->GetBancaDatiDatabase(a.bancaDati) : nullptr;
            // With the bank open the article is really missing; with the bank closed or its number
            // above 2, it could not be looked for.
            m_salti.insert(Chiave(g.elemento, g.own, g.posizione), db && db->IsOpen() ? Mancante : NonRaggiunta);
        } else if (a.bancaDati == 0 && !copia) {
            // However many assignments name the same price list, it is attached once.
            if (!attached.contains(a.idArchivio)) {
                attached.insert(a.idArchivio);
                m_pMisure->AddElenco(a.idArchivio);
            }
        } else if (a.idArchivio != own && !m_daCopiare[a.bancaDati].contains(a.idArchivio)) {
            // Only noted here: copying now would change assignments and groups in the middle of
            // the walk.
            m_daCopiare[a.bancaDati].append(a.idArchivio);
        }
    });
    bool copied = false;
    // The lists were complete before the first copy and leave out the measurement's own id, so
    // assignments redirected by one copy are not picked up by a later one.
    for (int banca = 0; banca <= 2; ++banca) {
        for (long idArchivio : std::as_const(m_daCopiare[banca])) {
            CopiaArchivio(banca, idArchivio, segnala);
            copied = true;
        }
    }
    if (copied) {
        m_pMisure->Refresh();
        // A failure to refresh the open archives does not end the run.
        try {
            m_pApp->RefreshOpenArchivi();
        } catch (const VException &) {
        }
    }
}

// True when `key` was in the set already; it is there afterwards.
bool CGeneraCmpCntArticoli::Contains(QSet<QString> &set, const QString &key)
{
    // One insertion both tests and adds: an unchanged size means the key was there.
    const qsizetype before = set.size();
    set.insert(key);
    return set.size() == before;
}

// Marks every assignment to this archive of this bank, replacing a reason noted earlier.
void CGeneraCmpCntArticoli::Salta(int banca, long idArchivio, Salto salto)
{
    PerOgniAssegnazione([&](const CGroupArtInfo &g, const CQrzElemInfo::CQrzArtInfo &a) {
        if (a.bancaDati == banca && a.idArchivio == idArchivio)
            m_salti.insert(Chiave(g.elemento, g.own, g.posizione), salto);
    });
}

// Gives the ids of all rows of the price list, or an empty set when it has no table.
QSet<long> CGeneraCmpCntArticoli::Righe(VElenco &elenco)
{
    QSet<long> ids;
    if (VElencoTable *table = elenco.GetTable()) {
        VdbRecordsetForEach it(*table);
        while (it.next())
            ids.insert(it.id);
    }
    return ids;
}

// Works in three steps: select the assigned articles in the source, copy the selection, then
// redirect the assignments through the id maps the copy fills.
void CGeneraCmpCntArticoli::CopiaArchivio(int banca, long idArchivio, bool segnala)
{
    VdbDatabase *db = m_pApp->GetBancaDatiDatabase(quint8(banca));
    VElenco *interno = m_pMisure->GetElencoInterno();
    if (!db || !db->IsOpen() || !interno) {
        Salta(banca, idArchivio, NonRaggiunta);
        return;
    }
    VElenco source;
    // Past the source's opening, a failure is the copy's: the internal
    // price list refused it.
    bool copia = false;
    try {
        if (!source.Open(db, idArchivio, 1) || !source.GetTable()) {
            Salta(banca, idArchivio, NonRaggiunta);
            return;
        }
        VElencoTable *articoli = source.GetTable();
        // Clears earlier marks, so that just the articles selected below are copied.
        articoli->ResetSelect();
        // Every assignment of this archive: its article selected, or marked missing.
        QList<CGroupArtInfo> voci;
        QSet<long> assegnati;
        PerOgniAssegnazione([&](const CGroupArtInfo &g, const CQrzElemInfo::CQrzArtInfo &a) {
            if (a.bancaDati != banca || a.idArchivio != idArchivio)
                return;
            voci.append(g);
            if (auto *item = articoli->Get(long(a.idArticolo))) {
                item->SetAttrib(1);
                assegnati.insert(long(a.idArticolo));
            } else {
                m_salti.insert(Chiave(g.elemento, g.own, g.posizione), Mancante);
            }
        });
        QHash<long, long> mapArticoli;
        QHash<long, long> mapPrezzari;
        // Starts from the internal price list's own options, takes overwriting out and forces the
        // others on.
        const int options = (interno->GetOpzioniCopia() & ~VElenco::kCopiaSovrascrivi) | VElenco::kCopiaPrezzi | VElenco::kCopiaTipologie
                          | VElenco::kCopiaCapitoli | VElenco::kCopiaRiusa | VElenco::kCopiaCodiceInterno;
        {
            // The copy of a bank's articles lets the window answer; a stop
            // there copies nothing and ends the run below.
            struct Scollega {
                VElenco *e;
                // Detaches the progress on every way out, also when the copy throws.
                ~Scollega() { e->SetProgress(nullptr); }
            } scollega{interno};
            interno->SetProgress(progress);
            copia = true;
            // Must be read before the copy. If the list held 10 and 11, and articles 7 and 8 map
            // to 11 and 12, only article 8 is counted.
            const QSet<long> prima = Righe(*interno);
            interno->CopySelectedArticoli(&source, mapArticoli, mapPrezzari, options, true, true);
            // Only what the copy wrote anew counts: an article it found in
            // the internal price list from an earlier run was not copied.
            for (long id : std::as_const(assegnati))
                if (const auto it = mapArticoli.constFind(id); it != mapArticoli.cend() && !prima.contains(*it))
                    ++m_copiati;
        }
        // Checked before the first redirection, so a stop here leaves this archive's assignments
        // as they were.
        Genera::Controlla(progress);

        qint64 passi = 0;
        for (const CGroupArtInfo &g : std::as_const(voci)) {
            if ((++passi & 255) == 0)
                Genera::Controlla(progress);
            CQrzElemInfo::CQrzArtInfo &a = Assegnazione(g);
            // Only an assignment whose article was copied is redirected to
            // the copy; any other keeps its article.
            if (m_salti.contains(Chiave(g.elemento, g.own, g.posizione)) || !mapArticoli.contains(a.idArticolo)) {
                m_salti.insert(Chiave(g.elemento, g.own, g.posizione), Mancante);
                continue;
            }
            CChangedArtInfo c;
            c.oldBanca = a.bancaDati;
            c.oldArchivio = a.idArchivio;
            c.oldArticolo = a.idArticolo;
            c.oldPrezzario = a.prezzoTable;
            // Taken before the fields change, because Sposta needs the key under which the group
            // is still filed.
            const QString oldKey = GetGroupKey(a);
            a.bancaDati = 0;
            a.idArchivio = qint32(m_pMisure->GetId());
            // A price table the copy did not map keeps its id.
            if (const auto it = mapPrezzari.constFind(a.prezzoTable); it != mapPrezzari.cend())
                a.prezzoTable = qint32(*it);
            a.idArticolo = qint32(mapArticoli.value(a.idArticolo));
            // Changes are told apart by old price table too: 1-12-345 under tables 3 and 4 gives
            // two entries, however many assignments share each.
            c.newBanca = a.bancaDati;
            c.newArchivio = a.idArchivio;
            c.newArticolo = a.idArticolo;
            c.newPrezzario = a.prezzoTable;
            // Each article once, without looking through all the changes
            // for every one of 10^5 assignments.
            if (segnala && !Contains(m_modificheViste, oldKey + u'-' + QString::number(c.oldPrezzario)))
                m_modifiche.append(c);
            // Noted even without segnala; the key is the element's index in the model.
            m_elementiModificati.insert(g.elemento, 1);
            // The first redirected assignment takes its whole group along; later ones with the
            // same old key find no group there and change nothing.
            Sposta(oldKey, GetGroupKey(a));
        }
    } catch (const VException &e) {
        // What this archive could not give is skipped; its earlier rows
        // stay. The copy into the internal price list is part of the run.
        try {
            // Closing has its own try so that a second failure does not hide the first, which is
            // still to be handled.
            source.Close();
        } catch (const VException &) {
        }
        // The flag tells the two cases apart: before the copy began, only this archive is given up
        // and its assignments are marked as not reached.
        if (copia)
            Genera::Fine(m_pMisure->GetDatabase(), e);
        Genera::Prosegui(m_pMisure->GetDatabase(), e);
        Salta(banca, idArchivio, NonRaggiunta);
        return;
    }
    // The articles are copied and the assignments redirected by now, so a failure to close the
    // source is ignored.
    try {
        source.Close();
    } catch (const VException &) {
    }
}
