#include "CQrzElemInfoLoadExtraInfo.h"
#include "CBancaDatiIlleggibile.h"
#include "CQrzArtAssignedParamsMap.h"
#include "CQrzArticoliArchivi.h"
#include "CQrzSharedPass.h"

#include "CLumoServerApp.h"
#include "VArchiviDatabases.h"
#include "VCapitolati.h"
#include "VCapitolatiArticoliTable.h"
#include "VElenco.h"
#include "VElencoTable.h"
#include "VManutenzione.h"
#include "VManutenzioneUTTreeTable.h"
#include "VSicurezza.h"
#include "VSicurezzaFasiTable.h"

#include "VdbDatabase.h"
#include "VException.h"
#include "VProgress.h"
#include "VPrompt.h"

#include <QScopeGuard>
#include <QUuid>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace {

// The internal code as the database stores it; null for a text that is no GUID.
QUuid guidOf(const QString &text)
{
    return QUuid::fromString(text.trimmed());
}

QString guidValue(const QUuid &id)
{
    return id.toString(QUuid::WithBraces).toUpper();
}

template <typename T>
bool isOf(const T &item, int bank, qint32 archive)
{
    return item.bancaDati == bank && item.idArchivio == archive;
}

// Lists of rows that several records share (the elements of a type are
// read alike) are changed once: each later record takes the changed list,
// still shared, instead of a copy of its own. Good for one pass whose
// change depends on the rows alone.
template <typename Row>
class ChangedRows {
public:
    const CQrzSharedList<Row> *Find(const CQrzSharedList<Row> &rows) const
    {
        const auto it = m_changed.constFind(rows.constData());
        return it != m_changed.cend() && it->first.size() == rows.size() ? &it->second : nullptr;
    }
    // `before` is kept: while it lives, no other list can own its block.
    void Add(const CQrzSharedList<Row> &before, const CQrzSharedList<Row> &after)
    {
        m_changed.insert(before.constData(), {before, after});
    }

private:
    QHash<const Row *, std::pair<CQrzSharedList<Row>, CQrzSharedList<Row>>> m_changed;
};

// Calls f on the rows that match; the list is detached only when one does.
template <typename Row, typename Match, typename F>
void forMatchingRows(CQrzSharedList<Row> &rows, Match match, F f, ChangedRows<Row> &changed)
{
    if (rows.isEmpty())
        return;
    const bool shared = !rows.isDetached();
    if (shared) {
        if (const CQrzSharedList<Row> *done = changed.Find(rows)) {
            rows = *done;
            return;
        }
    }
    const CQrzSharedList<Row> before = shared ? rows : CQrzSharedList<Row>();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (match(std::as_const(rows)[i]))
            f(rows[i]);
    }
    if (shared && rows.constData() != before.constData())
        changed.Add(before, rows);
}

// Closes and deletes an archive object in any case.
struct ArchiveCloser {
    void operator()(VArchivi *archive) const
    {
        try {
            if (archive->IsOpen())
                archive->Close();
        } catch (const VException &) {
        }
        delete archive;
    }
};

} // namespace

void CQrzElemInfoLoadExtraInfo::Banca::AddArchivio(long id, quint8 kind)
{
    if (!archiviSet.contains(id)) {
        archiviSet.insert(id, true);
        archivi.append({id, kind});
    }
}

CQrzElemInfoLoadExtraInfo::CQrzElemInfoLoadExtraInfo(CLumoServerApp *app, QList<CQrzElemInfo> *elementi, TypeMap *tipi,
                                                     CQrzArtAssignedParamsMap *params)
    : m_pApp(app), m_pElementi(elementi), m_pTipi(tipi), m_pParams(params)
{
}

struct CQrzElemInfoLoadExtraInfo::CodedChanges {
    ChangedRows<CQrzElemInfo::CQrzCapInfo> caps;
    ChangedRows<CQrzElemInfo::CQrzSicInfo> sics;
    ChangedRows<CQrzElemInfo::CQrzManInfo> mans;
};

CQrzElemInfoLoadExtraInfo::~CQrzElemInfoLoadExtraInfo() = default;

void CQrzElemInfoLoadExtraInfo::Report(quint8 bank, const VException &e) const
{
    if (m_errorSink)
        m_errorSink(bank, e);
    else
        e.ReportError(VPrompt::MB_OK);
}

