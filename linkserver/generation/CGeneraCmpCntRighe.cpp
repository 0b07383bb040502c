#include "CGeneraCmpCntRighe.h"

#include "linkserver/elements/CElemQtaParser.h"
#include "linkserver/elements/CalcolaQuantitaArticolo.h"
#include "modules/Misure/VMisure.h"
#include "modules/Misure/VMisureCalcolate.h"
#include "modules/Misure/VMisureItem.h"
#include "modules/Misure/VMisureQuantitaTable.h"
#include "modules/Misure/VMisureRifQtaTable.h"
#include "modules/Misure/VMisureTable.h"

#include <vdb/VdbCommand.h>
#include <vdb/VdbDatabase.h>
#include <vdb/VdbRecordset.h>
#include <vdb/VdbTransaction.h>
#include <veditor/VEditorRtfToText.h>
#include <vfc/VException.h>
#include <vfc/VNumberInfo.h>

#include <QSqlQuery>

namespace {

QString folded(const QString &text)
{
    return text.toCaseFolded();
}

QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant buffered(const VdbRecordset &rs, VdbBookmark bm, const VdbColumn &column)
{
    QVariant v;
    rs.GetFieldBufferedValue(bm, rs.SetFieldBuffered(column), v);
    return v;
}

bool same(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}

// What a quantity row is to hold, column by column.
struct Riga {
    QVariant descrizione; // plain text; null leaves the row's
    QVariant dims[4];
    QVariant formula;
    CGeneraCmpCntValori::Targets targets;
};

} // namespace

CGeneraCmpCntRighe::CGeneraCmpCntRighe(CGeneraModello &modello, CGeneraCmpCntArticoli &articoli, CGeneraCmpCntValori &valori,
                                       VMisure *misure)
    : m_modello(modello), m_articoli(articoli), m_valori(valori), m_pMisure(misure)
{
}

CGeneraCmpCntRighe::~CGeneraCmpCntRighe() = default;

QString CGeneraCmpCntRighe::Chiave(const CQrzElemInfo &e, const CQrzElemInfo::CQrzArtInfo &a, bool own)
{
    return QStringLiteral("%1-%2#%3%4").arg(e.elemKey, e.typeKey, own ? QString() : QStringLiteral("T")).arg(a.sequenza);
}

