#pragma once
#include "lumolink_export.h"
#include "CQrzElemInfo.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class CLumoServerApp;
class VProgress;
class CQrzArtAssignedParamsMap;
class CQrzSharedPass;
class VCapitolati;
class VElenco;
class VManutenzione;
class VSicurezza;
class VException;
class VdbDatabase;

// Finds the archives of the items assigned to elements and types and loads
// the texts the pages show: price-list rows by one query per data bank,
// specification articles, safety phases and maintenance units by one lookup
// each; then every archive is opened once and fills all the items it holds.
// Only data banks 0, 1 and 2 take part. Errors are shown (or handed to the
// error sink) and the work goes on.
class LUMOLINK_EXPORT CQrzElemInfoLoadExtraInfo {
public:
    using TypeMap = QMap<QString, CQrzElemInfo>;

    // One archive to open: data bank, kind expected (0 price list,
    // 4 specifications, 5 safety plan, 7 maintenance plan) and catalogue id.
    struct ArchInfo {
        quint8 bancaDati = 0;
        quint8 kind = 0;
        qint32 idArchivio = 0;
    };

    CQrzElemInfoLoadExtraInfo(CLumoServerApp *app, QList<CQrzElemInfo> *elementi, TypeMap *tipi, CQrzArtAssignedParamsMap *params);
    ~CQrzElemInfoLoadExtraInfo();

    // Non-null arguments replace the arrays given before. With skipElenco the
    // price lists are not opened: their rows get archive ids, no texts.
    // 0 also when the progress (if any) was stopped by the user.
    int Load(QList<CQrzElemInfo> *elementi, TypeMap *tipi, bool skipElenco);
    // A progress whose window is let handle its events every few records
    // (a model of 10^5 elements takes seconds), and whose stop ends Load.
    void SetProgress(VProgress *progress) { m_pProgress = progress; }
    // A thread free beside Load may join the pass that writes the
    // elements' price-list rows their archives (without a progress only),
    // while the archives are opened when their price lists are not;
    // the pass is run or closed by Load's end.
    void SetSharedPass(CQrzSharedPass *pass) { m_pShared = pass; }

    // The article ids of price-list rows, per data bank 0..2, in any
    // order, repeats allowed.
    using ArticoliIds = std::array<QList<long>, 3>;
    // Adds the ids of a record's price-list rows (its own and its type's).
    static void CollectArticoli(const CQrzElemInfo &record, ArticoliIds &ids);
    // The ids of every record's rows, collected by a caller while it made
    // the rows (CollectArticoli over elements and types): the next Load
    // takes them instead of going over the rows again.
    void SetArticoli(ArticoliIds &&ids);

    const QList<ArchInfo> &GetArchivi() const { return m_archivi; }

    // Where a failure to read an item of a data bank goes, with the bank
    // (255 when it is not known); by default it is shown, each on its own.
    using ErrorSink = std::function<void(quint8 bank, const VException &e)>;
    void SetErrorSink(ErrorSink sink) { m_errorSink = std::move(sink); }
    static constexpr quint8 kUnknownBank = 255;

private:
    // Archives met per data bank, in order of first appearance.
    struct Banca {
        QList<QPair<long, quint8>> archivi;
        QHash<long, bool> archiviSet;
        void AddArchivio(long id, quint8 kind);
    };

    // With `articoli`, the ids of the record's price-list rows too.
    void CollectElemInfo(CQrzElemInfo &record, bool articoli);
    long LookupArchivio(int bank, quint8 kind, const QString &codeInternal);
    // The price list of each article, by article id, per data bank.
    using ElencoOf = QHash<long, long>[3];
    // Writes every price-list row the archive of its article. With a shared
    // pass (and no progress) `beside`, if any, runs here while the other
    // thread writes rows, and true is returned; else false and it did not run.
    bool WriteElenco(const ElencoOf &archiveOf, const std::function<void()> &beside);
    // The price list of each article of one bank, by article id.
    QHash<long, long> FindElenco(int bank);
    void LoadArchivio(const ArchInfo &info, bool skipElenco);
    // Every record: the elements in place, the types copied out and back.
    template <typename F>
    void ForEachRecord(F &&f);
    // Every few records: the progress handles its window; true once the
    // user asked to stop.
    bool Pump();

