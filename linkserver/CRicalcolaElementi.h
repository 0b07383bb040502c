#pragma once
#include "lumolink_export.h"
#include "CQrzElemInfo.h"
#include "VMisureQuantitaParser.h"
#include "VFreshPages.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class CLumoServerApp;
class CQrzArticoliArchivi;
class CQrzTextArchive;
class VElenco;
class VdbDatabase;
class VdbSideConnection;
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
// A model can have millions of elements: the file is read a stretch of
// records at a time, as many as the memo of texts keeps, each stretch
// priced and written to the new file before the next is read, so memory
// does not grow with the model. Assignment texts repeat (every element of a
// type carries the type's, and elements share their own): each text is
// parsed, resolved and priced once, and the keys go from the old file to the
// new one as the bytes they are. The articles and prices of a stretch are
// looked up in a few large chunks, since batch by batch the look-ups of
// articles from all over a large price list would read its index again and
// again: those of the rows read first while the rest of the stretch is read,
// on the processor that would otherwise wait, the others after it.
class LUMOLINK_EXPORT CRicalcolaElementi {
public:
    // Records read, priced and written together.
    static constexpr qsizetype kBatch = 2048;
    // Assignment texts remembered across batches.
    static constexpr qsizetype kTestiMemo = 65536;
    // Rows of those texts reserved for at once (more make the list grow).
    static constexpr qsizetype kRigheMemo = 8 * (kTestiMemo + 2 * kBatch);
    // Rows whose prices are asked for ahead of the row priced.
    static constexpr qsizetype kRigheAvanti = 16;
    // Records read and resolved together, at most.
    static constexpr qsizetype kAnticipati = 2 * kTestiMemo;
    // Sets of quantity texts remembered across the texts forgotten.
    static constexpr qsizetype kQuantitaMemo = 65536;
    // Keys (article, price table) of new rows naming one data bank from
    // which a second connection to it is opened while the file is read: its
    // prices are then read on two processors. Counted as keys, not rows: a
    // bank whose many rows name a handful of articles has its prices read
    // in a window, and opening the connection took a processor from the
    // reading for nothing. The articles are looked up on the caller's
    // connection alone: shared, their look-up gained under 2 ms.
    static constexpr int kChiaviSeconda = 512;
    // New rows naming one data bank that the reading thread hands over
    // together: the calling thread, otherwise waiting for the reading, looks
    // up their articles and reads their prices meanwhile, all the rows
    // handed over that it expects to finish before the reading ends (the
    // rest is looked up after it, many on two connections). A file with fewer
    // is looked up once, after the reading.
    static constexpr qsizetype kRigheRicerca = 1024;
    // Bytes of the file, from the stretch on, from which rows are handed
    // over. A smaller file is read in a few milliseconds (10^4 records take
    // some 1.4 MB), and a look-up begun meanwhile ran past the reading's
    // end: its stretch opens a second connection ahead instead, at
    // kChiaviSeconda keys, for the prices read after the reading.
    static constexpr qint64 kByteRicerca = 4 << 20;

    // `righeRicerca`: the rows handed over together (see kRigheRicerca);
    // `byteRicerca`: see kByteRicerca.
    CRicalcolaElementi(CLumoServerApp *app, QString path, qsizetype righeRicerca = kRigheRicerca,
                       qint64 byteRicerca = kByteRicerca);
    ~CRicalcolaElementi();

    // 1 when the file was rewritten to its end, with the mode it had; 0
    // when the own database is not open, the path is empty, the file is no
    // exchange file (its first line neither "1" nor "0"), it could not be
    // read in full or written, a data bank could not be read, or memory or a
    // thread ran short (the error shown once; the file is then left as it
    // was).
    int Run();

    // For callers that price records of their own: a record with the two
    // keys and the articles of the two texts, added to GetElementi();
    // returns the parsers' results joined with OR.
    int AddElemento(const QString &elemKey, const QString &elemText, const QString &typeKey, const QString &typeText);
    // Finds the price lists of the articles of the records added and of the
    // texts met that were not looked up before (one query per data bank and
    // chunk of ids) and opens each once into the application's map.
    // Throws VdbException when a bank cannot be read.
    void OpenArchivi();
    // Own and type amount of one record.
    void CalcolaImporti(CQrzElemInfo &record);