QString CGeneraCmpCntRighe::Sostituisci(const QString &text, const QList<CQrzElemInfo::CQrzParamInfo> &params, const QString &format)
{
    if (!text.contains(QLatin1Char('"')))
        return text;
    VNumberInfo info;
    VNumberGetInfo(format, info);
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
            QString n = QString::number(p->value, 'f', 10);
            while (n.contains(QLatin1Char('.')) && (n.endsWith(QLatin1Char('0')) || n.endsWith(QLatin1Char('.'))))
                n.chop(1);
            n.replace(QLatin1Char('.'), info.decimal.isEmpty() ? QStringLiteral(",") : info.decimal);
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

void CGeneraCmpCntRighe::Carica()
{
    VdbDatabase *db = m_pMisure->GetDatabase();
    const long id = m_pMisure->GetId();
    m_misure.clear();
    VMisureTable *misure = m_pMisure->GetTable();
    const bool sblocca = m_pMisure->IsSbloccaVincoli();
    for (auto *item = misure->GetFirst(); item; item = item->GetNext()) {
        if (!sblocca && item->IsBloccata())
            continue;
        const VdbBookmark bm = item->GetBookmark();
        const QString key = ChiaveArticolo(long(buffered(*misure, bm, misure->m_IdArchivio).toLongLong()),
                                           long(buffered(*misure, bm, misure->m_IdArticolo).toLongLong()),
                                           long(buffered(*misure, bm, misure->m_IdPrezzario).toLongLong()));
        if (!m_misure.contains(key))
            m_misure.insert(key, item->GetId());
    }
    m_quantita = std::make_unique<VMisureQuantitaTable>(db);
    m_quantita->Open(id, 0);
    m_rif = std::make_unique<VMisureRifQtaTable>(db);
    m_rif->Open(id, 0, 0);
    m_rifMisura.clear();
    m_rifChiave.clear();
    for (auto *item = m_rif->GetFirst(); item; item = item->GetNext()) {
        const VdbBookmark bm = item->GetBookmark();
        const QString key = folded(buffered(*m_rif, bm, m_rif->m_Riferimento).toString());
        const QPair<long, QString> pk(long(buffered(*m_rif, bm, m_rif->m_IdMisura).toLongLong()), key);
        if (!m_rifMisura.contains(pk))
            m_rifMisura.insert(pk, item->GetId());
        m_rifChiave[key].append(item->GetId());
    }
}

// A reference whose quantity row now lies under another measurement row:
// the user moved the row.
bool CGeneraCmpCntRighe::Spostata(long idRif) const
{
    const VdbBookmark rb = m_rif->GetBookmark(idRif);
    const long q = long(buffered(*m_rif, rb, m_rif->m_IdQuantita).toLongLong());
    const VdbBookmark qb = m_quantita->GetBookmark(q);
    return !qb.IsNull() && buffered(*m_quantita, qb, m_quantita->m_IdMisura).toLongLong() != buffered(*m_rif, rb, m_rif->m_IdMisura).toLongLong();
}

long CGeneraCmpCntRighe::TrovaRiferimento(long idMisura, const QString &key, bool &spostata) const
{
    spostata = false;
    const QString k = folded(key);
    if (const long r = m_rifMisura.value({idMisura, k}, 0)) {
        const long q = long(buffered(*m_rif, m_rif->GetBookmark(r), m_rif->m_IdQuantita).toLongLong());
        if (!m_quantita->GetBookmark(q).IsNull() && !Spostata(r))
            return r;
    }
    for (long r : m_rifChiave.value(k)) {
        if (Spostata(r)) {
            spostata = true;
            return r;
        }
    }
    return 0;
}

long CGeneraCmpCntRighe::TrovaMisura(const CQrzElemInfo::CQrzArtInfo &a) const
{
    return m_misure.value(ChiaveArticolo(a.idArchivio, a.idArticolo, a.prezzoTable), 0);
}

long CGeneraCmpCntRighe::CreaMisura(const CQrzElemInfo::CQrzArtInfo &a)
{
    VMisureTable *misure = m_pMisure->GetTable();
    misure->AddNewLast(0);
    misure->m_IdArticolo.SetValue(a.idArticolo);
    misure->m_IdArchivio.SetValue(a.idArchivio);
    misure->m_IdPrezzario.SetValue(a.prezzoTable);
    misure->m_Tipo.SetValue(1);
    misure->m_FormatoQuantita.SetValue(a.qtaFormat);
    m_pMisure->GetCalcolate()->LoadMisuraPrezzo(nullptr, false, true, false);
    const long id = misure->Update();
    misure->CopyRiferimenti();
    m_misure.insert(ChiaveArticolo(a.idArchivio, a.idArticolo, a.prezzoTable), id);
    return id;
}

void CGeneraCmpCntRighe::Proteggi(const CQrzElemInfo &e, const CQrzElemInfo::CQrzArtInfo &a, bool own)
{
    if (!e.elemKey.isEmpty())
        m_protette.insert(folded(Chiave(e, a, own)));
}

bool CGeneraCmpCntRighe::GeneraRighe()
{
    m_kept.clear();
    m_protette.clear();
    Carica();
    // Rich texts are written, never read, by the loop.
    VdbNoLoadColumn noLoad(*m_quantita);
    bool failed = false;
    CElemQtaParser parser;
    parser.SetSyntaxCheck(0);
    for (const CGeneraCmpCntArticoli::CGroupArtsInfo &group : m_articoli.GetGruppi()) {
        for (const CGeneraCmpCntArticoli::CGroupArtInfo &g : group.entries) {
            const CQrzElemInfo &e = m_modello.elementi.at(g.elemento);
            const CQrzElemInfo::CQrzArtInfo &a = g.own ? e.artInfos.at(g.posizione) : e.typeArtInfos.at(g.posizione);
            try {
                parser.SetParams(&e.params);
                if (CalcolaQuantitaArticolo(a, parser) == 0)
                    continue;
                if ((m_filtro == 0 && e.flagB) || (m_filtro == 1 && e.flagA) || (m_filtro == 2 && e.flagA && e.flagB))
                    continue;
                if (e.elemKey.isEmpty()) {
                    ++m_contatori.senzaChiave;
                    continue;
                }
                const auto salto = m_articoli.GetSalto(g.elemento, g.own, g.posizione);
                if (salto != CGeneraCmpCntArticoli::NonSaltata || a.bancaDati != 0 || !m_pMisure->GetElenco(a.idArchivio)) {
                    ++(salto == CGeneraCmpCntArticoli::Mancante ? m_contatori.mancanti : m_contatori.nonRaggiunte);
                    Proteggi(e, a, g.own);
                    continue;
                }
                long idMisura = TrovaMisura(a);
                if (!idMisura)
                    idMisura = CreaMisura(a);
                if (!GeneraRiga(idMisura, e, a, quint8(g.own)))
                    Proteggi(e, a, g.own);
            } catch (const VException &ex) {
                ex.ReportError();
                failed = true;
                Proteggi(e, a, g.own);
            }
        }
    }
    return !failed;
}

long CGeneraCmpCntRighe::GeneraRiga(long idMisura, const CQrzElemInfo &e, const CQrzElemInfo::CQrzArtInfo &a, quint8 own)
{
    const QString key = Chiave(e, a, own);
    bool spostata = false;
    long idRif = 0;
    try {
        idRif = TrovaRiferimento(idMisura, key, spostata);
    } catch (const VException &ex) {
        ex.ReportError();
    }
    long idQuantita = 0;
    try {
        Riga riga;
        if (!e.name.isEmpty())
            riga.descrizione = e.name;
        const QString *dims[4] = {&a.partiUguali, &a.lunghezza, &a.larghezza, &a.altezza};
        bool anyDim = false;
        for (int i = 0; i < 4; ++i) {
            riga.dims[i] = textOrNull(Sostituisci(*dims[i], e.params, a.qtaFormat));
            anyDim = anyDim || !dims[i]->isEmpty();
        }
        if (!anyDim && !a.formula.isEmpty())
            riga.formula = Sostituisci(a.formula, e.params, a.qtaFormat);

        VMisureQuantitaTable &q = *m_quantita;
        VdbColumn *dimCols[4] = {&q.m_PartiUguali, &q.m_Lunghezza, &q.m_Larghezza, &q.m_Altezza};
        VdbColumn *targetCols[CGeneraCmpCntValori::kTargets];
        for (int i = 0; i < VMisureQuantitaTable::kCategorie; ++i)
            targetCols[i] = &q.m_IdCategoria[i];
        targetCols[CGeneraCmpCntValori::kZona] = &q.m_IdZona;

        if (idRif) {
            idQuantita = long(buffered(*m_rif, m_rif->GetBookmark(idRif), m_rif->m_IdQuantita).toLongLong());
            const VdbBookmark bm = q.GetBookmark(idQuantita);
            for (int t = 0; t < CGeneraCmpCntValori::kTargets; ++t)
                riga.targets[size_t(t)] = buffered(q, bm, *targetCols[t]);
            m_valori.Assegna(e, riga.targets);
            // Only what differs is written: an unchanged row costs nothing.
            QList<QPair<VdbColumn *, QVariant>> changes;
            const QString view = riga.descrizione.isNull() ? QString() : VEditorRtfToText(riga.descrizione.toString().toUtf8(), q.m_DescrizioneView.GetMaxLength(), 1);
            if (!riga.descrizione.isNull() && !same(buffered(q, bm, q.m_DescrizioneView), view))
                changes.append({&q.m_DescrizioneView, view});
            for (int i = 0; i < 4; ++i)
                if (!same(buffered(q, bm, *dimCols[i]), riga.dims[i]))
                    changes.append({dimCols[i], riga.dims[i]});
            if (!same(buffered(q, bm, q.m_Formula), riga.formula))
                changes.append({&q.m_Formula, riga.formula});
            for (int t = 0; t < CGeneraCmpCntValori::kTargets; ++t)
                if (!same(buffered(q, bm, *targetCols[t]), riga.targets[size_t(t)]))
                    changes.append({targetCols[t], riga.targets[size_t(t)]});
            if (!changes.isEmpty()) {
                q.MoveBookmark(bm);
                q.Edit();
                for (const auto &[column, value] : changes)
                    column->SetVariant(value);
                if (!riga.descrizione.isNull()) {
                    q.m_Descrizione.SetValue(riga.descrizione.toString().toUtf8());
                    q.SetDescrizione();
                }
                q.m_Valore.SetNull();
                q.Update();
            }
            ++m_contatori.aggiornate;
        } else {
            m_valori.Assegna(e, riga.targets);
            q.AddNewLast(0);
            q.m_IdMisura.SetValue(idMisura);
            const QByteArray disegno = e.elemNumber.toUtf8();
            q.m_Disegno.SetValue(disegno);
            q.SetDisegno();
            q.m_DisegnoView.SetValue(VEditorRtfToText(disegno, q.m_DisegnoView.GetMaxLength(), 1));
            if (!riga.descrizione.isNull()) {
                const QByteArray bytes = riga.descrizione.toString().toUtf8();
                q.m_Descrizione.SetValue(bytes);
                q.SetDescrizione();
                q.m_DescrizioneView.SetValue(VEditorRtfToText(bytes, q.m_DescrizioneView.GetMaxLength(), 1));
            }
            for (int i = 0; i < 4; ++i)
                dimCols[i]->SetVariant(riga.dims[i]);
            q.m_Formula.SetVariant(riga.formula);
            for (int t = 0; t < CGeneraCmpCntValori::kTargets; ++t)
                targetCols[t]->SetVariant(riga.targets[size_t(t)]);
            q.m_Valore.SetNull();
            idQuantita = q.Update();
            try {
                m_rif->AddNewLast(0);
                m_rif->m_IdMisura.SetValue(idMisura);
                m_rif->m_IdQuantita.SetValue(idQuantita);
                m_rif->m_Riferimento.SetValue(key);
                const long r = m_rif->Update();
                m_rifMisura.insert({idMisura, folded(key)}, r);
                m_rifChiave[folded(key)].append(r);
            } catch (const VException &) {
                // A row without its reference would be made again by every run.
                if (q.Move(idQuantita))
                    q.Delete();
                throw;
            }
            ++m_contatori.create;
        }
        m_kept.insert(idQuantita);
        return idQuantita;
    } catch (const VException &ex) {
        ++m_contatori.errori;
        ex.ReportError();
        return 0;
    }
}

void CGeneraCmpCntRighe::EliminaRigheObsolete()
{
    if (!m_rif || !m_quantita)
        return;
    VdbDatabase *db = m_pMisure->GetDatabase();
    VMisureTable *misure = m_pMisure->GetTable();
    const bool sblocca = m_pMisure->IsSbloccaVincoli();
    QList<long> refs;
    QList<long> svuotate;
    VdbTransaction trans(db);
    try {
        for (auto *item = m_rif->GetFirst(); item; item = item->GetNext()) {
            const VdbBookmark bm = item->GetBookmark();
            const long q = long(buffered(*m_rif, bm, m_rif->m_IdQuantita).toLongLong());
            const long idMisura = long(buffered(*m_rif, bm, m_rif->m_IdMisura).toLongLong());
            if (item->GetId() != 0 && m_kept.contains(q))
                continue;
            if (m_protette.contains(folded(buffered(*m_rif, bm, m_rif->m_Riferimento).toString())) || Spostata(item->GetId()))
                continue;
            auto *row = misure->Get(idMisura);
            if (row && !sblocca && row->IsBloccata()) {
                ++m_contatori.vincolate;
                continue;
            }
            if (q > 0 && m_quantita->Move(q)) {
                m_quantita->Delete();
                ++m_contatori.eliminate;
            }
            refs.append(item->GetId());
            if (!svuotate.contains(idMisura))
                svuotate.append(idMisura);
        }
        VdbCommand del(db, QStringLiteral("DELETE FROM [MisureRifQta] WHERE ([Id] IN (?))"));
        del.LoadParameters();
        for (long r : std::as_const(refs)) {
            del.SetParameterValues({qlonglong(r)});
            del.Execute();
        }
        trans.CommitTrans();
    } catch (const VException &ex) {
        // A failed deletion deletes nothing.
        ex.ReportError();
        m_contatori.eliminate = 0;
        return;
    }
    for (long idMisura : std::as_const(svuotate)) {
        try {
            long any = 0;
            if (!db->Lookup(any, QStringLiteral("[Id]"), QStringLiteral("[MisureQuantita]"), QStringLiteral("[IdMisura]=?"), {qlonglong(idMisura)})
                && misure->Move(idMisura))
                misure->Delete();
        } catch (const VException &) {
        }
    }
}
