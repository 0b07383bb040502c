#include "VElenco.h"
#include "VElencoAggregazioniTable.h"
#include "VElencoCapitoliTable.h"
#include "VElencoPrezziTable.h"
#include "VElencoTable.h"
#include "VElencoTipologieTable.h"
#include "VModuleArchiveData.h"

#include "VProgress.h"

#include "VdbDatabase.h"
#include "VdbIdListQuery.h"
#include "VdbRecordsetForEach.h"
#include "VdbSideConnection.h"
#include "VdbSideReader.h"
#include "VdbSQL.h"
#include "VdbTransaction.h"

#include <QSqlQuery>
#include <QUuid>

#include <algorithm>
#include <tuple>

namespace {

int s_openCount = 0;

// Where each row of a price list is found again: by internal code, and by
// parent and code (without regard to case) for rows without one.
struct RowIndex {
    QHash<QString, long> byCode;
    QHash<QString, long> byParentCodice;

    static QString key(long parent, const QString &codice) { return QString::number(parent) + QLatin1Char('|') + codice.toCaseFolded(); }

    void add(long id, long parent, const QString &code, const QString &codice)
    {
        if (!code.isEmpty())
            byCode.insert(code, id);
        byParentCodice.insert(key(parent, codice), id);
    }
    long find(long parent, const QString &code, const QString &codice) const
    {
        if (!code.isEmpty())
            return byCode.value(code, 0);
        return byParentCodice.value(key(parent, codice), 0);
    }
};

} // namespace

VElenco::VElenco() = default;

int VElenco::GetOpenCount()
{
    return s_openCount;
}

VElenco::~VElenco()
{
    CloseTables();
}

const QList<VdbArchiveRows::ExtraRef> &VElenco::ArchiveRefs()
{
    static const QList<VdbArchiveRows::ExtraRef> refs = {{"Elenco", "IdCapitolo", "ElencoCapitoli"},
                                                         {"ElencoPrezzi", "IdTipologia", "ElencoTipologie"},
                                                         {"ElencoInfo", "IdTipologiaDefault", "ElencoTipologie"}};
    return refs;
}

int VElenco::Import(VArchive &archive, VdbTableMaps *maps, VProgress *)
{
    return VModuleArchiveData::Import(*this, archive, maps, ArchiveRefs());
}

int VElenco::Export(VArchive &archive, VProgress *)
{
    return VModuleArchiveData::Export(*this, archive, ArchiveRefs());
}

int VElenco::OnOpenArchive()
{
    CloseTables();
    VdbDatabase *db = GetDatabase();
    const long id = GetId();
    QSqlQuery q = db->Query(QStringLiteral("SELECT [NomePrezzi],[IdTipologiaDefault],[FormatoPrezzo],[FormatoQuantita],[OpzioniCopia] "
                                           "FROM [ElencoInfo] WHERE [IdArchivio]=?"),
                            {id});
    if (q.next()) {
        m_strNomePrezzi = q.value(0).toString();
        m_idTipologiaDefault = long(q.value(1).toLongLong());
        m_strFormatoPrezzo = q.value(2).toString();
        m_strFormatoQuantita = q.value(3).toString();
        if (!q.value(4).isNull())
            m_nOpzioniCopia = q.value(4).toInt();
    }
    m_bOpen = true;
    ++s_openCount;
    return 1;
}

// A table of the open archive, loaded the first time it is asked for.
template<typename Table>
Table *VElenco::Lazy(std::unique_ptr<Table> &table) const
{
    if (!table && m_bOpen) {
        auto loaded = std::make_unique<Table>(GetDatabase());
        loaded->Open(GetId());
        table = std::move(loaded);
    }
    return table.get();
}

VElencoTable *VElenco::GetTable() const
{
    return Lazy(m_articoli);
}

VElencoCapitoliTable *VElenco::GetCapitoliTable() const
{
    return Lazy(m_capitoli);
}

VElencoAggregazioniTable *VElenco::GetAggregazioniTable() const
{
    return Lazy(m_aggregazioni);
}

VElencoTipologieTable *VElenco::GetTipologieTable() const
{
    return Lazy(m_tipologie);
}

