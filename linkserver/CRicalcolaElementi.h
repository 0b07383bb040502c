#pragma once
#include "lumolink_export.h"
#include "CQrzElemInfo.h"
#include "VMisureQuantitaParser.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>

class CLumoServerApp;
class CQrzArticoliArchivi;
class CQrzTextArchive;
class VdbDatabase;
class VElenco;
class VNumberRounder;
class VException;

// Prices the price-list articles assigned to the elements of the building
// model and to their types, without a dialog. The add-in writes one record
// of five lines per element ("1", type key, type's assignment text, element
// key, element's assignment text); the recalculation rewrites the file with
// the type amount and the element's total in place of the two texts, and a
// last line "0". The price lists it opens stay open in the application's map
// for later calls.
//
// A model can have millions of elements: the file is read a batch of
// records at a time, each batch priced and written to the new file before
// the next is read, so memory does not grow with the model.
class LUMOLINK_EXPORT CRicalcolaElementi {
public:
    // Records read, priced and written together.
    static constexpr qsizetype kBatch = 2048;
    // Type texts remembered across batches.
    static constexpr qsizetype kTipiMemo = 4096;

    CRicalcolaElementi(CLumoServerApp *app, QString path);
    ~CRicalcolaElementi();

    // 1 when the file was rewritten to its end, with the mode it had; 0
    // when the own database is not open, the path is empty, the file is no
    // exchange file (its first line neither "1" nor "0"), or it could not be
    // read in full or written (it is then left as it was).
    int Run();

    // A record with the two keys and the articles of the two texts, added to
    // the batch in hand; returns the parsers' results joined with OR.
    int AddElemento(const QString &elemKey, const QString &elemText, const QString &typeKey, const QString &typeText);
    // Finds the price lists of the articles of the batch that were not met
    // before (one query per data bank and chunk of ids) and opens each once
    // into the application's map.
    void OpenArchivi();
    // Own and type amount of one record.
    void CalcolaImporti(CQrzElemInfo &record);

    // The records of the batch in hand.
    const QList<CQrzElemInfo> &GetElementi() const { return m_elementi; }

private:
    // The texts that make an article's quantity, which depends on nothing else.
    struct QuantitaKey {
        QString texts[6];
        bool operator==(const QuantitaKey &other) const;
    };
    friend size_t qHash(const QuantitaKey &key, size_t seed) noexcept;

    // One type text, parsed once: its rows, resolved once, and its total,
    // worked out once.
    struct Tipo {
        QList<CQrzElemInfo::CQrzArtInfo> rows;
        bool parsed = false;
        bool resolved = false;
        bool priced = false;
        double total = 0;
    };

    // Own and type amount of record i of the batch, the type's from memory.
    void CalcolaImportiBatch(qsizetype i);
    // Whether a file whose first line is `first` is an exchange file.
    static bool IsExchangeFileStart(CQrzTextArchive &ar, const QString &first);
    // Reads up to kBatch records, `marker` holding the line read last;
    // false on an error (shown).
    bool ReadBatch(CQrzTextArchive &ar, QString &marker, bool &more, bool &atEnd);
    void WriteBatch(CQrzTextArchive &ar) const;
    void OpenArchiviBanca(int bank, const QList<long> &ids);
    // Total of a list of rows; each row gets its price and quantity.
    double Totale(QList<CQrzElemInfo::CQrzArtInfo> &rows);
    // The currency format of the foundation library, read once per call.
    void SetCurrency();
    VElenco *Elenco(int bank, long idArchivio);
    double Quantita(const CQrzElemInfo::CQrzArtInfo &row);
    void ShowError(const VException &e, int line) const;

    CLumoServerApp *m_pApp;
    QString m_strPath;
    QList<CQrzElemInfo> m_elementi;
    QString m_currency;
    std::unique_ptr<VNumberRounder> m_rounder;
    // An article id looked up: its archive (0: none), and whether its prices
    // were asked for.
    struct Articolo {
        long idArchivio = 0;
        bool prezzi = false;
    };
    // Per data bank, every article id looked up.
    QHash<long, Articolo> m_archivioOf[3];
    QHash<QPair<int, long>, VElenco *> m_elenchi;
    QSet<QPair<int, long>> m_falliti; // archives that did not open as price lists
    std::unique_ptr<CQrzArticoliArchivi> m_finder[3];
    VdbDatabase *m_finderDb[3] = {};
    QHash<QuantitaKey, double> m_quantita;
    QList<Tipo> m_tipi;
    QHash<QString, int> m_tipoIndex; // type text -> m_tipi
    QList<int> m_tipoOf;             // per record of the batch: m_tipi, or -1
    VMisureQuantitaParser m_parser;
};
