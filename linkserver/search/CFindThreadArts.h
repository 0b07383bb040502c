#pragma once
#include "lumolink_export.h"
#include "CFindThread.h"

#include "VTextSearch.h"
#include "VdbValues.h"

#include <QHash>

#include <memory>

// Worker of the price-list page: articles by number or code (top-level
// rows only) or by the words of their description (every row), one result
// row per price of a hit, or one without price for a hit that has none.
class VdbQueryRow;
class VdbRowQuery;

class LUMOLINK_EXPORT CFindThreadArts : public CFindThread {
    Q_OBJECT
public:
    enum Mode { modeNumero = 0, modeCodice = 1, modeTesto = 2 };
    struct Criteria {
        int mode = modeNumero;
        double number = 0;
        QString code;
        QString text;
    };

    CFindThreadArts(QList<CFindBank> banks, Criteria criteria);
    // The run reads the members of this class: it has left before they go.
    ~CFindThreadArts() override;

    // Images of the rows: an article with rows below it, one without.
    static constexpr int kImageWithChildren = 0;
    static constexpr int kImageWithoutChildren = 2;

protected:
    long GetArchiveType() const override { return 0; }
    Errors GetErrors() const override { return errorsNextBank; }
    CFindThread *CloneForBank(QList<CFindBank> banks) const override { return new CFindThreadArts(std::move(banks), m_criteria); }
    void BeginRun() override;
    void SearchArchivio(VdbDatabase &db, long idArchivio, const QString &path, quint8 bancaDati) override;

private:
    struct Hit {
        qint64 id = 0;
        qint64 numero = 0;
        QString codice;
        QString descrizione;
        bool hasChildren = false;
    };
    // A row of the walk: description, id, number and code.
    bool Matches(const VdbQueryRow &row);
    // The plain text of a hit's description: the one its test read, or
    // read now.
    QString Description(qint64 id, const QByteArray &rtf);
    // A statement prepared for batches of one size.
    struct Statement {
        std::unique_ptr<VdbRowQuery> query;
        int size = 0;
    };
    // Runs `sql` (its "%1" the place of the ids) on a batch of ids.
    static VdbRowQuery &Batch(VdbDatabase &db, Statement &statement, const QString &sql, const VdbValues &ids);
    void AddHits(VdbDatabase &db, QList<Hit> &hits, long idArchivio, const QString &path, quint8 bancaDati);
    // A price written in its format.
    QString Price(double value, const QString &format);

    Criteria m_criteria;
    QString m_lowerCode;
    VTextSearch m_search;
    QString m_nessuno;
    QHash<qint64, QString> m_tipologie;
    Statement m_prezzi; // prices of a batch of hits
    QString m_priceFormat;
    QHash<quint64, QString> m_prices; // written prices by value, in m_priceFormat
    QHash<qint64, QString> m_plain;   // plain descriptions of hits not listed yet, by id
};
