/*
 * Turns article assignments into measurement rows and quantity rows, and deletes the rows that
 * earlier runs made and this one no longer does. GeneraRighe loads the archive's rows into hash
 * tables, prepares the statements and walks the groups, first under one transaction and, if a row
 * is refused, again with a save point for each row. A text key stored beside each quantity row
 * links it to its assignment, so a later run updates it instead of adding another. The walk
 * records the rows it kept and the keys it protects; EliminaRigheObsolete relies on both and must
 * run after it.
 */
#include "CGeneraCmpCntRighe.h"
#include "Genera_p.h"
#include "GeneraTesti_p.h"
#include "CGeneraTarget.h"

#include "CElemQtaParser.h"
#include "CalcolaQuantitaArticolo.h"
#include "VMisure.h"
#include "VMisureCalcolate.h"
#include "VMisureItem.h"
#include "VMisureTable.h"

#include "VdbCommand.h"
#include "VdbDatabase.h"
#include "VdbRecordset.h"
#include "VdbTransaction.h"
#include "VEditorRtfToText.h"
#include "VException.h"
#include "VNumberInfo.h"

#include <QSqlQuery>

#include <algorithm>
#include <optional>

namespace {

// An empty text goes to the database as NULL. An empty string would hash differently from NULL in
// fingerprint(), and the two sides of the comparison must agree on one form.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}



// Fingerprints of texts that may be null, to compare a stored row with
// what the run would write without keeping every text in memory.
size_t fingerprint(std::initializer_list<QVariant> texts)
{
    // The separator after each text keeps the borders in the hash: "ab","c" and "a","bc" join
    // differently. Null gets a mark of its own, so it differs from an empty text. The seed is
    // fixed so that hashes taken at different moments can be compared.
    QString joined;
    for (const QVariant &t : texts) {
        joined += t.isNull() ? QStringLiteral("\x1E") : t.toString();
        joined += QChar(0x1F);
    }
    return qHash(joined, size_t(0x5EED));
}

// What a quantity row is to hold, column by column.
struct Riga {
    QVariant descrizione; // plain text; null leaves the row's
    QVariant dims[4];
    QVariant formula;
    CGeneraCmpCntValori::Targets targets;
};

// The column list of the target ids: the 20 categories, then the zone.
QString colonneTarget()
{
    // The SELECT, INSERT and UPDATE statements all take their target columns from here, and the
    // values are read and bound by position. The order must therefore match that of Targets, and
    // the count must match kTargets.
    QStringList c;
    for (int i = 1; i <= 20; ++i)
        c << QStringLiteral("[IdCategoria%1]").arg(i);
    c << QStringLiteral("[IdZona]");
    return c.join(QLatin1Char(','));
}

// Thrown out of a pass without a save point per row at its first refusal.
struct Rifiuto {
};

// A row's own save point, in the pass that writes each row under one;
// nothing in the pass that writes them all under one.
class SalvaRiga {
public:
    // With attiva false there is no transaction and Tieni does nothing. With it true, leaving the
    // scope before Tieni, as when a statement throws, gives up what was written since the
    // construction.
    SalvaRiga(VdbDatabase *db, bool attiva)
    {
        if (attiva)
            m_trans.emplace(db);
    }
    void Tieni()
    {
        if (m_trans)
            m_trans->CommitTrans();
    }

private:
    std::optional<VdbTransaction> m_trans;
};

} // namespace

CGeneraCmpCntRighe::CGeneraCmpCntRighe(CGeneraModello &modello, CGeneraCmpCntArticoli &articoli, CGeneraCmpCntValori &valori,
                                       VMisure *misure)
    : m_modello(modello), m_articoli(articoli), m_valori(valori), m_pMisure(misure)
{
}

CGeneraCmpCntRighe::~CGeneraCmpCntRighe()
{
    Genera::LiberaAParte(std::move(m_quantita), std::move(m_rif), std::move(m_misure), std::move(m_rifMisura), std::move(m_rifChiave),
                         std::move(m_ordine), std::move(m_kept), std::move(m_protette));
}