    // What an article of a price list gives its rows, read once per
    // article and price table; its rows share these texts.
    struct Articolo {
        bool done = false; // read (found or not)
        bool found = false;
        bool priced = false;
        CQrzSharedText codice;
        CQrzSharedText descrizione;
        CQrzSharedText unita;
        double prezzo = 0;
        CQrzSharedText prezzoFormat;
        CQrzSharedText tipologiaName;
    };
    // One shared text per distinct value of the texts that repeat over
    // thousands of articles (units, price formats, price-table names): a
    // block for each row's copy would cost an allocation and its memory.
    class RepeatedTexts {
    public:
        CQrzSharedText Get(QString &&text);

    private:
        static constexpr qsizetype kMaxTexts = 1024; // beyond: a block each, as before
        QHash<QString, CQrzSharedText> m_texts;
    };
    // The texts of an article, as its rows show them.
    struct Testi {
        CQrzSharedText codice;
        CQrzSharedText descrizione;
        CQrzSharedText unita;
    };
    // What the rows of one price list are filled from, within one LoadArtInfos.
    struct ArtReading {
        // Read at once for all the rows, the descriptions turned to text as
        // they come: the rich texts are not kept. Without it (the reading
        // failed) each article is read when its first row asks.
        QHash<qint32, Testi> testi;
        bool allRead = false;
        QHash<QPair<qint32, qint32>, Articolo> articoli;
        QHash<qint32, CQrzSharedText> tipologie; // names by price table
        RepeatedTexts repeated;
    };

    void LoadArtInfos(VElenco &elenco, const ArchInfo &info);
    // The assigned parameters of every price-list row, when a price list was read.
    void UpdateAssignedParams();
    void LoadArtInfo(VElenco &elenco, CQrzElemInfo::CQrzArtInfo &row, ArtReading &read);
    // The texts of one article when the reading of all failed; false when not found.
    static bool ReadTesti(VElenco &elenco, qint32 idArticolo, ArtReading &read, Testi &out);
    // The items of one family in one archive, each looked for by its
    // internal code with find (an item filled, or none).
    template<typename Item, typename Find>
    void LoadCoded(CQrzSharedList<Item> CQrzElemInfo::*list, const ArchInfo &info, Find find);
    void LoadCapInfos(VCapitolati &archive, const ArchInfo &info);
    void LoadSicInfos(VSicurezza &archive, const ArchInfo &info);
    void LoadManInfos(VManutenzione &archive, const ArchInfo &info);

    void Report(quint8 bank, const VException &e) const;
    // The database of bank 0..2, opened once per Load; null (and said) when
    // it cannot be opened.
    VdbDatabase *Database(int bank);

    CLumoServerApp *m_pApp;
    ErrorSink m_errorSink;
    QList<CQrzElemInfo> *m_pElementi;
    TypeMap *m_pTipi;
    CQrzArtAssignedParamsMap *m_pParams;
    QList<ArchInfo> m_archivi;
    // Archives found per internal code (kind and code) and bank, within one Load.
    QHash<QPair<quint8, QString>, long> m_lookedUp[3];
    bool m_paramsDue = false;
    Banca m_banche[3];
    VdbDatabase *m_db[3] = {};
    bool m_dbTried[3] = {};
    // The article ids as met (repeats too: sorted out once, cheaper than
    // a look-up per row), and those given for the next Load.
    ArticoliIds m_articoli;
    std::optional<ArticoliIds> m_givenArticoli;
    VProgress *m_pProgress = nullptr;
    CQrzSharedPass *m_pShared = nullptr;
    unsigned m_nRecords = 0;
    bool m_bStopped = false;
    // The item lists changed within one Load, by the list they were: the
    // records that share a list go on sharing the changed one.
    struct CodedChanges;
    std::unique_ptr<CodedChanges> m_coded;
};
