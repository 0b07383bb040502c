#include "CFindThreadArts.h"
#include "CFindTesti.h"
#include "CFindTreeWalk.h"

#include "VEditorRtfToText.h"
#include "VException.h"
#include "VNumber.h"
#include "VdbDatabase.h"
#include "VdbSQL.h"

#include <QSqlQuery>
#include <QVariant>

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

void CFindThreadArts::BeginRun()
{
    m_search.SetText(m_criteria.text);
    m_search.SetCase(0);
    m_lowerCode = m_criteria.code.toLower();
    m_nessuno = CFindTesti::Get(CFindTesti::Nessuno);
}

bool CFindThreadArts::Matches(qint64 numero, const QString &codice, const QByteArray &descrizione) const
{
    switch (m_criteria.mode) {
    case modeNumero: return double(numero) == m_criteria.number;
    case modeCodice: return codice.toLower().contains(m_lowerCode);
    case modeTesto: return m_search.Find(descrizione) != 0;
    default: return false;
    }
}

void CFindThreadArts::SearchArchivio(VdbDatabase &db, long idArchivio, const QString &path, quint8 bancaDati)
{
    try {
        m_tipologie.clear();
        QSqlQuery t = db.Query(QStringLiteral("SELECT [Id],[Nome] FROM [ElencoTipologie] WHERE [IdArchivio]=?"), {qlonglong(idArchivio)});
        while (t.next())
            m_tipologie.insert(t.value(0).toLongLong(), t.value(1).toString());
    } catch (const VException &) {
        m_tipologie.clear(); // no price-type names
    }

    const bool text = m_criteria.mode == modeTesto;
    QList<Hit> hits;
    int batch = kFirstPriceBatch;
    CFindTreeWalk walk(db, {QStringLiteral("Elenco")}, QStringLiteral("[Numero],[Codice],[Descrizione]"));
    try {
        walk.Walk(idArchivio, !text, [&](const QSqlQuery &row, bool hasChildren) {
            const qint64 numero = row.value(0).toLongLong();
            const QString codice = row.value(1).toString();
            const QByteArray rtf = row.value(2).toByteArray();
            if (Matches(numero, codice, rtf)) {
                const qint64 id = row.value(3).toLongLong();
                hits.append({id, numero, codice, oneLine(VEditorRtfToText(rtf, -1, 1)), hasChildren});
                if (hits.size() >= batch) {
                    AddHits(db, hits, idArchivio, path, bancaDati);
                    batch = qMin(batch * 2, kLastPriceBatch);
                }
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
    struct Prezzo {
        qint64 tipologia;
        QString text;
    };
    QHash<qint64, QList<Prezzo>> prezzi;
    try {
        // The prices of every hit of the batch at once, by the article's key.
        QStringList marks;
        VdbValues ids;
        for (const Hit &h : std::as_const(hits)) {
            marks << QStringLiteral("?");
            ids << h.id;
        }
        QSqlQuery q = db.Query(QStringLiteral("SELECT [IdArticolo],[IdTipologia],[Prezzo],[Formato] FROM [ElencoPrezzi] WHERE %1 IN (%2) "
                                              "ORDER BY [IdTipologia],[Id]")
                                   .arg(VdbUniqueKeyColumn(QStringLiteral("IdArticolo")), marks.join(QLatin1Char(','))),
                               ids);
        while (q.next()) {
            const QVariant prezzo = q.value(2);
            prezzi[q.value(0).toLongLong()].append(
                {q.value(1).toLongLong(), prezzo.isNull() ? QString() : VNumber(prezzo.toDouble(), q.value(3).toString())});
        }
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
        const QStringList head{path, QString::number(h.numero), h.codice, h.descrizione};
        const QList<Prezzo> list = prezzi.value(h.id);
        if (list.isEmpty()) {
            row.columns = head + QStringList{QString(), QString(), QStringLiteral("1")};
            AddResult(row);
            continue;
        }
        for (const Prezzo &p : list) {
            const QString name = p.tipologia == 0 ? m_nessuno : m_tipologie.value(p.tipologia);
            row.record.prezzoTable = qint32(p.tipologia);
            row.columns = head + QStringList{p.text, name, QStringLiteral("1")};
            AddResult(row);
            CheckStop();
        }
    }
}
