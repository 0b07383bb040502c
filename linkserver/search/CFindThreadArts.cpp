#include "CFindThreadArts.h"
#include "CFindTesti.h"
#include "CFindTreeWalk.h"

#include "VEditorRtfToText.h"
#include "VException.h"
#include "VNumber.h"
#include "VdbDatabase.h"
#include "VdbRowQuery.h"
#include "VdbSQL.h"

#include <QScopeGuard>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstring>

namespace {

// Hits whose prices are read with one statement: few at first, so that the
// first rows show at once, more as the search goes on.
constexpr int kFirstPriceBatch = 1;
constexpr int kLastPriceBatch = 256;

// A description as one line of the list.
QString oneLine(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return text;
}

} // namespace

CFindThreadArts::CFindThreadArts(QList<CFindBank> banks, Criteria criteria)
    : CFindThread(std::move(banks)), m_criteria(std::move(criteria))
{
}

CFindThreadArts::~CFindThreadArts()
{
    StopAndWait();
}

void CFindThreadArts::BeginRun()
{
    m_search.SetText(m_criteria.text);
    m_search.SetCase(0);
    m_lowerCode = m_criteria.code.toLower();
    m_nessuno = CFindTesti::Get(CFindTesti::Nessuno);
}

bool CFindThreadArts::Matches(const VdbQueryRow &row)
{
    switch (m_criteria.mode) {
    case modeNumero: return double(row.Int(2)) == m_criteria.number;
    case modeCodice: return row.Text(3).toLower().contains(m_lowerCode);
    case modeTesto: {
        // The search has read the hit's description whole: the list shows
        // that same text rather than reading it a second time. The bytes
        // are tested where the engine holds them.
        QString plain;
        if (!m_search.Find(row.Bytes(0), &plain))
            return false;
        if (!plain.isNull())
            m_plain.insert(row.Int(1), std::move(plain));
        return true;
    }
    default: return false;
    }
}

QString CFindThreadArts::Description(qint64 id, const QByteArray &rtf)
{
    const auto it = m_plain.constFind(id);
    if (it == m_plain.constEnd())
        return VEditorRtfToText(rtf, -1, 1);
    QString text = *it;
    m_plain.erase(it);
    return text;
}

QString CFindThreadArts::Price(double value, const QString &format)
{
    // Price lists repeat their prices and keep one format: each price is
    // written once.
    if (format != m_priceFormat) {
        m_priceFormat = format;
        m_prices.clear();
    }
    quint64 key = 0;
    std::memcpy(&key, &value, sizeof key);
    auto it = m_prices.constFind(key);
    if (it == m_prices.constEnd())
        it = m_prices.insert(key, VNumber(value, format));
    return *it;
}

VdbRowQuery &CFindThreadArts::Batch(VdbDatabase &db, Statement &statement, const QString &sql, const VdbValues &ids)
{
    // Full batches share one prepared statement.
    if (!statement.query || statement.size != ids.size()) {
        QStringList marks;
        for (qsizetype i = 0; i < ids.size(); ++i)
            marks << QStringLiteral("?");
        statement.query = std::make_unique<VdbRowQuery>(db, sql.arg(marks.join(QLatin1Char(','))));
        statement.size = int(ids.size());
    }
    statement.query->Exec(ids);
    return *statement.query;
}