bool VElenco::IsTipologia(long idTipologia) const
{
    return idTipologia == 0 || !GetTipologieTable()->GetBookmark(idTipologia).IsNull();
}

void VElenco::OnCloseArchive()
{
    CloseTables();
}

void VElenco::CloseTables()
{
    m_bOpen = false;
    m_prezzi.clear();
    m_prezziByKey.clear();
    m_articoliLetti.clear();
    m_articoliData.clear();
    m_prezzoQuery.reset();
    m_prezziQuery.reset();
    m_prezziPropriaQuery.reset();
    m_prezziTipologiaQuery.reset();
    m_articoloQuery.reset();
    m_articoli.reset();
    m_capitoli.reset();
    m_aggregazioni.reset();
    m_tipologie.reset();
    m_idTipologiaDefault = 0;
    m_strNomePrezzi.clear();
    m_strFormatoPrezzo.clear();
    m_strFormatoQuantita.clear();
    m_nOpzioniCopia = kCopiaDefault;
}

VElencoPrezziTable *VElenco::GetPrezzoTable(long idTipologia, VProgress *progress)
{
    if (!m_bOpen)
        return nullptr;
    if (const auto it = m_prezzi.constFind(idTipologia); it != m_prezzi.cend())
        return it->get();
    if (!IsTipologia(idTipologia))
        return nullptr;
    auto table = std::make_shared<VElencoPrezziTable>(GetDatabase());
    table->Open(GetId(), idTipologia, progress);
    m_prezzi.insert(idTipologia, table);
    return table.get();
}

void VElenco::ReadPrezzi(const QList<long> &articoli, std::unique_ptr<VdbIdListQuery> &query, qsizetype chunk,
                         bool checkArticoli)
{
    if (!query) {
        VdbDatabase &db = *GetDatabase();
        query = std::make_unique<VdbIdListQuery>(db, PrezziSql(PrezziInteri(db), checkArticoli, Tabelle::Tutte), chunk);
    }
    // An article has a price in a few tables.
    m_prezziByKey.Reserve(4 * articoli.size());
    LeggiPrezzi(*query, GetId(), articoli, checkArticoli, false, std::nullopt, m_prezziByKey);
    // Only articles whose every price is kept count as read.
    for (long a : articoli)
        m_articoliLetti.insert(a);
}

bool VElenco::PrezziInteri(const VdbDatabase &db)
{
    return db.IndexExists(QStringLiteral("ElencoPrezzi"), QStringLiteral("ArticoloPrezzo"));
}

QString VElenco::PrezziSql(bool interi, bool checkArticoli, Tabelle tabelle)
{
    // Where the price list has the index that holds whole price rows, the
    // prices of an article are read from it alone. Otherwise the key's
    // unique index is used, which is on IFNULL of the article (empty values
    // count as equal there): written so, the look-up uses it. The archive is
    // checked by the reader rather than in the statement, where it would
    // lead the engine to the wider index of the archive's prices. Articles
    // not known to be items of the archive are checked in the article table.
    // With a price table only its rows are read (a row without one counts
    // as the archive's own, as everywhere the rows are read).
    QString where = interi ? QStringLiteral("[ElencoPrezzi].[IdArticolo] IN (%1)")
                           : QStringLiteral("IFNULL([ElencoPrezzi].[IdArticolo],x'') IN (%1)");
    // A table other than the archive's own is matched by the column as it
    // is, so that the seek takes it from the index with the article and
    // lands on the row itself rather than on each of the article's tables.
    // The archive's own also takes rows stored without a table.
    if (tabelle == Tabelle::UnaAltra && interi)
        where += QStringLiteral(" AND [ElencoPrezzi].[IdTipologia]=?");
    else if (tabelle != Tabelle::Tutte)
        where += QStringLiteral(" AND IFNULL([ElencoPrezzi].[IdTipologia],0)=?");
    const QString sql = checkArticoli
            ? QStringLiteral("SELECT [ElencoPrezzi].[IdArticolo],[ElencoPrezzi].[IdTipologia],[ElencoPrezzi].[Prezzo],"
                             "[ElencoPrezzi].[Formato],[ElencoPrezzi].[IdArchivio],[ElencoPrezzi].[Id],[Elenco].[IdArchivio] "
                             "FROM [ElencoPrezzi] INNER JOIN [Elenco] ON [Elenco].[Id]=[ElencoPrezzi].[IdArticolo] WHERE ")
            : QStringLiteral("SELECT [IdArticolo],[IdTipologia],[Prezzo],[Formato],[IdArchivio],[Id] FROM [ElencoPrezzi] WHERE ");
    return sql + where;
}