VdbDatabase *CQrzElemInfoLoadExtraInfo::Database(int bank)
{
    // Tried once per Load: a bank that cannot be opened is said once, with
    // why, rather than its items left without archive or texts unsaid.
    if (!m_dbTried[bank]) {
        m_dbTried[bank] = true;
        try {
            m_db[bank] = m_pApp->LeggiBancaDati(quint8(bank));
        } catch (const CBancaDatiIlleggibile &e) {
            m_db[bank] = nullptr;
            Report(quint8(bank), e);
        }
    }
    return m_db[bank];
}

bool CQrzElemInfoLoadExtraInfo::Pump()
{
    if (m_pProgress && !m_bStopped && (++m_nRecords & 255) == 0)
        m_bStopped = m_pProgress->CheckCancel();
    return m_bStopped;
}

template <typename F>
void CQrzElemInfoLoadExtraInfo::ForEachRecord(F &&f)
{
    for (CQrzElemInfo &record : *m_pElementi) {
        if (Pump())
            return;
        f(record, false);
    }
    if (m_pTipi) {
        for (auto it = m_pTipi->begin(); it != m_pTipi->end(); ++it) {
            if (Pump())
                return;
            CQrzElemInfo copy = it.value();
            f(copy, true);
            it.value() = copy;
        }
    }
}

int CQrzElemInfoLoadExtraInfo::Load(QList<CQrzElemInfo> *elementi, TypeMap *tipi, bool skipElenco)
{
    // Each archive opened here closes again: its data bank stays open
    // for the next one.
    const VArchiviDatabases::Keep keep;
    m_archivi.clear();
    for (Banca &b : m_banche)
        b = Banca();
    std::fill(std::begin(m_dbTried), std::end(m_dbTried), false);
    // Ids given stand for one Load's collecting.
    const bool articoliGiven = m_givenArticoli.has_value();
    m_articoli = articoliGiven ? std::move(*m_givenArticoli) : ArticoliIds();
    m_givenArticoli.reset();
    for (auto &found : m_lookedUp)
        found.clear();
    if (elementi)
        m_pElementi = elementi;
    if (tipi)
        m_pTipi = tipi;
    m_bStopped = false;
    // The lists kept to share changes live for one Load.
    m_coded.reset();
    const auto freeCoded = qScopeGuard([this] { m_coded.reset(); });
    // A thread waiting to join the pass goes however Load ends.
    const auto closeShared = qScopeGuard([this] {
        if (m_pShared)
            m_pShared->Close();
    });
    if (!m_pElementi || !m_pApp)
        return 0;

    if (m_pTipi) {
        for (auto it = m_pTipi->begin(); it != m_pTipi->end() && !Pump(); ++it) {
            CQrzElemInfo copy = it.value();
            CollectElemInfo(copy, !articoliGiven);
            it.value() = copy;
        }
    }
    for (CQrzElemInfo &record : *m_pElementi) {
        if (Pump())
            return 0;
        CollectElemInfo(record, !articoliGiven);
    }

    // The price list of every article named, for all the data banks: one
    // reading per bank.
    ElencoOf archiveOf;
    bool anyElenco = false;
    if (!m_bStopped) {
        for (int bank = 0; bank <= 2; ++bank) {
            archiveOf[bank] = FindElenco(bank);
            anyElenco = anyElenco || !archiveOf[bank].isEmpty();
        }
    }

    for (int bank = 0; bank <= 2; ++bank) {
        for (const auto &[id, kind] : std::as_const(m_banche[bank].archivi))
            m_archivi.append({quint8(bank), kind, qint32(id)});
    }
    m_paramsDue = false;
    bool opened = false; // every archive, unless stopped
    const auto openArchivi = [&] {
        for (const ArchInfo &info : std::as_const(m_archivi)) {
            if (m_bStopped)
                return;
            LoadArchivio(info, skipElenco);
        }
        opened = true;
    };
    // Without their price lists the archives touch no price-list row: they
    // are opened while a free thread writes the rows.
    if (!anyElenco || !WriteElenco(archiveOf, skipElenco ? openArchivi : std::function<void()>()))
        openArchivi();
    if (!opened)
        return 0;
    UpdateAssignedParams();
    return m_bStopped ? 0 : 1;
}