// The text that ties a quantity row to its assignment from run to run. For element key E1, type
// key K9 and sequence 3 it is "E1-K9#3" for the element's own list and "E1-K9#T3" for the type's.
// Changing this layout would leave the stored references unmatched, so their rows would be made
// anew.
QString CGeneraCmpCntRighe::Chiave(const CQrzElemInfo &e, const CQrzElemInfo::CQrzArtInfo &a, bool own)
{
    return QStringLiteral("%1-%2#%3%4").arg(e.elemKey, e.typeKey, own ? QString() : QStringLiteral("T")).arg(a.sequenza);
}

// Replaces each parameter name in double quotes with its value, written with the decimal sign of
// the given quantity format. A quoted name that is no parameter stays as it is, quotes included,
// and after an unpaired quote the rest of the text is copied unchanged.
QString CGeneraCmpCntRighe::Sostituisci(const QString &text, const QList<CQrzElemInfo::CQrzParamInfo> &params, const QString &format)
{
    if (!text.contains(QLatin1Char('"')))
        return text;
    // Rows share a handful of formats: each is read once.
    static thread_local QHash<QString, QString> decimals;
    auto dec = decimals.constFind(format);
    if (dec == decimals.cend()) {
        VNumberInfo info;
        VNumberGetInfo(format, info);
        dec = decimals.insert(format, info.decimal.isEmpty() ? QStringLiteral(",") : info.decimal);
    }
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(QLatin1Char('"'), i);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char('"'), open + 1);
        if (close < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, open - i);
        const CQrzElemInfo::CQrzParamInfo *p = CQrzElemInfo::FindParam(params, QStringView(text).mid(open + 1, close - open - 1));
        if (!p) {
            out += text.mid(open, close - open + 1);
        } else {
            // Ten decimals, then trailing zeros and a bare point are cut: 2.5 becomes
            // "2.5000000000", then "2.5", and "2,5" with a decimal comma. The test for the point
            // stops the cutting at whole numbers, so 10 stays "10" and does not shrink to "1".
            QString n = QString::number(p->value, 'f', 10);
            while (n.contains(QLatin1Char('.')) && (n.endsWith(QLatin1Char('0')) || n.endsWith(QLatin1Char('.'))))
                n.chop(1);
            n.replace(QLatin1Char('.'), *dec);
            // The brackets keep a minus sign from meeting an operator before it: with L = -3,
            // 2*"L" becomes 2*(-3).
            out += p->value < 0 ? QLatin1Char('(') + n + QLatin1Char(')') : n;
        }
        i = close + 1;
    }
    return out;
}

QString CGeneraCmpCntRighe::ChiaveArticolo(long archivio, long articolo, long prezzario)
{
    return QStringLiteral("%1|%2|%3").arg(archivio).arg(articolo).arg(prezzario);
}