void VElenco::LeggiPrezzi(VdbIdListQuery &query, long idArchivio, const QList<long> &articoli, bool checkArticoli,
                          bool soloChiesti, std::optional<long> tipologia, VElencoPrezziCache &into)
{
    const VdbValues after = tipologia ? VdbValues{qlonglong(*tipologia)} : VdbValues{};
    query.Run(articoli, after, [&](const VdbIdListQuery::Row &row) {
        if (row.Int(4) != idArchivio || (checkArticoli && row.Int(6) != idArchivio))
            return;
        into.Add(long(row.Int(1)), long(row.Int(0)), row.Int(5), row.IsNull(2) ? 0.0 : row.Double(2), row.Utf8(3), soloChiesti);
    });
}

void VElenco::LeggiFinestra(VdbIdListQuery &propria, VdbIdListQuery &altre, long idArchivio,
                            const QList<QPair<long, long>> &chiesti, qsizetype finestra, qsizetype size,
                            bool soloChiesti, VElencoPrezziCache &into)
{
    const qsizetype from = finestra * size;
    QList<QPair<long, long>> chiavi = chiesti.mid(from, qMin(size, chiesti.size() - from));
    std::sort(chiavi.begin(), chiavi.end());
    QList<long> articoli;
    for (qsizetype at = 0; at < chiavi.size();) {
        const long tipologia = chiavi.at(at).first;
        articoli.clear();
        for (; at < chiavi.size() && chiavi.at(at).first == tipologia; ++at)
            articoli.append(chiavi.at(at).second);
        LeggiPrezzi(tipologia == 0 ? propria : altre, idArchivio, articoli, false, soloChiesti, tipologia, into);
    }
}

void VElenco::LoadPrezzi(const QList<long> &articoli)
{
    if (!m_bOpen)
        return;
    QList<long> missing;
    QSet<long> taken;
    for (long a : articoli) {
        if (!m_articoliLetti.contains(a) && !taken.contains(a)) {
            taken.insert(a);
            missing.append(a);
        }
    }
    // In order of id, neighbouring keys are read from the same pages.
    std::sort(missing.begin(), missing.end());
    if (!missing.isEmpty())
        ReadPrezzi(missing, m_prezziQuery, VdbIdListQuery::kDefaultChunk, false);
}