void CQrzElemInfoLoadExtraInfo::CollectArticoli(const CQrzElemInfo &record, ArticoliIds &ids)
{
    for (const auto *list : {&record.artInfos, &record.typeArtInfos}) {
        for (const CQrzElemInfo::CQrzArtInfo &a : list->toList()) {
            if (a.idArticolo > 0 && a.bancaDati <= 2)
                ids[a.bancaDati].append(a.idArticolo);
        }
    }
}

void CQrzElemInfoLoadExtraInfo::SetArticoli(ArticoliIds &&ids)
{
    m_givenArticoli = std::move(ids);
}

void CQrzElemInfoLoadExtraInfo::CollectElemInfo(CQrzElemInfo &record, bool articoli)
{
    quint8 bank = kUnknownBank; // the bank of the item being looked up
    try {
        if (articoli)
            CollectArticoli(record, m_articoli);
        if (!m_coded)
            m_coded = std::make_unique<CodedChanges>();
        // An item's archive is written only when it changes; a list shared
        // by several records is changed once and the change shared.
        const auto resolve = [this, &bank](auto &items, quint8 kind, auto &changed) {
            using Item = std::decay_t<decltype(items.at(0))>;
            long id = 0; // the archive the item just matched was found in
            forMatchingRows(
                items,
                [&](const Item &item) {
                    if (item.bancaDati > 2)
                        return false;
                    bank = item.bancaDati;
                    id = LookupArchivio(item.bancaDati, kind, item.codeInternal);
                    if (!id)
                        return false;
                    m_banche[item.bancaDati].AddArchivio(id, kind);
                    return item.idArchivio != qint32(id);
                },
                [&](Item &item) { item.idArchivio = qint32(id); }, changed);
        };
        resolve(record.capInfos, 4, m_coded->caps);
        resolve(record.sicInfos, 5, m_coded->sics);
        resolve(record.manInfos, 7, m_coded->mans);
    } catch (const VException &e) {
        Report(bank, e);
    }
}

long CQrzElemInfoLoadExtraInfo::LookupArchivio(int bank, quint8 kind, const QString &codeInternal)
{
    // Many elements name the same item: each is looked up once. The key
    // shares the code's characters: no text is made per item.
    const QPair<quint8, QString> key(kind, codeInternal);
    if (const auto it = m_lookedUp[bank].constFind(key); it != m_lookedUp[bank].cend())
        return *it;
    VdbDatabase *db = Database(bank);
    const QUuid code = guidOf(codeInternal);
    if (!db || code.isNull())
        return 0;
    long id = 0;
    const VdbValues values{guidValue(code)};
    switch (kind) {
    case 4:
        db->Lookup(id, QStringLiteral("[IdArchivio]"), QStringLiteral("[CapitolatiArticoli]"), QStringLiteral("[CodeInternal]=?"), values);
        break;
    case 5:
        db->Lookup(id, QStringLiteral("[IdArchivio]"), QStringLiteral("[SicurezzaFasi]"), QStringLiteral("[CodeInternal]=?"), values);
        break;
    default:
        db->Lookup(id, QStringLiteral("[ManutUTTree].[IdArchivio]"),
                   QStringLiteral("[ManutUTTree] INNER JOIN [Dedezov] ON [ManutUTTree].[IdArchivio] = [Dedezov].[Id]"),
                   QStringLiteral("[ManutUTTree].[CodeInternal]=? AND [Dedezov].[Type]=7"), values);
        break;
    }
    m_lookedUp[bank].insert(key, id);
    return id;
}

// One reading for every article of a bank, however many rows name them.
QHash<long, long> CQrzElemInfoLoadExtraInfo::FindElenco(int bank)
{
    QHash<long, long> archiveOf;
    Banca &b = m_banche[bank];
    QList<long> &articoli = m_articoli[bank];
    if (articoli.isEmpty())
        return archiveOf;
    std::sort(articoli.begin(), articoli.end());
    articoli.erase(std::unique(articoli.begin(), articoli.end()), articoli.end());
    VdbDatabase *db = Database(bank);
    if (!db)
        return archiveOf;
    try {
        const QList<CQrzArticoliArchivi::Riga> rows = CQrzArticoliArchivi(*db).Trova(articoli);
        archiveOf.reserve(rows.size());
        for (const CQrzArticoliArchivi::Riga &row : rows) {
            b.AddArchivio(row.idArchivio, 0);
            archiveOf.insert(row.id, row.idArchivio);
        }
    } catch (const VException &e) {
        Report(quint8(bank), e);
    }
    return archiveOf;
}