    // Room an amount takes at most as ScriviImporto writes it.
    static constexpr qsizetype kImportoMax = 330;
    // Writes an amount as the file holds it, in the C locale with six
    // decimals whatever the process locale, the digits of the standard
    // conversion; returns the end. `out` has room for kImportoMax bytes.
    static char *ScriviImporto(double value, char *out);

    // The records added with AddElemento.
    const QList<CQrzElemInfo> &GetElementi() const { return m_elementi; }

private:
    // Run's work; throws when memory or a thread runs short.
    int Ricalcola();
    // The texts that make an article's quantity, which depends on nothing else.
    struct QuantitaKey {
        QString texts[6];
        bool operator==(const QuantitaKey &other) const;
    };
    friend size_t qHash(const QuantitaKey &key, size_t seed) noexcept;

    // A row of an assignment text as pricing needs it: the parsed row's
    // texts are let go at once, so that the rows of tens of thousands of
    // texts kept cost no block each, to be freed at the end of the call.
    struct Riga {
        qint32 idArchivio = 0;
        qint32 idArticolo = 0;
        qint32 prezzoTable = 0;
        qint32 quantita = 0; // entry of m_quantitaTesti: the row's texts that make its quantity
        quint8 bancaDati = 0;
    };
    // The texts that make a quantity, and the quantity once worked out.
    struct QuantitaTesti {
        QuantitaKey key;
        double value = 0;
        bool known = false;
        qint32 next = -1; // the entry of the same hash met before
    };
    // One assignment text, parsed once: its rows, resolved once, and its
    // total, worked out once.
    struct Testo {
        qsizetype first = 0; // its rows in m_righe
        qsizetype count = 0;
        qsizetype at = 0; // its bytes in m_testiBytes
        qsizetype size = 0;
        size_t hash = 0;
        int inherit = 1; // the header's flag, as an element reads it
        bool parsed = false;
        bool priced = false;
        double total = 0;
    };
    // One record read: where its keys lie in m_chiavi (the reader refuses
    // lines of more than a few megabytes) and its two texts (entries of
    // m_testi, -1 for an empty one).
    struct Voce {
        qsizetype typeKey = 0;
        qsizetype elemKey = 0;
        qint32 typeKeySize = 0;
        qint32 elemKeySize = 0;
        qint32 tipo = -1;
        qint32 proprio = -1;
    };
    // An article of a new row read and the price table the row names.
    struct Chiave {
        qint32 articolo = 0;
        qint32 tabella = 0;
    };
    // The two amounts written for a record.
    struct Importi {
        double typeShown = 0;
        double total = 0;
    };
    // The entry of a text in m_testi, parsed when met for the first time;
    // `ultimo` is the entry met last in the same column of the file, which
    // the next record often repeats (the elements of a type follow one
    // another).
    int IndiceTesto(QByteArrayView text, int &ultimo);
    QByteArrayView TestoBytes(int testo) const;
    // Room in m_posti for twice the entries, the entries placed again.
    void AllargaPosti();
    // Adds the rows of a parsed text to m_righe as pricing needs them.
    void AddRighe(const QList<CQrzElemInfo::CQrzArtInfo> &parsed, Testo &testo);
    // The rounded price of one row; false when the row has none.
    bool Prezzo(int bank, long idArchivio, long prezzoTable, long idArticolo, double &prezzo);
    double QuantitaRiga(const Riga &row);
    // Whether an element's own rows are its type's (they then count once).
    bool RigheUguali(const Testo *own, bool hasTypeKey, const Testo *type) const;
    void DimenticaTesti();
    // The total of an entry, worked out the first time.
    double TotaleTesto(int testo);
    // The two amounts of a record of the batch.
    Importi CalcolaVoce(const Voce &voce);
    // Works out the totals of the texts not priced yet, in their order.
    // Throws VdbException as TotaleTesto does.
    void PrezzaTesti();
    // Asks the processor ahead for the price of a row (see PrezzaTesti).
    void PrefetchRiga(const Riga &row);
    // Reads the next stretch of records, up to what the memo keeps, and
    // resolves their texts together. False on an error (shown).
    bool Anticipa(CQrzTextArchive &ar, bool &record, bool &atEnd);
    // Whether a file whose first line is `first` is an exchange file.
    static bool IsExchangeFileStart(CQrzTextArchive &ar, const QString &first);
    // Reads up to kBatch more records into m_voci; `record` says whether
    // the line read last starts one. Throws VException when the file cannot
    // be read.
    void ReadBatch(CQrzTextArchive &ar, bool &record, bool &atEnd);
    // Runs `read` on a thread of its own and meanwhile opens the data banks
    // its rows name and looks up the articles handed over; the reading's
    // error is thrown here, the look-up's is left in `ricerca`.
    void LeggiAprendoBanche(const std::function<void()> &read, std::exception_ptr &ricerca);
    // The database of a data bank, found once per call (null: none).
    VdbDatabase *BancaDati(int bank);
    // A row of a new text read names this bank (from the reading thread).
    void BancaLetta(int bank, qint32 articolo, qint32 tabella);
    // Whether the key's bit of the bank was not set yet (it is now).
    bool ChiaveNuova(int bank, qint32 articolo, qint32 tabella);
    // Looks up the articles of these keys of rows not met before and reads
    // the prices the keys name; `aParte` as for CaricaPrezzi. The keys come
    // back sorted, each once.
    void CercaChiavi(int bank, std::vector<Chiave> &chiavi, bool aParte);
    // Rows handed over that, at `perRiga` seconds each, are looked up before
    // the reading of the stretch, `trascorso` seconds in, is expected to end.
    qsizetype RigheInTempo(double trascorso, double perRiga) const;
    // Takes rows handed over into `presi`, at most `posto` in all; returns
    // the banks taken from.
    int PrendiDaCercare(std::vector<Chiave> (&presi)[3], qsizetype posto);
    // The prices a bank's rows name, by archive: (price table, article).
    using PrezziArchivi = std::vector<std::pair<long, QList<QPair<long, long>>>>;
    // Reads the prices of a bank's rows, handing the keys over to the price
    // lists; `aParte`: on two connections when there are many (the rows
    // handed over during the reading are looked up on this thread's
    // connection alone: the reading has the other processor).
    void CaricaPrezzi(int bank, PrezziArchivi &prezziOf, bool aParte);
    // Gives each row of the bank the archive its article was found in.
    void AssegnaArchivi(int bank, const QList<QList<CQrzElemInfo::CQrzArtInfo> *> &lists, qsizetype primaRiga);
    // Opens a second connection to the banks that many rows read name.
    void ApriSeconde(int banche);
    // Whether price lists of the bank are open in the application already.
    bool ElenchiAperti(int bank) const;
    // Prices and writes the records [from, to) of m_voci.
    void WriteBatch(CQrzTextArchive &ar, qsizetype from, qsizetype to);
    void OpenArchiviBanca(int bank, const QList<long> &ids, bool aParte = true);
    // The look-up of articles in a bank's database, made once per call.
    CQrzArticoliArchivi &Cercatore(int bank, VdbDatabase &db);
    // Total of a list of rows; each row gets its price and quantity.
    double Totale(QList<CQrzElemInfo::CQrzArtInfo> &rows);
    // The currency format of the foundation library, read once per call.
    void SetCurrency();
    VElenco *Elenco(int bank, long idArchivio);
    double Quantita(const CQrzElemInfo::CQrzArtInfo &row);
    // A price rounded to its own format; a rounder per format.
    double PrezzoArrotondato(double prezzo, const QString &formato);
    // Tells the user what went wrong, and with `kept` that the file stays
    // as it was; the log has the place in the program (`line` of this
    // file, and where the failure was thrown) and the whole message.
    void ShowError(const VException &e, int line, bool kept = true) const;
    // The failure as a user reads it: its message without a database
    // statement, or a text that points to the log when it has none.
    static QString Reason(const VException &e);

