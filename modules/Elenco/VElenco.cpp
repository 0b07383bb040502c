#include "VElenco.h"
#include "VElencoCapitoliTable.h"
#include "VElencoPrezziTable.h"
#include "VElencoTable.h"
#include "VElencoTipologieTable.h"

#include "VdbDatabase.h"
#include "VdbRecordsetForEach.h"
#include "VdbTransaction.h"

#include <QSqlQuery>
#include <QUuid>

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

int VElenco::Import(VArchive &, VdbTableMaps *, VProgress *)
{
    return 0; // the stand-in imports nothing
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
    m_articoli = std::make_unique<VElencoTable>(db);
    m_articoli->Open(id);
    m_capitoli = std::make_unique<VElencoCapitoliTable>(db);
    m_capitoli->Open(id);
    m_tipologie = std::make_unique<VElencoTipologieTable>(db);
    m_tipologie->Open(id);
    ++s_openCount;
    return 1;
}

void VElenco::OnCloseArchive()
{
    CloseTables();
}

void VElenco::CloseTables()
{
    m_prezzi.clear();
    m_articoli.reset();
    m_capitoli.reset();
    m_tipologie.reset();
    m_idTipologiaDefault = 0;
    m_strNomePrezzi.clear();
    m_strFormatoPrezzo.clear();
    m_strFormatoQuantita.clear();
    m_nOpzioniCopia = kCopiaDefault;
}

VElencoPrezziTable *VElenco::GetPrezzoTable(long idTipologia, VProgress *progress)
{
    if (!m_articoli)
        return nullptr;
    if (const auto it = m_prezzi.constFind(idTipologia); it != m_prezzi.cend())
        return it->get();
    if (idTipologia != 0 && m_tipologie->GetBookmark(idTipologia).IsNull())
        return nullptr;
    auto table = std::make_shared<VElencoPrezziTable>(GetDatabase());
    table->Open(GetId(), idTipologia, progress);
    m_prezzi.insert(idTipologia, table);
    return table.get();
}

QString VElenco::GetTipologiaName(long idTipologia) const
{
    if (idTipologia == 0)
        return m_strNomePrezzi;
    QVariant name;
    if (m_tipologie && m_tipologie->GetFieldBufferedValue(m_tipologie->GetBookmark(idTipologia), m_tipologie->SetFieldBuffered(m_tipologie->m_Nome), name))
        return name.toString();
    return {};
}

int VElenco::LoadArticoloData(long idArticolo, QString *codice, QString *sigla, QByteArray *descrizione, QString *unita, void *, void *)
{
    if (!m_articoli || !m_articoli->Move(idArticolo))
        return 0;
    if (codice)
        *codice = m_articoli->m_Codice.GetValue();
    if (sigla)
        *sigla = m_articoli->m_Sigla.GetValue();
    if (descrizione) {
        m_articoli->GetText();
        *descrizione = m_articoli->m_Descrizione.GetValue();
    }
    if (unita)
        *unita = m_articoli->m_UnitaMisura.GetValue();
    return 1;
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

    RowIndex index;
    if (options & kCopiaRiusa) {
        VdbRecordsetForEach it(*dst);
        while (it.next()) {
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
    if (options & kCopiaPrezzi)
        CopyPrezzi(source, prezziDa, prezzari, options);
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
    long id = 0;
    for (auto *item = m_tipologie->GetFirst(); item && !id; item = item->GetNext()) {
        if (GetTipologiaName(item->GetId()).compare(nome, Qt::CaseInsensitive) == 0)
            id = item->GetId();
    }
    if (!id) {
        m_tipologie->AddNewLast(0);
        m_tipologie->m_Nome.SetValue(nome);
        id = m_tipologie->Update();
    }
    prezzari.insert(idTipologia, id);
    return id;
}

void VElenco::CopyPrezzi(VElenco *source, const QList<QPair<long, long>> &articoli, QHash<long, long> &prezzari, int options)
{
    VdbDatabase *from = source->GetDatabase();
    VdbDatabase *db = GetDatabase();
    for (const auto &[oldId, newId] : articoli) {
        QSqlQuery q = from->Query(QStringLiteral("SELECT [IdTipologia],[Prezzo],[Formato] FROM [ElencoPrezzi] WHERE [IdArticolo]=?"),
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
}