bool CQrzElemInfoLoadExtraInfo::WriteElenco(const ElencoOf &archiveOf, const std::function<void()> &beside)
{
    // A row's archive depends on its own bank and article alone: one pass
    // writes the rows of every bank. Only rows whose archive changes are
    // written.
    using Changed = ChangedRows<CQrzElemInfo::CQrzArtInfo>;
    const auto writeRecord = [&archiveOf](CQrzElemInfo &record, bool isType, Changed &changed) {
        long id = 0; // the archive of the row just matched
        const auto differs = [&](const CQrzElemInfo::CQrzArtInfo &a) {
            if (a.bancaDati > 2)
                return false;
            const QHash<long, long> &found = archiveOf[a.bancaDati];
            const auto it = found.constFind(a.idArticolo);
            if (it == found.cend())
                return false;
            id = *it;
            return qint32(id) != a.idArchivio;
        };
        const auto write = [&](CQrzElemInfo::CQrzArtInfo &a) { a.idArchivio = qint32(id); };
        forMatchingRows(record.artInfos, differs, write, changed);
        if (!isType)
            forMatchingRows(record.typeArtInfos, differs, write, changed);
    };
    Changed changed[2]; // per thread: a list shared across them may be copied twice, alike
    if (!m_pShared || m_pProgress) {
        ForEachRecord([&](CQrzElemInfo &record, bool isType) { writeRecord(record, isType, changed[0]); });
        return false;
    }
    // The elements by both threads (the array's block taken here, once),
    // then the types, copied out and back, here alone.
    CQrzElemInfo *const records = m_pElementi->data();
    m_pShared->Run(m_pElementi->size(), [&](qsizetype from, qsizetype to, int lane) {
        for (qsizetype i = from; i < to; ++i)
            writeRecord(records[i], false, changed[lane]);
    }, beside);
    if (m_pTipi) {
        for (auto it = m_pTipi->begin(); it != m_pTipi->end(); ++it) {
            CQrzElemInfo copy = it.value();
            writeRecord(copy, true, changed[0]);
            it.value() = copy;
        }
    }
    return bool(beside);
}

void CQrzElemInfoLoadExtraInfo::LoadArchivio(const ArchInfo &info, bool skipElenco)
{
    VdbDatabase *db = info.bancaDati <= 2 ? Database(info.bancaDati) : nullptr;
    if (!db)
        return;
    std::unique_ptr<VArchivi, ArchiveCloser> archive;
    try {
        switch (info.kind) {
        case 0: case 1: case 2:
            if (skipElenco)
                return;
            archive.reset(new VElenco);
            break;
        case 4: archive.reset(new VCapitolati); break;
        case 5: archive.reset(new VSicurezza); break;
        case 7: archive.reset(new VManutenzione); break;
        default: return;
        }
        if (!archive->Open(db, info.idArchivio, 1))
            return;
        const int expected = info.kind <= 2 ? 0 : info.kind;
        if (archive->GetType() != expected)
            return;
        switch (expected) {
        case 0: LoadArtInfos(static_cast<VElenco &>(*archive), info); break;
        case 4: LoadCapInfos(static_cast<VCapitolati &>(*archive), info); break;
        case 5: LoadSicInfos(static_cast<VSicurezza &>(*archive), info); break;
        default: LoadManInfos(static_cast<VManutenzione &>(*archive), info); break;
        }
    } catch (const VException &e) {
        Report(info.bancaDati, e);
    }
}