    CLumoServerApp *m_pApp;
    QString m_strPath;
    QList<CQrzElemInfo> m_elementi;
    QString m_currency;
    std::unique_ptr<VNumberRounder> m_rounder;
    // Per data bank, every article id looked up: its archive (0: none).
    QHash<long, long> m_archivioOf[3];
    QHash<QPair<int, long>, VElenco *> m_elenchi;
    QSet<QPair<int, long>> m_falliti; // archives that did not open as price lists
    std::unique_ptr<CQrzArticoliArchivi> m_finder[3];
    // The data banks found so far in the call, and those the rows read name
    // (bit 1 << bank): the reading thread adds to m_bancheLette, under the
    // mutex, and wakes the thread that opens them.
    VdbDatabase *m_banche[3] = {};
    // Why a bank the rows name could not be opened (null: it opened).
    std::exception_ptr m_erroreBanca[3];
    int m_bancheTentate = 0;
    int m_bancheLette = 0;
    // Keys met per bank (by the reading thread, as far as a bit per hash of
    // the key tells: two keys of one hash count once), the banks with
    // kChiaviSeconda of them (under the mutex) and their second connections.
    static constexpr int kBitChiavi = 1 << 14;
    quint64 m_chiaviViste[3][kBitChiavi / 64] = {};
    int m_chiaviContate[3] = {};
    int m_bancheMolte = 0;
    int m_secondeTentate = 0;
    std::unique_ptr<VdbSideConnection> m_seconda[3];
    qsizetype m_righeRicerca;
    qint64 m_byteRicerca;
    // Whether the stretch being read hands its rows over (set before its
    // reading thread starts).
    bool m_ricercaDurante = false;
    // New rows per bank: gathered by the reading thread, handed over under
    // the mutex (m_inCoda: the banks with rows there) and taken by the
    // calling thread, which gives back the emptied room. Those not taken
    // when the reading ends are looked up after it, without another pass
    // over the rows.
    std::vector<Chiave> m_nuove[3];
    std::vector<Chiave> m_daCercare[3];
    int m_inCoda = 0;
    // How far the reading of the stretch is: the records read and the
    // file's offset after them (written by the reading thread, batch by
    // batch), the offset it began at and the file's size.
    std::atomic<qsizetype> m_vociLette{0};
    std::atomic<qint64> m_offsetLetto{0};
    qint64 m_offsetInizio = 0;
    qint64 m_fineFile = 0;
    std::mutex m_bancheMutex;
    std::condition_variable m_bancheViste;
    QHash<QuantitaKey, double> m_quantita;
    // The sets of quantity texts of the rows kept, each once.
    QList<QuantitaTesti> m_quantitaTesti;
    QHash<size_t, qint32> m_quantitaIndex; // hash of the texts -> last entry with it, + 1
    QList<CQrzElemInfo::CQrzArtInfo> m_parsed; // the rows of the text parsed last
    QList<Riga> m_righe;                       // the rows of m_testi, text after text
    QList<Testo> m_testi;
    // The texts' bytes one after the other, and an open-addressed table of
    // their entries by hash (-1: free): no block per text to make and free.
    std::vector<char> m_testiBytes;
    std::vector<qint32> m_posti;
    qsizetype m_risolti = 0;             // the entries of m_testi resolved so far
    qsizetype m_prezzati = 0;            // the entries of m_testi priced so far, in order
    int m_ultimoTipo = -1;
    int m_ultimoProprio = -1;
    QList<Voce> m_voci;                  // the stretch read
    std::vector<char> m_chiavi;          // the keys of the stretch, as the file's bytes
    QByteArray m_uscita;                 // the lines of the batch written
    // The pages of the stretch's lists, backed ahead of the reading thread's
    // writes: a fresh process paid a page fault for each 4 KB of them.
    VFreshPages m_vociAvanti;
    VFreshPages m_testiAvanti;
    VFreshPages m_righeAvanti;
    VFreshPages m_chiaviAvanti;
    VFreshPages m_testiBytesAvanti;
    VMisureQuantitaParser m_parser;
};