// Fills the lookup tables with what the archive holds before the run. Both passes of GeneraRighe
// work from this one reading; rows inserted later are not added to m_quantita or m_rif. The
// argument is only the size to reserve.
void CGeneraCmpCntRighe::Carica(qsizetype righe)
{
    VdbDatabase *db = m_pMisure->GetDatabase();
    const qlonglong id = m_pMisure->GetId();
    m_misure.clear();
    VMisureTable *misure = m_pMisure->GetTable();
    const bool sblocca = m_pMisure->IsSbloccaVincoli();
    for (auto *item = misure->GetFirst(); item; item = item->GetNext()) {
        // A locked measurement row is left out of the lookup, so new quantity rows for its article
        // go to another measurement row, created if need be. With the locks released it takes part
        // like the others.
        if (!sblocca && item->IsBloccata())
            continue;
        const VdbBookmark bm = item->GetBookmark();
        const QString key = ChiaveArticolo(long(Genera::Buffered(*misure, bm, misure->m_IdArchivio).toLongLong()),
                                           long(Genera::Buffered(*misure, bm, misure->m_IdArticolo).toLongLong()),
                                           long(Genera::Buffered(*misure, bm, misure->m_IdPrezzario).toLongLong()));
        // When several measurement rows hold the same article and price table, the first in table
        // order receives the new quantity rows.
        if (!m_misure.contains(key))
            m_misure.insert(key, item->GetId());
    }
    m_quantita.clear();
    m_ordine.clear();
    // Room for as many rows as this run makes (a run again over the same
    // model finds about that many): growing a table of 10^5 entries step
    // by step rehashes it whole, a wait the window would show.
    m_quantita.reserve(righe);
    QSqlQuery q = db->Query(QStringLiteral("SELECT [Id],[IdMisura],[InsOrder],[DescrizioneView],[PartiUguali],[Lunghezza],[Larghezza],[Altezza],"
                                           "[Formula],%1 FROM [MisureQuantita] WHERE [IdArchivio]=?")
                                .arg(colonneTarget()),
                            {id});
    Genera::Fase(progress, GeneraTesti::Testo(GeneraTesti::FaseLettura), 2);
    qint64 lette = 0;
    while (q.next()) {
        if ((++lette & 1023) == 0)
            Genera::Controlla(progress);
        Quantita r;
        r.idMisura = long(q.value(1).toLongLong());
        r.ordine = long(q.value(2).toLongLong());
        r.descrizione = fingerprint({q.value(3)});
        r.testi = fingerprint({q.value(4), q.value(5), q.value(6), q.value(7), q.value(8)});
        // The targets start at column 9, after the nine fixed ones. NULL is kept as 0, which
        // stands for no target here and in GeneraRiga.
        for (int t = 0; t < CGeneraCmpCntValori::kTargets; ++t)
            r.targets[size_t(t)] = q.value(9 + t).isNull() ? 0 : qint32(q.value(9 + t).toLongLong());
        // The highest InsOrder of each measurement row, starting from 0; a new quantity row takes
        // the next number.
        long &ordine = m_ordine[r.idMisura];
        ordine = std::max(ordine, r.ordine);
        m_quantita.insert(long(q.value(0).toLongLong()), r);
    }
    q.finish();
    m_rif.clear();
    m_rifMisura.clear();
    m_rifChiave.clear();
    m_rif.reserve(righe);
    m_rifMisura.reserve(righe);
    m_rifChiave.reserve(righe);
    // Read in the order of the archive's index, not sorted by the database:
    // that sort reads every reference before handing out the first, one wait
    // the window would show. They are put in table order here, in steps.
    QSqlQuery refs = db->Query(QStringLiteral("SELECT [Id],[IdMisura],[IdQuantita],[Riferimento] FROM [MisureRifQta] WHERE [IdArchivio]=?"),
                               {id});
    Genera::Passo(progress);
    while (refs.next()) {
        if ((++lette & 1023) == 0)
            Genera::Controlla(progress);
        m_rif.append({long(refs.value(0).toLongLong()), long(refs.value(1).toLongLong()), long(refs.value(2).toLongLong()),
                      Genera::Folded(refs.value(3).toString())});
    }
    refs.finish();
    Genera::OrdinaAPassi(m_rif, [](const Riferimento &a, const Riferimento &b) { return a.id < b.id; }, progress);
    // The lookups hold positions in m_rif, so the list must not be sorted or shortened after this.
    // Going by ascending id, m_rifMisura keeps the oldest reference of a measurement row and key,
    // while m_rifChiave keeps all positions of a key.
    for (int index = 0; index < int(m_rif.size()); ++index) {
        if ((++lette & 1023) == 0)
            Genera::Controlla(progress);
        const Riferimento &r = m_rif.at(index);
        if (!m_rifMisura.contains({r.idMisura, r.chiave}))
            m_rifMisura.insert({r.idMisura, r.chiave}, index);
        m_rifChiave[r.chiave].append(index);
    }
}