void VElenco::LoadPrezzi(QList<QPair<long, long>> chiesti, VdbSideConnection *ahead, bool aParte)
{
    if (!m_bOpen)
        return;
    // The keys are held as asked for before the rows come, each once:
    // callers name a key once per row that uses it, many times over, and
    // the table makes room for the keys alone, at once. Only the rows asked
    // for are read, not those of the articles' other tables. A caller that
    // hands its keys over leaves them to be sifted in place: a copy of 10^5
    // keys is more than a megabyte touched for the first time.
    // By article, then price table (see below).
    const auto byArticolo = [](const QPair<long, long> &a, const QPair<long, long> &b) {
        return std::tie(a.second, a.first) < std::tie(b.second, b.first);
    };
    // Callers that gathered the keys once may hand them over sorted already.
    if (!std::is_sorted(chiesti.cbegin(), chiesti.cend(), byArticolo))
        std::sort(chiesti.begin(), chiesti.end(), byArticolo);
    chiesti.erase(std::unique(chiesti.begin(), chiesti.end()), chiesti.end());
    // Room for the keys not held yet: a caller may name again every key
    // it named before, and room for those would double the table for nothing.
    chiesti.removeIf([this](const QPair<long, long> &key) {
        return m_articoliLetti.contains(key.second) || m_prezziByKey.Find(key.first, key.second);
    });
    if (chiesti.isEmpty())
        return;
    // A window of articles at a time, each of its price tables in turn: the
    // rows of an article's tables lie side by side in the price index, so a
    // window's pages are read once for all its tables. Table after table
    // over all the articles read the index once per table, and a large
    // list's index does not stay in the engine's page cache in between.
    try {
        // Many keys: a second connection reads windows too, meanwhile, into
        // prices of its own that join these at the end.
        VElencoPrezziCache letti;
        // The connection opened ahead serves the reads that would otherwise
        // take none: many keys gain as much from one made for them.
        const bool avanti = ahead && chiesti.size() < kAParteMinimo;
        const qsizetype finestra =
                avanti ? qBound(kFinestraMinima, (chiesti.size() + 7) / 8, kFinestraPrezzi) : kFinestraPrezzi;
        const qsizetype finestre = (chiesti.size() + finestra - 1) / finestra;
        const auto leggiAParte = [&, id = GetId()](VdbDatabase &own, VdbSideReader &parti) {
            letti.Reserve(chiesti.size() / 2);
            const bool interi = PrezziInteri(own);
            VdbIdListQuery propria(own, PrezziSql(interi, false, Tabelle::Una));
            VdbIdListQuery altre(own, PrezziSql(interi, false, Tabelle::UnaAltra));
            for (qsizetype f; (f = parti.NextFromBack()) >= 0;)
                LeggiFinestra(propria, altre, id, chiesti, f, finestra, false, letti);
        };
        std::optional<VdbSideReader> reader;
        if (avanti)
            reader.emplace(*GetDatabase(), finestre, *ahead, leggiAParte);
        else
            reader.emplace(*GetDatabase(), finestre, aParte && chiesti.size() >= kAParteMinimo, leggiAParte);
        // The second connection reads its first windows meanwhile: room for
        // 10^5 keys is a table of megabytes written whole, and each key
        // then lands on a page of it out of cache.
        m_prezziByKey.Reserve(chiesti.size());
        for (const auto &[tipologia, articolo] : std::as_const(chiesti))
            m_prezziByKey.Chiedi(tipologia, articolo);
        if (!m_prezziPropriaQuery) {
            // Both statements are made together, on the same schema.
            VdbDatabase &db = *GetDatabase();
            const bool interi = PrezziInteri(db);
            m_prezziPropriaQuery = std::make_unique<VdbIdListQuery>(db, PrezziSql(interi, false, Tabelle::Una));
            m_prezziTipologiaQuery = std::make_unique<VdbIdListQuery>(db, PrezziSql(interi, false, Tabelle::UnaAltra));
        }
        for (qsizetype f; (f = reader->Next()) >= 0;)
            LeggiFinestra(*m_prezziPropriaQuery, *m_prezziTipologiaQuery, GetId(), chiesti, f, finestra, true,
                          m_prezziByKey);
        reader->Wait();
        m_prezziByKey.AddFrom(letti);
    } catch (...) {
        // A read cut short finds nothing for sure: each key is read again
        // when it is asked for.
        for (const auto &[tipologia, articolo] : std::as_const(chiesti))
            m_prezziByKey.Dimentica(tipologia, articolo);
        throw;
    }
}

int VElenco::FindPrezzo(long idTipologia, long idArticolo, Prezzo &out)
{
    if (!m_bOpen || !IsTipologia(idTipologia))
        return 0;
    const VElencoPrezziCache::Entry *found = m_prezziByKey.Find(idTipologia, idArticolo);
    if (!found) {
        if (m_articoliLetti.contains(idArticolo))
            return 0;
        ReadPrezzi({idArticolo}, m_prezzoQuery, 1, true);
        found = m_prezziByKey.Find(idTipologia, idArticolo);
    }
    if (!found || !found->HasPrezzo())
        return 0;
    out.prezzo = found->prezzo;
    out.formato = m_prezziByKey.Formato(*found);
    return 1;
}

QString VElenco::GetTipologiaName(long idTipologia) const
{
    if (idTipologia == 0)
        return m_strNomePrezzi;
    QVariant name;
    VElencoTipologieTable *tipologie = m_bOpen ? GetTipologieTable() : nullptr;
    if (tipologie && tipologie->GetFieldBufferedValue(tipologie->GetBookmark(idTipologia), tipologie->SetFieldBuffered(tipologie->m_Nome), name))
        return name.toString();
    return {};
}