void CQrzElemInfoLoadExtraInfo::LoadArtInfos(VElenco &elenco, const ArchInfo &info)
{
    // The prices of all the archive's rows in chunks, not one by one; only
    // the price table each row names is read (an article has prices in
    // several). Each (article, price table) once: 10^5 elements name a few
    // tens of thousands, in a quarter of a million rows.
    ArtReading read;
    QList<long> ids;
    QList<QPair<long, long>> prezzi;
    const auto collect = [&](const CQrzElemInfo &record) {
        for (const auto *list : {&record.artInfos, &record.typeArtInfos}) {
            for (const CQrzElemInfo::CQrzArtInfo &row : *list) {
                if (!isOf(row, info.bancaDati, info.idArchivio))
                    continue;
                const qsizetype known = read.articoli.size();
                read.articoli[{row.idArticolo, row.prezzoTable}];
                if (read.articoli.size() == known)
                    continue;
                ids.append(row.idArticolo);
                prezzi.append({long(row.prezzoTable), long(row.idArticolo)});
            }
        }
    };
    for (const CQrzElemInfo &record : std::as_const(*m_pElementi))
        collect(record);
    if (m_pTipi) {
        for (const CQrzElemInfo &record : std::as_const(*m_pTipi))
            collect(record);
    }
    try {
        elenco.LoadPrezzi(prezzi);
        elenco.ReadArticoliData(ids, [&read](long id, VElenco::ArticoloData &&data) {
            read.testi.insert(qint32(id), {std::move(data.codice), VElencoTable::AnalizeDescrizione(data.descrizione),
                                           read.repeated.Get(std::move(data.unita))});
        });
        read.allRead = true;
    } catch (const VException &e) {
        Report(info.bancaDati, e);
    }
    // The parameters the rows name are brought up to date once, after
    // the last price list.
    m_paramsDue = true;
    const auto ofArchive = [&](const CQrzElemInfo::CQrzArtInfo &row) { return isOf(row, info.bancaDati, info.idArchivio); };
    const auto load = [&](CQrzElemInfo::CQrzArtInfo &row) { LoadArtInfo(elenco, row, read); };
    ChangedRows<CQrzElemInfo::CQrzArtInfo> changed;
    ForEachRecord([&](CQrzElemInfo &record, bool isType) {
        forMatchingRows(record.artInfos, ofArchive, load, changed);
        if (!isType)
            forMatchingRows(record.typeArtInfos, ofArchive, load, changed);
    });
}

void CQrzElemInfoLoadExtraInfo::UpdateAssignedParams()
{
    // Every row once, elements in order then types, as a price list's pass
    // would: a row's parameters do not depend on the texts read.
    if (!m_paramsDue || !m_pParams)
        return;
    m_pParams->UpdateAll(*m_pElementi, m_pTipi);
}

CQrzSharedText CQrzElemInfoLoadExtraInfo::RepeatedTexts::Get(QString &&text)
{
    // A null text stays null (no block), an empty one stays empty.
    if (text.isNull())
        return {};
    if (const auto it = m_texts.constFind(text); it != m_texts.cend())
        return *it;
    if (m_texts.size() >= kMaxTexts)
        return CQrzSharedText(std::move(text));
    return *m_texts.insert(text, CQrzSharedText(std::move(text)));
}

void CQrzElemInfoLoadExtraInfo::LoadArtInfo(VElenco &elenco, CQrzElemInfo::CQrzArtInfo &row, ArtReading &read)
{
    // Rows of one article read it once; its entry was made with the keys.
    Articolo &a = read.articoli[{row.idArticolo, row.prezzoTable}];
    if (!a.done) {
        try {
            Testi one;
            const auto testi = read.testi.constFind(row.idArticolo);
            const Testi *found = testi != read.testi.cend() ? &*testi : nullptr;
            if (!found && !read.allRead && ReadTesti(elenco, row.idArticolo, read, one))
                found = &one;
            if (found) {
                a.found = true;
                a.codice = found->codice;
                a.unita = found->unita;
                a.descrizione = found->descrizione;
                if (VElenco::Prezzo prezzo; elenco.FindPrezzo(row.prezzoTable, row.idArticolo, prezzo)) {
                    a.priced = true;
                    a.prezzo = prezzo.prezzo;
                    a.prezzoFormat = read.repeated.Get(std::move(prezzo.formato));
                }
                auto name = read.tipologie.constFind(row.prezzoTable);
                if (name == read.tipologie.cend())
                    name = read.tipologie.insert(row.prezzoTable, read.repeated.Get(elenco.GetTipologiaName(row.prezzoTable)));
                a.tipologiaName = *name;
            }
        } catch (const VException &e) {
            Report(row.bancaDati, e);
            a = Articolo();
        }
        a.done = true;
    }
    if (!a.found)
        return;
    row.codice = a.codice;
    row.descrizione = a.descrizione;
    row.unita = a.unita;
    if (a.priced) {
        row.prezzo = a.prezzo;
        row.prezzoFormat = a.prezzoFormat;
    }
    row.tipologiaName = a.tipologiaName;
}