// Opens the statements once for both passes. Parameters are bound by position, so GeneraRiga must
// add its values in the order of the columns here: on insert the twelve fixed columns and then the
// targets, on update the dimensions, the formula, the targets and last the id.
void CGeneraCmpCntRighe::Prepara()
{
    VdbDatabase *db = m_pMisure->GetDatabase();
    QStringList marks;
    for (int i = 0; i < CGeneraCmpCntValori::kTargets; ++i)
        marks << QStringLiteral("?");
    m_inserisci.Open(db, QStringLiteral("INSERT INTO [MisureQuantita] ([IdArchivio],[IdMisura],[InsOrder],[Descrizione],[DescrizioneView],"
                                        "[Disegno],[DisegnoView],[PartiUguali],[Lunghezza],[Larghezza],[Altezza],[Formula],%1) "
                                        "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,%2)")
                             .arg(colonneTarget(), marks.join(QLatin1Char(','))));
    m_inserisci.LoadParameters();
    m_inserisciRif.Open(db, QStringLiteral("INSERT INTO [MisureRifQta] ([IdArchivio],[IdMisura],[IdQuantita],[Riferimento]) VALUES (?,?,?,?)"));
    m_inserisciRif.LoadParameters();
    QStringList sets;
    for (const QString &c : {QStringLiteral("[PartiUguali]"), QStringLiteral("[Lunghezza]"), QStringLiteral("[Larghezza]"),
                             QStringLiteral("[Altezza]"), QStringLiteral("[Formula]")})
        sets << c + QStringLiteral("=?");
    for (const QString &c : colonneTarget().split(QLatin1Char(',')))
        sets << c + QStringLiteral("=?");
    // The value is the module's to compute again.
    sets << QStringLiteral("[Valore]=NULL");
    m_aggiorna.Open(db, QStringLiteral("UPDATE [MisureQuantita] SET %1 WHERE [Id]=?").arg(sets.join(QLatin1Char(','))));
    m_aggiorna.LoadParameters();
    // A second update that also writes the description. The plain one leaves the stored
    // description alone, for elements without a name.
    m_aggiornaDescrizione.Open(db, QStringLiteral("UPDATE [MisureQuantita] SET [Descrizione]=?,[DescrizioneView]=?,%1 WHERE [Id]=?")
                                       .arg(sets.join(QLatin1Char(','))));
    m_aggiornaDescrizione.LoadParameters();
}

// A reference whose quantity row now lies under another measurement row:
// the user moved the row.
bool CGeneraCmpCntRighe::Spostata(const Riferimento &r) const
{
    const auto it = m_quantita.constFind(r.idQuantita);
    return it != m_quantita.cend() && it->idMisura != r.idMisura;
}

// Returns the position in m_rif of the reference to reuse, or -1. The one under the expected
// measurement row comes first, provided its quantity row still exists there. A result of 0 or more
// guarantees that the quantity row is in m_quantita.
int CGeneraCmpCntRighe::TrovaRiferimento(long idMisura, const QString &key) const
{
    const QString k = Genera::Folded(key);
    if (const auto it = m_rifMisura.constFind({idMisura, k}); it != m_rifMisura.cend()) {
        const Riferimento &r = m_rif.at(*it);
        if (m_quantita.contains(r.idQuantita) && !Spostata(r))
            return *it;
    }
    // Next, a row the user moved is matched by key alone, so it is updated where it now lies and
    // not made a second time. A reference that lies unmoved under another measurement row does not
    // count: the assignment then has another article, and a new row is made.
    for (int index : m_rifChiave.value(k))
        if (Spostata(m_rif.at(index)))
            return index;
    return -1;
}

long CGeneraCmpCntRighe::TrovaMisura(const CQrzElemInfo::CQrzArtInfo &a) const
{
    return m_misure.value(ChiaveArticolo(a.idArchivio, a.idArticolo, a.prezzoTable), 0);
}

long CGeneraCmpCntRighe::CreaMisura(const CQrzElemInfo::CQrzArtInfo &a)
{
    // A row of the run as the quantity rows: a refusal undoes it alone.
    SalvaRiga salvaMisura(m_pMisure->GetDatabase(), m_ognunaASe);
    VMisureTable *misure = m_pMisure->GetTable();
    // Counted before anything is written, so that GeneraRighe reloads the table in memory even
    // when the creation fails halfway.
    ++m_misureCreate;
    misure->AddNewLast(0);
    misure->m_IdArticolo.SetValue(a.idArticolo);
    misure->m_IdArchivio.SetValue(a.idArchivio);
    misure->m_IdPrezzario.SetValue(a.prezzoTable);
    misure->m_Tipo.SetValue(1);
    misure->m_FormatoQuantita.SetValue(a.qtaFormat);
    m_pMisure->GetCalcolate()->LoadMisuraPrezzo(nullptr, false, true, false);
    const long id = misure->Update();
    misure->CopyRiferimenti();
    salvaMisura.Tieni();
    // Entered only once the row is written, so a refused one is not found by the next assignment
    // with the same article.
    m_misure.insert(ChiaveArticolo(a.idArchivio, a.idArticolo, a.prezzoTable), id);
    return id;
}

// Marks the key of an assignment that could not be written, so that EliminaRigheObsolete keeps the
// row made for it earlier. The key is folded because the stored references are compared in folded
// form.
void CGeneraCmpCntRighe::Proteggi(const CQrzElemInfo &e, const CQrzElemInfo::CQrzArtInfo &a, bool own)
{
    if (!e.elemKey.isEmpty())
        m_protette.insert(Genera::Folded(Chiave(e, a, own)));
}