int VElenco::LoadArticoloData(long idArticolo, QString *codice, QString *sigla, QByteArray *descrizione, QString *unita, void *, void *)
{
    if (!m_bOpen || idArticolo == 0)
        return 0;
    if (const auto it = m_articoliData.constFind(idArticolo); it != m_articoliData.cend()) {
        if (codice)
            *codice = it->codice;
        if (sigla)
            *sigla = it->sigla;
        if (descrizione)
            *descrizione = it->descrizione;
        if (unita)
            *unita = it->unita;
        return 1;
    }
    if (!m_articoloQuery)
        m_articoloQuery = GetDatabase()->Prepare(QStringLiteral(
                "SELECT [Codice],[Sigla],[Descrizione],[UnitaMisura] FROM [Elenco] WHERE [Id]=? AND [IdArchivio]=?"));
    QSqlQuery &q = *m_articoloQuery;
    VdbDatabase::Bind(q, {idArticolo, GetId()});
    GetDatabase()->Exec(q);
    if (!q.next()) {
        q.finish();
        return 0;
    }
    if (codice)
        *codice = q.value(0).toString();
    if (sigla)
        *sigla = q.value(1).toString();
    if (descrizione)
        *descrizione = q.value(2).toByteArray();
    if (unita)
        *unita = q.value(3).toString();
    q.finish();
    return 1;
}

void VElenco::LoadArticoliData(const QList<long> &articoli)
{
    if (!m_bOpen)
        return;
    QList<long> missing;
    missing.reserve(articoli.size());
    for (long a : articoli) {
        if (!m_articoliData.contains(a))
            missing.append(a);
    }
    ReadArticoliData(missing, [this](long id, ArticoloData &&a) { m_articoliData.insert(id, std::move(a)); });
}