bool CQrzElemInfoLoadExtraInfo::ReadTesti(VElenco &elenco, qint32 idArticolo, ArtReading &read, Testi &out)
{
    QString codice;
    QString unita;
    QByteArray descrizione;
    if (!elenco.LoadArticoloData(idArticolo, &codice, nullptr, &descrizione, &unita))
        return false;
    out = {std::move(codice), VElencoTable::AnalizeDescrizione(descrizione), read.repeated.Get(std::move(unita))};
    return true;
}

template<typename Item, typename Find>
void CQrzElemInfoLoadExtraInfo::LoadCoded(CQrzSharedList<Item> CQrzElemInfo::*list, const ArchInfo &info, Find find)
{
    // Many elements name the same item: each is looked for once. The
    // item's own reference (bank, archive, code) stays; the rest is read.
    QHash<QString, std::optional<Item>> read;
    ChangedRows<Item> changed; // records that share a list share its filled copy
    const auto matches = [&](const Item &item) {
        return isOf(item, info.bancaDati, info.idArchivio) && !item.codeInternal.isEmpty();
    };
    ForEachRecord([&](CQrzElemInfo &record, bool) {
        forMatchingRows(record.*list, matches, [&](Item &item) {
            auto it = read.constFind(item.codeInternal);
            if (it == read.cend()) {
                std::optional<Item> found;
                try {
                    const QUuid code = guidOf(item.codeInternal);
                    if (!code.isNull())
                        found = find(code);
                } catch (const VException &e) {
                    Report(info.bancaDati, e);
                    found.reset();
                }
                it = read.insert(item.codeInternal, found);
            }
            if (!*it)
                return;
            Item filled = **it;
            filled.bancaDati = item.bancaDati;
            filled.idArchivio = item.idArchivio;
            filled.codeInternal = item.codeInternal;
            item = filled;
        }, changed);
    });
}

void CQrzElemInfoLoadExtraInfo::LoadCapInfos(VCapitolati &archive, const ArchInfo &info)
{
    VCapitolatiArticoliTable *table = archive.GetArticoliTable();
    LoadCoded(&CQrzElemInfo::capInfos, info, [table](const QUuid &code) {
        std::optional<CQrzElemInfo::CQrzCapInfo> found;
        if (auto *item = table->FindItemByCodeInternal(code)) {
            table->MoveItem(item);
            found.emplace();
            found->itemText = table->GetItemText();
            found->hasChildren = item->GetFirstChildren() ? 1 : 0;
            found->codStampaDesc = table->GetItemCodStampaDesc();
        }
        return found;
    });
}

void CQrzElemInfoLoadExtraInfo::LoadSicInfos(VSicurezza &archive, const ArchInfo &info)
{
    VSicurezzaFasiTable *table = archive.GetFasiTable();
    LoadCoded(&CQrzElemInfo::sicInfos, info, [table](const QUuid &code) {
        std::optional<CQrzElemInfo::CQrzSicInfo> found;
        if (auto *item = table->FindCodiceInterno(code)) {
            table->MoveItem(item);
            found.emplace();
            found->itemText = item->GetViewText();
            found->tipo = item->type;
            found->marker = item->marker;
            found->hasChildren = item->GetFirstChildren() ? 1 : 0;
        }
        return found;
    });
}

void CQrzElemInfoLoadExtraInfo::LoadManInfos(VManutenzione &archive, const ArchInfo &info)
{
    VManutenzioneUTTreeTable *tree = archive.GetUTTreeTable();
    LoadCoded(&CQrzElemInfo::manInfos, info, [tree, &archive](const QUuid &code) {
        std::optional<CQrzElemInfo::CQrzManInfo> found;
        const VdbBookmark bm = tree->FindByCodiceInterno(code);
        if (!bm.IsNull()) {
            tree->MoveBookmark(bm);
            const long id = tree->m_IdUTTree.GetValue();
            found.emplace();
            found->itemText = archive.GetUTItemText(id);
            found->image = archive.IsInDotazione(id) ? VManutenzione::kImageDotazione
                                                     : VManutenzione::GetUTImageFromTipologia(tree->m_Tipologia.GetValue());
        }
        return found;
    });
}