// Most runs need no save points, so the first pass writes everything under one transaction. The
// first refusal throws Rifiuto, which undoes that pass as a whole, and the second pass isolates
// each row so that only the refused ones are lost.
bool CGeneraCmpCntRighe::GeneraRighe()
{
    const QList<CGeneraCmpCntArticoli::CGroupArtsInfo> gruppi = m_articoli.GetGruppi();
    qint64 voci = 0;
    for (const auto &group : gruppi)
        voci += group.entries.size();
    Carica(voci);
    Prepara();
    VdbDatabase *db = m_pMisure->GetDatabase();
    {
        // Taken before the transaction starts, so that it matches the state a rollback returns to.
        const Memoria prima = Ricorda();
        VdbTransaction tutte(db);
        try {
            const bool riuscita = Passata(gruppi, voci, false);
            tutte.CommitTrans();
            return riuscita;
        } catch (const Rifiuto &) {
        }
        // The database is back where the pass began: so is what the run
        // knows, the measurement rows in memory among it.
        tutte.RollbackTrans();
        Ripristina(prima);
        if (m_misureCreate > 0)
            m_pMisure->GetTable()->ResyncAll();
    }
    qCInfo(lcGenera).noquote() << QStringLiteral("GeneraCmpCnt: a row was refused; the rows are written again, each on its own");
    return Passata(gruppi, voci, true);
}

// Copies what a pass changes and does not reset by itself. The kept and protected sets and the
// reason are cleared at the start of Passata, and m_quantita and m_rif keep the values Carica
// read.
CGeneraCmpCntRighe::Memoria CGeneraCmpCntRighe::Ricorda() const
{
    return {m_misure, m_ordine, m_contatori, m_valori.GetIndici()};
}

void CGeneraCmpCntRighe::Ripristina(const Memoria &memoria)
{
    m_misure = memoria.misure;
    m_ordine = memoria.ordine;
    m_contatori = memoria.contatori;
    m_valori.SetIndici(memoria.valori);
}

// Called first in each handler. In the pass without save points it does not return: Rifiuto is no
// VException, so it passes the handlers of Passata and reaches GeneraRighe. In the pass by single
// rows it returns at once and the handler goes on to count the refusal.
void CGeneraCmpCntRighe::Riprova(const VException &ex) const
{
    if (m_ognunaASe)
        return;
    // A connection gone took the whole run's work with it.
    VdbDatabase *db = m_pMisure->GetDatabase();
    if (db->IsConnectionLost())
        Genera::Prosegui(db, ex);
    throw Rifiuto();
}

bool CGeneraCmpCntRighe::Passata(const QList<CGeneraCmpCntArticoli::CGroupArtsInfo> &gruppi, qint64 voci, bool ognunaASe)
{
    m_ognunaASe = ognunaASe;
    m_misureCreate = 0;
    m_kept.clear();
    m_protette.clear();
    m_motivo.clear();
    m_dettaglio.clear();
    bool failed = false;
    CElemQtaParser parser;
    parser.SetSyntaxCheck(0);
    Genera::Fase(progress, GeneraTesti::Testo(GeneraTesti::FaseRighe), voci);
    for (const CGeneraCmpCntArticoli::CGroupArtsInfo &group : gruppi) {
        for (const CGeneraCmpCntArticoli::CGroupArtInfo &g : group.entries) {
            Genera::Passo(progress);
            const CQrzElemInfo &e = m_modello.elementi.at(g.elemento);
            const CQrzElemInfo::CQrzArtInfo &a = g.own ? e.artInfos.at(g.posizione) : e.typeArtInfos.at(g.posizione);
            try {
                parser.SetParams(&e.params);
                // An assignment with quantity zero makes no row and is not protected, so a row
                // made for it earlier becomes obsolete. The same holds for those the filter below
                // leaves out.
                if (CalcolaQuantitaArticolo(a, parser) == 0)
                    continue;
                // Filter 0 leaves out elements with flagB, 1 those with flagA, and 2 only those
                // with both flags set.
                if ((m_filtro == 0 && e.flagB) || (m_filtro == 1 && e.flagA) || (m_filtro == 2 && e.flagA && e.flagB))
                    continue;
                if (e.elemKey.isEmpty()) {
                    ++m_contatori.senzaChiave;
                    continue;
                }
                const auto salto = m_articoli.GetSalto(g.elemento, g.own, g.posizione);
                // An article can be used only when it lies in a price list reachable from the
                // archive itself, hence bank 0. An assignment not marked skipped but still
                // pointing to bank 2 counts as not reached; only the mark Mancante counts as
                // missing.
                if (salto != CGeneraCmpCntArticoli::NonSaltata || a.bancaDati != 0 || !m_pMisure->GetElenco(a.idArchivio)) {
                    ++(salto == CGeneraCmpCntArticoli::Mancante ? m_contatori.mancanti : m_contatori.nonRaggiunte);
                    Proteggi(e, a, g.own);
                    continue;
                }
                long idMisura = TrovaMisura(a);
                if (!idMisura)
                    idMisura = CreaMisura(a);
                // Zero means the row was refused and already counted in GeneraRiga; what remains
                // is to protect the earlier one.
                if (!GeneraRiga(idMisura, e, a, quint8(g.own)))
                    Proteggi(e, a, g.own);
            } catch (const VException &ex) {
                Riprova(ex);
                Genera::Prosegui(m_pMisure->GetDatabase(), ex);
                Rifiutata(ex);
                // Reached by refusals outside GeneraRiga, such as a measurement row that could not
                // be created.
                failed = true;
                Proteggi(e, a, g.own);
            }
        }
    }
    return !failed;
}