void VElenco::ReadArticoliData(const QList<long> &articoli, const std::function<void(long, ArticoloData &&)> &found)
{
    if (!m_bOpen)
        return;
    // Each article once, in id order: sorting costs less than a set of the
    // ids seen, and the look-ups walk the table's key in order.
    QList<long> ids;
    ids.reserve(articoli.size());
    for (long a : articoli) {
        if (a != 0)
            ids.append(a);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    if (ids.isEmpty())
        return;
    VdbIdListQuery query(*GetDatabase(), QStringLiteral("SELECT [Id],[Codice],[Sigla],[Descrizione],[UnitaMisura] "
                                                        "FROM [Elenco] WHERE [Id] IN (%1) AND [IdArchivio]=?"));
    query.Run(ids, {GetId()}, [&found](const VdbIdListQuery::Row &row) {
        found(long(row.Int(0)), ArticoloData{row.Text(1), row.Text(2), row.Blob(3), row.Text(4)});
    });
}

namespace {

QVariant buffered(VElencoTable &table, VdbBookmark bm, const VdbColumn &column)
{
    QVariant v;
    table.GetFieldBufferedValue(bm, table.SetFieldBuffered(column), v);
    return v;
}

} // namespace

int VElenco::CopySelectedArticoli(VElenco *source, QHash<long, long> &articoli, QHash<long, long> &prezzari, int options,
                                  bool transazione, bool)
{
    VElencoTable *src = source ? source->GetTable() : nullptr;
    VElencoTable *dst = GetTable();
    if (!src || !dst)
        return 0;
    VdbDatabase *db = GetDatabase();
    std::unique_ptr<VdbTransaction> trans;
    if (transazione)
        trans = std::make_unique<VdbTransaction>(db);

    qint64 rows = 0;
    RowIndex index;
    if (options & kCopiaRiusa) {
        VdbRecordsetForEach it(*dst);
        while (it.next()) {
            if (Fermato(rows))
                return 0;
            const VdbBookmark bm = it.bookmark;
            index.add(it.id, dst->GetId(dst->GetParent(bm)), buffered(*dst, bm, dst->m_CodeInternal).toString(),
                      buffered(*dst, bm, dst->m_Codice).toString());
        }
    }
    if (options & kCopiaCapitoli)
        src->AnalizeSelect(1);

    int written = 0;
    QList<QPair<long, long>> prezziDa; // source article, new article
    VdbRecordsetForEach it(*src, 1);
    while (it.next()) {
        if (Fermato(rows))
            return 0;
        const long parent = articoli.value(src->GetId(src->GetParent(it.bookmark)), 0);
        it.MoveRecordset();
        const QString code = src->m_CodeInternal.GetText();
        if (options & kCopiaRiusa) {
            if (const long found = index.find(parent, code, src->m_Codice.GetValue())) {
                articoli.insert(it.id, found);
                continue;
            }
        }
        src->GetText();
        dst->AddNewLast(parent);
        dst->m_Numero = src->m_Numero;
        dst->m_Codice = src->m_Codice;
        dst->m_Sigla = src->m_Sigla;
        dst->m_Descrizione = src->m_Descrizione;
        dst->m_DescrizioneView = src->m_DescrizioneView;
        dst->m_UnitaMisura = src->m_UnitaMisura;
        if ((options & kCopiaCodiceInterno) && !code.isEmpty())
            dst->m_CodeInternal = src->m_CodeInternal;
        else
            dst->m_CodeInternal.SetNewValue();
        const long id = dst->Update();
        articoli.insert(it.id, id);
        index.add(id, parent, dst->m_CodeInternal.GetText(), dst->m_Codice.GetValue());
        prezziDa.append({it.id, id});
        ++written;
    }
    if ((options & kCopiaPrezzi) && !CopyPrezzi(source, prezziDa, prezzari, options)) {
        m_prezzi.clear();
        return 0;
    }
    m_prezzi.clear();
    if (trans)
        trans->CommitTrans();
    return written;
}

long VElenco::MapTipologia(VElenco *source, long idTipologia, QHash<long, long> &prezzari, int options)
{
    if (idTipologia == 0)
        return 0;
    if (const auto it = prezzari.constFind(idTipologia); it != prezzari.cend())
        return *it;
    if (!(options & kCopiaTipologie))
        return -1;
    const QString nome = source->GetTipologiaName(idTipologia);
    VElencoTipologieTable *tipologie = GetTipologieTable();
    long id = 0;
    for (auto *item = tipologie->GetFirst(); item && !id; item = item->GetNext()) {
        if (GetTipologiaName(item->GetId()).compare(nome, Qt::CaseInsensitive) == 0)
            id = item->GetId();
    }
    if (!id) {
        tipologie->AddNewLast(0);
        tipologie->m_Nome.SetValue(nome);
        id = tipologie->Update();
    }
    prezzari.insert(idTipologia, id);
    return id;
}

bool VElenco::Fermato(qint64 &rows) const
{
    return m_pProgress && (++rows & 63) == 0 && m_pProgress->CheckCancel();
}

bool VElenco::CopyPrezzi(VElenco *source, const QList<QPair<long, long>> &articoli, QHash<long, long> &prezzari, int options)
{
    VdbDatabase *from = source->GetDatabase();
    VdbDatabase *db = GetDatabase();
    qint64 rows = 0;
    for (const auto &[oldId, newId] : articoli) {
        if (Fermato(rows))
            return false;
        // By the article's key, so that the index is used, not a read of every price.
        QSqlQuery q = from->Query(QStringLiteral("SELECT [IdTipologia],[Prezzo],[Formato] FROM [ElencoPrezzi] WHERE %1=? ORDER BY [Id]")
                                      .arg(VdbUniqueKeyColumn(QStringLiteral("IdArticolo"))),
                                  {qlonglong(oldId)});
        QList<QVariantList> rows;
        while (q.next()) {
            const long tipologia = MapTipologia(source, long(q.value(0).toLongLong()), prezzari, options);
            if (tipologia >= 0)
                rows.append({qlonglong(GetId()), qlonglong(newId), qlonglong(tipologia), q.value(1), q.value(2)});
        }
        q.finish();
        for (const QVariantList &r : rows)
            db->Execute(QStringLiteral("INSERT INTO [ElencoPrezzi] ([IdArchivio],[IdArticolo],[IdTipologia],[Prezzo],[Formato]) "
                                       "VALUES (?,?,?,?,?)"),
                        r);
    }
    return true;
}