void CFindThreadArts::SearchArchivio(VdbDatabase &db, long idArchivio, const QString &path, quint8 bancaDati)
{
    // The statements of the batches belong to the connection of this archive.
    const auto release = qScopeGuard([this] {
        m_prezzi = {};
        m_plain.clear();
    });
    try {
        m_tipologie.clear();
        QSqlQuery t = db.Query(QStringLiteral("SELECT [Id],[Nome] FROM [ElencoTipologie] WHERE [IdArchivio]=?"), {qlonglong(idArchivio)});
        while (t.next())
            m_tipologie.insert(t.value(0).toLongLong(), t.value(1).toString());
    } catch (const VException &) {
        m_tipologie.clear(); // no price-type names
    }

    // The walk reads of each row only what the test asks for; the number
    // and code of the hits come with them.
    const bool text = m_criteria.mode == modeTesto;
    QList<Hit> hits;
    int batch = kFirstPriceBatch;
    CFindTreeWalk walk(db, {QStringLiteral("Elenco")}, QStringLiteral("[Descrizione],[Id],[Numero],[Codice]"));
    try {
        const auto test = [&](const VdbQueryRow &row) {
            CheckStop();
            return Matches(row);
        };
        walk.Walk(idArchivio, !text, test, [&](const QVariantList &row, bool hasChildren) {
            const qint64 id = row.at(1).toLongLong();
            hits.append({id, row.at(2).toLongLong(), row.at(3).toString(), oneLine(Description(id, row.at(0).toByteArray())),
                         hasChildren});
            if (hits.size() >= batch) {
                AddHits(db, hits, idArchivio, path, bancaDati);
                batch = qMin(batch * 2, kLastPriceBatch);
            }
            CheckStop();
        });
        AddHits(db, hits, idArchivio, path, bancaDati);
    } catch (const VException &) {
        // A failure inside the archive ends its search; the next one follows.
    }
}

void CFindThreadArts::AddHits(VdbDatabase &db, QList<Hit> &hits, long idArchivio, const QString &path, quint8 bancaDati)
{
    if (hits.isEmpty())
        return;
    VdbValues ids;
    ids.reserve(hits.size());
    for (const Hit &h : std::as_const(hits))
        ids << h.id;
    struct Prezzo {
        bool tipologiaNull;
        qint64 tipologia;
        qint64 id;
        QString text;

        // The order of the price-list page: by price type (none first), then
        // as inserted.
        bool operator<(const Prezzo &o) const
        {
            if (tipologiaNull != o.tipologiaNull)
                return tipologiaNull;
            return tipologia != o.tipologia ? tipologia < o.tipologia : id < o.id;
        }
    };
    QHash<qint64, QList<Prezzo>> prezzi;
    try {
        // The prices of every hit of the batch at once, by the article's key;
        // an article has a few prices, sorted here rather than by the engine.
        VdbRowQuery &q = Batch(db, m_prezzi,
                               QStringLiteral("SELECT [IdArticolo],[IdTipologia],[Prezzo],[Formato],[Id] FROM [ElencoPrezzi] WHERE %1 IN (%2)")
                                   .arg(VdbUniqueKeyColumn(QStringLiteral("IdArticolo")), QStringLiteral("%1")),
                               ids);
        const VdbQueryRow &r = q.Row();
        while (q.Next()) {
            prezzi[r.Int(0)].append({r.IsNull(1), r.Int(1), r.Int(4), r.IsNull(2) ? QString() : Price(r.Double(2), r.Text(3))});
        }
        for (QList<Prezzo> &list : prezzi)
            std::sort(list.begin(), list.end());
    } catch (const VException &) {
        prezzi.clear(); // the hits are listed without prices
    }

    const QList<Hit> batch = std::exchange(hits, {});
    for (const Hit &h : batch) {
        CFindRow row;
        row.image = h.hasChildren ? kImageWithChildren : kImageWithoutChildren;
        row.data = -1;
        row.record.bancaDati = bancaDati;
        row.record.idArchivio = qint32(idArchivio);
        row.record.idArticolo = qint32(h.id);
        const QString numero = QString::number(h.numero);
        const QString trovati = QStringLiteral("1");
        const auto columns = [&](const QString &prezzo, const QString &tipologia) {
            QStringList c;
            c.reserve(7);
            c << path << numero << h.codice << h.descrizione << prezzo << tipologia << trovati;
            return c;
        };
        const QList<Prezzo> list = prezzi.value(h.id);
        if (list.isEmpty()) {
            row.columns = columns(QString(), QString());
            AddResult(row);
            continue;
        }
        for (const Prezzo &p : list) {
            const QString name = p.tipologia == 0 ? m_nessuno : m_tipologie.value(p.tipologia);
            row.record.prezzoTable = qint32(p.tipologia);
            row.columns = columns(p.text, name);
            AddResult(row);
            CheckStop();
        }
    }
}