// Writes one quantity row, updating the one its key leads to or inserting a new one with its
// reference. Returns the row's id, or 0 when the database refused it in the pass by single rows.
long CGeneraCmpCntRighe::GeneraRiga(long idMisura, const CQrzElemInfo &e, const CQrzElemInfo::CQrzArtInfo &a, quint8 own)
{
    const QString key = Chiave(e, a, own);
    const int rif = TrovaRiferimento(idMisura, key);
    VdbDatabase *db = m_pMisure->GetDatabase();
    long idQuantita = 0;
    try {
        Riga riga;
        if (!e.name.isEmpty())
            riga.descrizione = e.name.toString();
        const CQrzSharedText *dims[4] = {&a.partiUguali, &a.lunghezza, &a.larghezza, &a.altezza};
        bool anyDim = false;
        for (int i = 0; i < 4; ++i) {
            riga.dims[i] = textOrNull(Sostituisci(*dims[i], e.params, a.qtaFormat));
            anyDim = anyDim || !dims[i]->isEmpty();
        }
        // The formula is used only when all four dimensions are blank; with a length of "3" and a
        // formula both given, the length is written and the formula is NULL.
        if (!anyDim && !a.formula.isEmpty())
            riga.formula = Sostituisci(a.formula, e.params, a.qtaFormat);
        const QByteArray descrizione = riga.descrizione.isNull() ? QByteArray() : riga.descrizione.toString().toUtf8();
        const QString view = riga.descrizione.isNull() ? QString() : VEditorRtfToText(descrizione, Genera::kDescrizioneView, 1);

        VdbValues values;
        for (const QVariant &d : riga.dims)
            values << d;
        values << riga.formula;
        if (rif >= 0) {
            idQuantita = m_rif.at(rif).idQuantita;
            Quantita &stored = m_quantita[idQuantita];
            // Starts from the stored targets, so that those Assegna leaves alone are written back
            // unchanged. A new row starts with all of them null.
            for (int t = 0; t < CGeneraCmpCntValori::kTargets; ++t)
                riga.targets[size_t(t)] = stored.targets[size_t(t)] ? QVariant(qlonglong(stored.targets[size_t(t)])) : QVariant();
            m_valori.Assegna(e, riga.targets);
            // Only a row that would change is written.
            bool changed = fingerprint({riga.dims[0], riga.dims[1], riga.dims[2], riga.dims[3], riga.formula}) != stored.testi
                        || (!riga.descrizione.isNull() && fingerprint({view}) != stored.descrizione);
            for (int t = 0; t < CGeneraCmpCntValori::kTargets && !changed; ++t)
                changed = riga.targets[size_t(t)].toLongLong() != stored.targets[size_t(t)];
            if (changed) {
                for (const QVariant &t : riga.targets)
                    values << t;
                values << qlonglong(idQuantita);
                VdbCommand &update = riga.descrizione.isNull() ? m_aggiorna : m_aggiornaDescrizione;
                // The two description values go in front because their columns come first in that
                // statement.
                if (!riga.descrizione.isNull())
                    values = VdbValues{descrizione, view} + values;
                update.SetParameterValues(values);
                SalvaRiga salvaRiga(db, m_ognunaASe);
                update.Execute();
                salvaRiga.Tieni();
            }
            // Counts the rows found again, including those that needed no writing.
            ++m_contatori.aggiornate;
        } else {
            m_valori.Assegna(e, riga.targets);
            const QByteArray disegno = e.elemNumber.toUtf8();
            // With a highest order of 7 under this measurement row the new one gets 8; under an
            // empty measurement row it gets 1.
            VdbValues insert{qlonglong(m_pMisure->GetId()), qlonglong(idMisura), qlonglong(++m_ordine[idMisura]),
                             riga.descrizione.isNull() ? QVariant() : QVariant(descrizione), riga.descrizione.isNull() ? QVariant() : QVariant(view),
                             disegno, VEditorRtfToText(disegno, Genera::kDescrizioneView, 1)};
            insert << values;
            for (const QVariant &t : riga.targets)
                insert << t;
            m_inserisci.SetParameterValues(insert);
            // The row and its reference go in together: a row without its
            // reference would be made again by every run.
            SalvaRiga salvaRiga(db, m_ognunaASe);
            m_inserisci.Execute();
            // Must be read before the next insert, which would put the reference's own id in its
            // place.
            idQuantita = long(db->GetLastInsertId());
            m_inserisciRif.SetParameterValues({qlonglong(m_pMisure->GetId()), qlonglong(idMisura), qlonglong(idQuantita), key});
            m_inserisciRif.Execute();
            salvaRiga.Tieni();
            ++m_contatori.create;
        }
        // Rows in this set survive EliminaRigheObsolete. A refused row does not get here and
        // relies on Proteggi.
        m_kept.insert(idQuantita);
        return idQuantita;
    } catch (const VException &ex) {
        Riprova(ex);
        // The row's save point is rolled back by now: on a server the run's
        // transaction goes on as on a file, unless the connection went.
        Genera::Prosegui(db, ex);
        Rifiutata(ex);
        return 0;
    }
}

// Counts and logs each refusal but keeps only the first reason that is not blank, for the summary.
// It must come after Riprova, or refusals of the undone pass would be logged as well.
void CGeneraCmpCntRighe::Rifiutata(const VException &ex)
{
    ++m_contatori.errori;
    qCWarning(lcGenera).noquote() << QStringLiteral("GeneraCmpCnt: a quantity row was not written: %1").arg(ex.fullMessage());
    if (m_motivo.isEmpty()) {
        const Genera::Interrotta causa = Genera::Causa(ex);
        m_motivo = causa.motivo.trimmed();
        m_dettaglio = causa.dettaglio;
    }
}

namespace {

// Deletes the rows of a table by id, a few hundred a statement: a statement
// a row would run the table's deletion triggers (the cascade of the rows
// that refer to it, which a server runs once per statement over all the
// rows it deleted) once for every row.
void eliminaPerId(VdbDatabase *db, const QString &table, const QList<qlonglong> &ids)
{
    // The full blocks share one prepared statement with 500 marks; a shorter last block needs a
    // statement of its own length. 1203 ids make two prepared runs of 500 and one statement for
    // 203. An empty list runs nothing.
    constexpr qsizetype kBlocco = 500;
    const auto statement = [&table](qsizetype n) {
        QStringList marks(n, QStringLiteral("?"));
        return QStringLiteral("DELETE FROM %1 WHERE [Id] IN (%2)").arg(table, marks.join(QLatin1Char(',')));
    };
    VdbCommand blocco;
    for (qsizetype at = 0; at < ids.size(); at += kBlocco) {
        const qsizetype n = std::min(kBlocco, ids.size() - at);
        VdbValues values;
        values.reserve(n);
        for (qsizetype i = at; i < at + n; ++i)
            values << ids.at(i);
        if (n < kBlocco) {
            db->Execute(statement(n), values);
            continue;
        }
        if (!blocco.IsOpen()) {
            blocco.Open(db, statement(kBlocco));
            blocco.LoadParameters();
        }
        blocco.SetParameterValues(values);
        blocco.Execute();
    }
}

} // namespace

// Deletes the rows whose references the last pass neither kept nor protected, then the measurement
// rows this leaves empty. It goes through the references read by Carica, so rows inserted in this
// run and rows without a reference are not candidates.
void CGeneraCmpCntRighe::EliminaRigheObsolete()
{
    VdbDatabase *db = m_pMisure->GetDatabase();
    VMisureTable *misure = m_pMisure->GetTable();
    const bool sblocca = m_pMisure->IsSbloccaVincoli();
    QList<long> svuotate;
    QSet<long> svuotateSet;
    long eliminate = 0;
    VdbTransaction trans(db);
    try {
        QList<qlonglong> quantita;
        QSet<long> quantitaSet;
        QList<qlonglong> riferimenti;
        Genera::Fase(progress, GeneraTesti::Testo(GeneraTesti::FaseObsolete), m_rif.size());
        for (const Riferimento &r : std::as_const(m_rif)) {
            Genera::Passo(progress);
            if (r.id != 0 && m_kept.contains(r.idQuantita))
                continue;
            // A row the user moved stays even when no assignment makes it any longer.
            if (m_protette.contains(r.chiave) || Spostata(r))
                continue;
            auto *row = misure->Get(r.idMisura);
            if (row && !sblocca && row->IsBloccata()) {
                ++m_contatori.vincolate;
                continue;
            }
            // A reference may point to a quantity row that is gone; then only the reference is
            // deleted. The set keeps an id from entering the list twice when several references
            // share it.
            if (r.idQuantita > 0 && m_quantita.contains(r.idQuantita)) {
                if (!quantitaSet.contains(r.idQuantita)) {
                    quantitaSet.insert(r.idQuantita);
                    quantita.append(r.idQuantita);
                }
                ++eliminate;
            }
            riferimenti.append(r.id);
            if (!svuotateSet.contains(r.idMisura)) {
                svuotateSet.insert(r.idMisura);
                svuotate.append(r.idMisura);
            }
        }
        // The quantity rows first: their references go with them. A file
        // runs that cascade row by row, each a search of every reference
        // by its quantity row, which no index of the archive leads with:
        // one made for the deletion alone (and dropped before the run
        // ends, the file's schema as it was) makes each a lookup.
        bool indice = false;
        if (!db->IsServer() && !quantita.isEmpty()) {
            try {
                db->Execute(QStringLiteral("CREATE INDEX [GeneraRifQtaQuantita] ON [MisureRifQta] ([IdQuantita])"));
                indice = true;
            } catch (const VException &) {
                // slower without it, the same rows deleted
            }
        }
        eliminaPerId(db, QStringLiteral("[MisureQuantita]"), quantita);
        Genera::Controlla(progress);
        eliminaPerId(db, QStringLiteral("[MisureRifQta]"), riferimenti);
        if (indice)
            db->Execute(QStringLiteral("DROP INDEX [GeneraRifQtaQuantita]"));
        trans.CommitTrans();
    } catch (const VException &ex) {
        // A failed deletion deletes nothing.
        Genera::Segnala(db, ex);
        return;
    }
    // Added after the commit, so a failed deletion reports no deleted rows.
    m_contatori.eliminate += eliminate;
    if (svuotate.isEmpty())
        return;
    // The measurement rows left without quantity rows, read at once rather
    // than asked one by one.
    QSet<long> piene;
    try {
        // Read from the database after the deletion, and not worked out from m_quantita, because
        // this run may have inserted new rows under the same measurement row.
        QSqlQuery q = db->Query(QStringLiteral("SELECT DISTINCT [IdMisura] FROM [MisureQuantita] WHERE [IdArchivio]=?"),
                                {qlonglong(m_pMisure->GetId())});
        while (q.next())
            piene.insert(long(q.value(0).toLongLong()));
    } catch (const VException &ex) {
        Genera::Prosegui(db, ex);
        return;
    }
    for (long idMisura : std::as_const(svuotate)) {
        try {
            // Only measurement rows that lost a reference here are looked at, so one the user left
            // empty stays. A refusal concerns that row alone and the loop goes on.
            if (!piene.contains(idMisura) && misure->Move(idMisura))
                misure->Delete();
        } catch (const VException &ex) {
            Genera::Prosegui(db, ex);
        }
    }
}
