#include "CRicalcolaElementi.h"
#include "CBancaDatiIlleggibile.h"
#include "CLumoLog.h"
#include "CNoThreadText.h"
#include "CLumoServerApp.h"
#include "RicalcolaTesti_p.h"

#include "CQrzArticoliArchivi.h"
#include "CQrzTextArchive.h"
#include "CalcolaQuantitaArticolo.h"
#include "VElenco.h"
#include "VMisureQuantitaParser.h"

#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbSideConnection.h"
#include "VException.h"
#include "VFreshPages.h"
#include "VLargePages.h"
#include "VNumberCreate.h"
#include "VNumberRound.h"
#include "VNumberRounder.h"
#include "VPrompt.h"
#include "VSaveFile.h"
#include "VWin1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QLoggingCategory>
#include <QScopeGuard>

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <exception>
#include <limits>
#include <new>
#include <optional>
#include <system_error>
#include <thread>
#include <tuple>

Q_LOGGING_CATEGORY(lcRecalculation, "lumo.recalculation")

namespace {

QString archiveKey(int bank, long idArchivio)
{
    return QStringLiteral("%1-%2").arg(bank).arg(idArchivio);
}

// Appends `bytes` at `out`.
char *put(char *out, QByteArrayView bytes)
{
    std::memcpy(out, bytes.data(), size_t(bytes.size()));
    return out + bytes.size();
}

// Appends `bytes` (from elsewhere) to a block of bytes of our own, whose
// pages are backed ahead of the bytes (`ahead` follows the block), a larger
// block's before the bytes are moved into it.
void append(std::vector<char> &to, VFreshPages &ahead, QByteArrayView bytes)
{
    const size_t size = to.size() + size_t(bytes.size());
    if (size > to.capacity()) {
        std::vector<char> larger;
        larger.reserve(std::max(2 * to.capacity(), size));
        VLargePages::Advise(larger.data(), larger.capacity());
        VFreshPages::Populate(larger.data(), size);
        larger.assign(to.cbegin(), to.cend());
        to.swap(larger);
    }
    ahead.Ahead(to.data(), to.size(), to.capacity(), size_t(bytes.size()));
    to.insert(to.end(), bytes.begin(), bytes.end());
}

// Room for `count` items, advised onto large pages.
template <typename T>
void reserveOnLargePages(QList<T> &list, qsizetype count)
{
    list.reserve(count);
    VLargePages::Advise(list.constData(), size_t(list.capacity()) * sizeof(T));
}

// Before a list reserved for its items takes one more.
template <typename T>
void aheadOfOneMore(VFreshPages &ahead, const QList<T> &list)
{
    ahead.Ahead(list.constData(), size_t(list.size()) * sizeof(T), size_t(list.capacity()) * sizeof(T), sizeof(T));
}

QByteArrayView view(const std::vector<char> &bytes)
{
    return QByteArrayView(bytes.data(), qsizetype(bytes.size()));
}

// Rows of an element's own that are its type's count once.
bool ownRowsAreTheType(const QList<CQrzElemInfo::CQrzArtInfo> &own, int inherit, bool hasTypeKey,
                       const QList<CQrzElemInfo::CQrzArtInfo> &type)
{
    return hasTypeKey && CQrzElemInfo::OwnRowsAreTheType(own, inherit, type);
}

bool ownRowsAreTheType(const CQrzElemInfo &record)
{
    return ownRowsAreTheType(record.artInfos, record.inheritArt, !record.typeKey.isEmpty(), record.typeArtInfos);
}

// The type amount written last in a block of lines: the elements of a type
// follow one another and repeat it, and the digits made once are copied
// for an equal value (equal bits: the same digits).
class ImportoScritto {
public:
    // Writes `value` at `out`, in `block`; with `ricorda` it becomes the
    // amount written last.
    char *Scrivi(double value, char *out, const char *block, bool ricorda = true)
    {
        const auto bits = std::bit_cast<quint64>(value);
        if (m_at >= 0 && bits == m_bits)
            return put(out, QByteArrayView(block + m_at, m_size));
        char *end = CRicalcolaElementi::ScriviImporto(value, out);
        if (ricorda) {
            m_bits = bits;
            m_at = out - block;
            m_size = end - out;
        }
        return end;
    }

private:
    quint64 m_bits = 0;
    qsizetype m_at = -1; // in the block, which can move as it grows
    qsizetype m_size = 0;
};

} // namespace

CRicalcolaElementi::CRicalcolaElementi(CLumoServerApp *app, QString path, qsizetype righeRicerca, qint64 byteRicerca)
    : m_pApp(app), m_strPath(std::move(path)), m_righeRicerca(righeRicerca), m_byteRicerca(byteRicerca)
{
}

CRicalcolaElementi::~CRicalcolaElementi() = default;

QString CRicalcolaElementi::Reason(const VException &e)
{
    const auto *database = dynamic_cast<const VdbException *>(&e);
    const QString reason = (database ? database->userMessage() : e.message()).trimmed();
    return reason.isEmpty() ? RicalcolaTesti::Testo(RicalcolaTesti::MotivoIgnoto) : reason;
}

void CRicalcolaElementi::ShowError(const VException &e, int line, bool kept) const
{
    // The place is for whoever mends the program, not for the user.
    QString place = QStringLiteral("%1:%2").arg(QFileInfo(QStringLiteral(__FILE__)).fileName()).arg(line);
    if (e.file())
        place += QStringLiteral(", thrown at %1:%2").arg(QFileInfo(QString::fromUtf8(e.file())).fileName()).arg(e.line());
    // One line, the statement of a database failure included.
    QString message = e.message();
    message = message.isEmpty() ? QStringLiteral("(no message)") : message.replace(QLatin1Char('\n'), QStringLiteral(" / "));
    const QString what = kept ? QStringLiteral(", the exchange file was not rewritten and stays as it was:") : QStringLiteral(" on");
    qCWarning(lcRecalculation).noquote() << QStringLiteral("error (%1)%2").arg(place, what) << CLumoLog::Quoted(m_strPath)
                                         << message;
    QString text = Reason(e);
    if (kept)
        text = RicalcolaTesti::Testo(RicalcolaTesti::NonRiuscito).arg(QDir::toNativeSeparators(m_strPath)) + QLatin1Char('\n') + text;
    VPrompt::Current().MessageBox(text, VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
}

int CRicalcolaElementi::Run()
{
    // Every file and thread of the call has ended when this is caught: the
    // new file was never committed, the old one stays.
    try {
        return Ricalcola();
    } catch (const std::bad_alloc &) {
    } catch (const std::system_error &e) {
        // A thread of the call could not start: the user is told which
        // limit it met (the processes of the user, the address space).
        qCWarning(lcRecalculation).noquote()
            << QStringLiteral("no thread could start: %1: the exchange file stays as it was:")
                   .arg(CNoThreadText::LogText(e.code().value()))
            << CLumoLog::Quoted(m_strPath);
        ShowError(VException(CNoThreadText::UserText(e.code().value())), __LINE__);
        return 0;
    }
    qCWarning(lcRecalculation).noquote() << "not enough memory: the exchange file stays as it was:"
                                         << CLumoLog::Quoted(m_strPath);
    ShowError(VException(QStringLiteral("Memoria insufficiente / Not enough memory")), __LINE__);
    return 0;
}

int CRicalcolaElementi::Ricalcola()
{
    if (!m_pApp || !m_pApp->GetOwnDatabase().IsOpen() || m_strPath.isEmpty())
        return 0;
    QFile input(m_strPath);
    if (!input.open(QIODevice::ReadOnly)) {
        ShowError(VException(input.errorString()), __LINE__);
        return 0;
    }
    SetCurrency();
    // The texts met are kept up to a bound: room for them at once rather
    // than moving them at each growth (a record takes a few dozen bytes).
    // Their table of places grows with them instead: filled with "free" at
    // once, it would touch every page of room for the most texts a file of
    // this size could have, where records of one type share their texts.
    // The room reserved for the stretch's lists lies on large pages where
    // it can: a large file fills megabytes of them, and a fresh process pays
    // a page fault for each 2 MB rather than for each 4 KB.
    reserveOnLargePages(m_testi, qMin(kTestiMemo + 2 * kBatch, input.size() / 32 + 16));
    // A record takes eleven bytes at least, a row of a text sixteen; pages
    // reserved and not used cost nothing.
    reserveOnLargePages(m_voci, qMin(kAnticipati + kBatch, input.size() / 11 + 1));
    reserveOnLargePages(m_righe, qMin(kRigheMemo, input.size() / 16 + 16));
    // The new file replaces the old one only when it was written to its end.
    // A file that cannot be read to its end is left as it is: rewriting it
    // with the records read so far would lose the rest of the add-in's data.
    VSaveFile output(m_strPath);
    // The second connections opened for the call close with it.
    const auto closed = qScopeGuard([this] {
        for (auto &seconda : m_seconda)
            seconda.reset();
    });
    std::optional<CQrzTextArchive> in;
    bool record = false;
    try {
        in.emplace(&input, CQrzTextArchive::Load);
        QString first;
        const bool more = in->ReadString(first);
        if (more && !IsExchangeFileStart(*in, first)) {
            qCWarning(lcRecalculation).noquote() << "not a recalculation exchange file, left as it is:" << CLumoLog::Quoted(m_strPath);
            return 0;
        }
        record = more && first == QLatin1String("1");
    } catch (const VException &e) {
        ShowError(e, __LINE__);
        return 0;
    }
    try {
        if (!output.Open())
            throw VException(output.Error());
        CQrzTextArchive out(output.Device(), CQrzTextArchive::Store);
        bool atEnd = !record;
        while (!atEnd) {
            if (!Anticipa(*in, record, atEnd)) {
                output.Cancel();
                return 0;
            }
            // The last stretch's articles and prices are read: the second
            // connections close while it is written.
            if (atEnd) {
                for (auto &seconda : m_seconda) {
                    if (seconda)
                        seconda->Close();
                }
            }
            PrezzaTesti();
            for (qsizetype from = 0; from < m_voci.size(); from += kBatch) {
                WriteBatch(out, from, qMin(from + kBatch, m_voci.size()));
                // The lines written reach the disk meanwhile: the sync at the end waits for less.
                output.WriteBack();
            }
            m_voci.clear();
            m_chiavi.clear(); // keeps the room for the next records
        }
        out.WriteBytes("0\r\n");
        out.Flush();
        if (!output.Commit())
            throw VException(output.Error());
    } catch (const VException &e) {
        // The old file stays as it was: a cut one would lose the add-in's data.
        output.Cancel();
        ShowError(e, __LINE__);
        return 0;
    }
    return 1;
}

bool CRicalcolaElementi::Anticipa(CQrzTextArchive &ar, bool &record, bool &atEnd)
{
    // The records come in the model's order, so every batch names articles
    // from all over the price lists: looked up batch by batch, each batch
    // read again the index pages that the ones before had read and the
    // engine's page cache could not keep. As many records are read as the
    // memo keeps texts for, batch by batch, only their keys and the entries
    // of their texts kept, and their articles and prices looked up together,
    // in id order.
    if (m_testi.size() > kTestiMemo - 2 * kBatch)
        DimenticaTesti();
    const auto read = [&] {
        while (!atEnd && m_testi.size() <= kTestiMemo - 2 * kBatch && m_voci.size() < kAnticipati)
            ReadBatch(ar, record, atEnd);
    };
    // The thread reads every stretch: the articles of each are looked up
    // meanwhile.
    std::exception_ptr ricerca;
    m_offsetInizio = ar.Offset();
    m_fineFile = ar.Device()->size();
    m_vociLette = 0;
    m_offsetLetto = m_offsetInizio;
    m_ricercaDurante = m_fineFile - m_offsetInizio >= m_byteRicerca;
    try {
        LeggiAprendoBanche(read, ricerca);
    } catch (const VException &e) {
        ShowError(e, __LINE__);
        return false;
    }
    // A bank that could not be read stops the call as it does after the read.
    if (ricerca)
        std::rethrow_exception(ricerca);
    OpenArchivi();
    return true;
}

void CRicalcolaElementi::LeggiAprendoBanche(const std::function<void()> &read, std::exception_ptr &ricerca)
{
    // Opening a data bank reads its whole schema, which the reading of the
    // file does not need: the file is read on a thread of its own meanwhile,
    // and each bank its rows name is opened here, where the connection is
    // then used, as soon as the first such row is met. So are the articles
    // of the rows handed over looked up, and their prices read: what is
    // left is done after the reading, as for a file too small to hand any.
    std::exception_ptr error;
    bool done = false;
    std::thread reader([&] {
        try {
            read();
        } catch (...) {
            error = std::current_exception();
        }
        {
            const std::lock_guard lock(m_bancheMutex);
            done = true;
        }
        m_bancheViste.notify_one();
    });
    // Joined whatever happens here: a thread left running ends the process.
    const auto joined = qScopeGuard([&] {
        if (reader.joinable())
            reader.join();
    });
    using Clock = std::chrono::steady_clock;
    const Clock::time_point inizio = Clock::now();
    // Seconds a row took in the last look-up (0: none made yet). The first
    // rows handed over are looked up whenever they come: that look-up opens
    // the price lists and prepares the statements, paid after the reading
    // otherwise.
    double perRiga = 0;
    bool cerca = m_ricercaDurante;
    // The rows taken, and their room given back for the next ones.
    std::vector<Chiave> presi[3];
    for (;;) {
        int daAprire = 0;
        int seconde = 0;
        int cercare = 0;
        {
            std::unique_lock lock(m_bancheMutex);
            m_bancheViste.wait(lock, [&] {
                return done || (m_bancheLette & ~m_bancheTentate) != 0 || (m_bancheMolte & ~m_secondeTentate) != 0
                       || (cerca && m_inCoda != 0);
            });
            daAprire = m_bancheLette & ~m_bancheTentate;
            seconde = m_bancheMolte & ~m_secondeTentate;
            // Rows that would be looked up after the reading ended are
            // looked up with the rest, after it, many on two connections.
            if (cerca && (!done || perRiga == 0) && m_inCoda != 0) {
                const double trascorso = std::chrono::duration<double>(Clock::now() - inizio).count();
                const qsizetype posto = perRiga == 0 ? std::numeric_limits<qsizetype>::max()
                                                     : done ? 0 : RigheInTempo(trascorso, perRiga);
                cercare = PrendiDaCercare(presi, posto);
                // The reading ends sooner from now on, never later.
                cerca = cercare != 0;
            }
            if (!daAprire && !seconde && !cercare)
                break; // read to the end of the stretch, every bank met open
        }
        for (int bank = 0; bank <= 2; ++bank) {
            if (daAprire & (1 << bank))
                BancaDati(bank);
        }
        ApriSeconde(seconde);
        const Clock::time_point prima = Clock::now();
        qsizetype righe = 0;
        for (int bank = 0; bank <= 2; ++bank) {
            if (!(cercare & (1 << bank)))
                continue;
            righe += qsizetype(presi[bank].size());
            try {
                if (!ricerca)
                    CercaChiavi(bank, presi[bank], false);
            } catch (...) {
                ricerca = std::current_exception();
                cerca = false;
            }
            presi[bank].clear();
        }
        if (righe > 0)
            perRiga = std::chrono::duration<double>(Clock::now() - prima).count() / double(righe);
    }
    reader.join();
    // The rows not taken stay for the look-up after the reading.
    m_inCoda = 0;
    if (error)
        std::rethrow_exception(error);
}

qsizetype CRicalcolaElementi::RigheInTempo(double trascorso, double perRiga) const
{
    // The records of the stretch still to read, from the bytes a record
    // took so far; the stretch ends at the end of the file or at the most
    // records it holds.
    const qsizetype lette = m_vociLette.load(std::memory_order_relaxed);
    const qint64 offset = m_offsetLetto.load(std::memory_order_relaxed);
    if (lette <= 0 || offset <= m_offsetInizio)
        return std::numeric_limits<qsizetype>::max(); // no batch read yet: far from the end
    const double perVoce = double(offset - m_offsetInizio) / double(lette);
    const double restanti = std::min(double(kAnticipati - lette), double(m_fineFile - offset) / perVoce);
    return qsizetype(std::max(0.0, restanti) * trascorso / double(lette) / perRiga);
}

int CRicalcolaElementi::PrendiDaCercare(std::vector<Chiave> (&presi)[3], qsizetype posto)
{
    int presa = 0;
    for (int bank = 0; bank <= 2 && posto > 0; ++bank) {
        std::vector<Chiave> &coda = m_daCercare[bank];
        if (!(m_inCoda & (1 << bank)) || coda.empty())
            continue;
        presa |= 1 << bank;
        if (qsizetype(coda.size()) <= posto) {
            posto -= qsizetype(coda.size());
            presi[bank].swap(coda);
            m_inCoda &= ~(1 << bank);
        } else {
            presi[bank].assign(coda.cbegin(), coda.cbegin() + posto);
            coda.erase(coda.cbegin(), coda.cbegin() + posto);
            posto = 0;
        }
    }
    return presa;
}

void CRicalcolaElementi::CercaChiavi(int bank, std::vector<Chiave> &chiavi, bool aParte)
{
    // By article, then price table: the ids come in the order the look-up
    // wants them, and each archive's keys in the order its prices are read.
    std::sort(chiavi.begin(), chiavi.end(), [](const Chiave &a, const Chiave &b) {
        return std::tie(a.articolo, a.tabella) < std::tie(b.articolo, b.tabella);
    });
    chiavi.erase(std::unique(chiavi.begin(), chiavi.end(),
                             [](const Chiave &a, const Chiave &b) { return a.articolo == b.articolo && a.tabella == b.tabella; }),
                 chiavi.end());
    // Ids not met before, then the prices of those in a price list, those
    // already held skipped where they are read.
    QHash<long, long> &known = m_archivioOf[bank];
    QList<long> ids;
    for (size_t i = 0; i < chiavi.size(); ++i) {
        const qint32 articolo = chiavi[i].articolo;
        if ((i == 0 || chiavi[i - 1].articolo != articolo) && !known.contains(articolo))
            ids.append(articolo);
    }
    if (!ids.isEmpty())
        OpenArchiviBanca(bank, ids, aParte);
    if (known.isEmpty())
        return;
    PrezziArchivi prezziOf;
    long archivio = 0;
    size_t at = 0; // the archive's entry in prezziOf
    for (size_t i = 0; i < chiavi.size(); ++i) {
        const Chiave &chiave = chiavi[i];
        // An article's keys follow one another: its archive is found once.
        if (i == 0 || chiavi[i - 1].articolo != chiave.articolo) {
            archivio = known.value(chiave.articolo, 0);
            // A bank's rows name a few archives, mostly one after another.
            if (archivio != 0 && (at == prezziOf.size() || prezziOf[at].first != archivio)) {
                at = size_t(std::find_if(prezziOf.cbegin(), prezziOf.cend(),
                                         [&](const auto &entry) { return entry.first == archivio; })
                            - prezziOf.cbegin());
                if (at == prezziOf.size()) {
                    prezziOf.emplace_back(archivio, QList<QPair<long, long>>());
                    // room for the keys left, of which only those used are touched
                    prezziOf.back().second.reserve(qsizetype(chiavi.size() - i));
                }
            }
        }
        if (archivio != 0)
            prezziOf[at].second.append({long(chiave.tabella), long(chiave.articolo)});
    }
    CaricaPrezzi(bank, prezziOf, aParte);
}

void CRicalcolaElementi::CaricaPrezzi(int bank, PrezziArchivi &prezziOf, bool aParte)
{
    for (auto &[idArchivio, prezzi] : prezziOf) {
        try {
            if (VElenco *elenco = Elenco(bank, idArchivio))
                elenco->LoadPrezzi(std::move(prezzi), aParte ? m_seconda[bank].get() : nullptr, aParte);
        } catch (const VException &) {
            // each article then asks for its own prices
        }
    }
}

VdbDatabase *CRicalcolaElementi::BancaDati(int bank)
{
    // Found once per call (finding it reads the settings), as it is found.
    if (!(m_bancheTentate & (1 << bank))) {
        // A bank that cannot be opened is met where its articles are looked
        // up, and stops the call there.
        VdbDatabase *db = nullptr;
        try {
            db = m_pApp->LeggiBancaDati(quint8(bank));
        } catch (const CBancaDatiIlleggibile &) {
            m_erroreBanca[bank] = std::current_exception();
        }
        m_banche[bank] = db;
        m_bancheTentate |= 1 << bank;
        // Its look-up of articles is made now too, often while the file is
        // still being read; one that fails is made again, and its error
        // met, where the articles are looked up.
        try {
            if (db)
                Cercatore(bank, *db);
        } catch (const VException &) {
        }
    }
    return m_banche[bank];
}

void CRicalcolaElementi::BancaLetta(int bank, qint32 articolo, qint32 tabella)
{
    // Rows name banks 0 to 2; others are no bank and are never looked up.
    if (bank < 0 || bank > 2)
        return;
    // Every new row's key is gathered: those not handed over are looked up
    // after the reading.
    std::vector<Chiave> &nuove = m_nuove[bank];
    nuove.push_back({articolo, tabella});
    if (m_ricercaDurante) {
        if (qsizetype(nuove.size()) >= m_righeRicerca) {
            {
                const std::lock_guard lock(m_bancheMutex);
                m_daCercare[bank].insert(m_daCercare[bank].end(), nuove.cbegin(), nuove.cend());
                m_inCoda |= 1 << bank;
            }
            nuove.clear();
            m_bancheViste.notify_one();
        }
    }
    // Read without the mutex: only this thread writes the sets.
    const int bit = 1 << bank;
    const bool molte = m_chiaviContate[bank] < kChiaviSeconda && ChiaveNuova(bank, articolo, tabella)
            && ++m_chiaviContate[bank] == kChiaviSeconda;
    if ((m_bancheLette & bit) && !molte)
        return;
    {
        const std::lock_guard lock(m_bancheMutex);
        m_bancheLette |= bit;
        if (molte)
            m_bancheMolte |= bit;
    }
    m_bancheViste.notify_one();
}

bool CRicalcolaElementi::ChiaveNuova(int bank, qint32 articolo, qint32 tabella)
{
    const quint64 mixed = quint64(quint32(articolo)) * 0x9E3779B97F4A7C15ULL ^ quint64(quint32(tabella)) * 0xC2B2AE3D27D4EB4FULL;
    const quint32 h = quint32(mixed >> 40) & (kBitChiavi - 1);
    quint64 &word = m_chiaviViste[bank][h / 64];
    const quint64 bit = quint64(1) << (h % 64);
    if (word & bit)
        return false;
    word |= bit;
    return true;
}

void CRicalcolaElementi::ApriSeconde(int banche)
{
    // Opened now, while the file is still being read, the connection is
    // ready when the prices are read; it stays for the call. A stretch
    // whose rows are handed over has the caller busy meanwhile, and names
    // more prices than a read shares with a connection opened ahead (their
    // read opens one of its own): one opened then only took a processor
    // from the reading, and its thread's heap left the next call more
    // pages to touch.
    for (int bank = 0; bank <= 2; ++bank) {
        if (!(banche & (1 << bank)))
            continue;
        m_secondeTentate |= 1 << bank;
        VdbDatabase *db = BancaDati(bank);
        if (db && !ElenchiAperti(bank) && !m_ricercaDurante)
            m_seconda[bank] = std::make_unique<VdbSideConnection>(*db);
    }
}

bool CRicalcolaElementi::ElenchiAperti(int bank) const
{
    // A later call finds the bank's price lists open and their prices read:
    // a second connection would serve nothing, and opening it takes a
    // processor from the reading.
    const QString prefix = QStringLiteral("%1-").arg(bank); // as archiveKey makes them
    const QHash<QString, VArchivi *> &archivi = m_pApp->GetOpenArchivi();
    return std::any_of(archivi.keyBegin(), archivi.keyEnd(), [&](const QString &key) { return key.startsWith(prefix); });
}

bool CRicalcolaElementi::IsExchangeFileStart(CQrzTextArchive &ar, const QString &first)
{
    // A record marker or the end line; an empty first line only as the
    // whole file. Anything else is some other file given by mistake.
    if (first == QLatin1String("1") || first == QLatin1String("0"))
        return true;
    QString next;
    return first.isEmpty() && !ar.ReadString(next);
}

void CRicalcolaElementi::ReadBatch(CQrzTextArchive &ar, bool &record, bool &atEnd)
{
    atEnd = true;
    QByteArrayView line;
    qsizetype at[4];
    qsizetype size[4];
    for (const qsizetype end = m_voci.size() + kBatch; m_voci.size() < end;) {
        if (!record)
            return;
        // The lines are kept until the record is whole: a record cut
        // short by the end of the file adds nothing.
        const qsizetype start = qsizetype(m_chiavi.size());
        for (int i = 0; i < 4; ++i) {
            if (!ar.ReadBytes(line)) {
                m_chiavi.resize(size_t(start));
                return;
            }
            at[i] = qsizetype(m_chiavi.size());
            size[i] = line.size();
            append(m_chiavi, m_chiaviAvanti, line);
        }
        Voce voce;
        const QByteArrayView chiavi = view(m_chiavi);
        if (size[1])
            voce.tipo = IndiceTesto(chiavi.sliced(at[1], size[1]), m_ultimoTipo);
        if (size[3])
            voce.proprio = IndiceTesto(chiavi.sliced(at[3], size[3]), m_ultimoProprio);
        // Only the keys stay: the element's moves to where the type's
        // text was.
        std::memmove(m_chiavi.data() + at[1], m_chiavi.data() + at[2], size_t(size[2]));
        m_chiavi.resize(size_t(at[1] + size[2]));
        voce.typeKey = at[0];
        voce.typeKeySize = qint32(size[0]);
        voce.elemKey = at[1];
        voce.elemKeySize = qint32(size[2]);
        aheadOfOneMore(m_vociAvanti, m_voci);
        m_voci.append(voce);
        record = ar.ReadBytes(line) && line == "1";
    }
    atEnd = false;
    // How far the reading is, for the look-ups made meanwhile.
    m_offsetLetto.store(ar.Offset(), std::memory_order_relaxed);
    m_vociLette.store(m_voci.size(), std::memory_order_relaxed);
}

char *CRicalcolaElementi::ScriviImporto(double value, char *out)
{
    // Qt writes no sign on a zero, and non-numbers as its own texts.
    if (value == 0)
        return put(out, "0.000000");
    if (!std::isfinite(value))
        return put(out, QString::number(value, 'f', 6).toLatin1());
    // The digits the standard conversion writes (those Qt writes), worked
    // out in integers where they fit: |value| = mantissa * 2^(exp - 53)
    // exactly, so value * 10^6 is mantissa * 10^6 / 2^shift, rounded to the
    // nearest and a half to even as the standard conversion rounds.
    int exp = 0;
    const double fraction = std::frexp(std::fabs(value), &exp);
    if (exp < -60 || exp > 43)
        return std::to_chars(out, out + kImportoMax, value, std::chars_format::fixed, 6).ptr;
    __extension__ typedef unsigned __int128 Wide;
    const int shift = 53 - exp; // 10 to 113
    const Wide scaled = Wide(quint64(std::ldexp(fraction, 53))) * 1000000u; // below 2^73
    Wide units = scaled >> shift;                                          // below 2^63
    const Wide rest = scaled - (units << shift);
    const Wide half = Wide(1) << (shift - 1);
    if (rest > half || (rest == half && (units & 1)))
        ++units;
    if (value < 0)
        *out++ = '-';
    out = std::to_chars(out, out + 20, quint64(units / 1000000u)).ptr;
    *out++ = '.';
    quint64 decimals = quint64(units % 1000000u);
    for (int i = 6; i-- > 0; decimals /= 10)
        out[i] = char('0' + decimals % 10);
    return out + 6;
}

void CRicalcolaElementi::WriteBatch(CQrzTextArchive &ar, qsizetype from, qsizetype to)
{
    // The batch's lines are made in one block, handed over at once.
    const QByteArrayView chiavi = view(m_chiavi);
    qsizetype size = 0;
    ImportoScritto tipo;
    for (qsizetype v = from; v < to; ++v) {
        const Voce &voce = m_voci.at(v);
        Importi importi;
        try {
            importi = CalcolaVoce(voce);
        } catch (const VdbException &) {
            throw; // the call stops (see OpenArchiviBanca)
        } catch (const VException &e) {
            // The element is written without its amounts: the call goes on.
            ShowError(e, __LINE__, false);
        }
        const qsizetype most = 3 + voce.typeKeySize + 2 + voce.elemKeySize + 2 + 2 * (kImportoMax + 2);
        if (m_uscita.size() < size + most)
            m_uscita.resize(qMax(2 * m_uscita.size(), size + most));
        char *out = m_uscita.data() + size;
        out = put(out, "1\r\n");
        out = put(out, chiavi.sliced(voce.typeKey, voce.typeKeySize));
        out = put(out, "\r\n");
        out = put(tipo.Scrivi(importi.typeShown, out, m_uscita.constData()), "\r\n");
        out = put(out, chiavi.sliced(voce.elemKey, voce.elemKeySize));
        out = put(out, "\r\n");
        // An element without rows of its own totals its type's amount.
        out = put(tipo.Scrivi(importi.total, out, m_uscita.constData(), false), "\r\n");
        size = out - m_uscita.constData();
    }
    ar.WriteBytes(QByteArrayView(m_uscita.constData(), size));
}

int CRicalcolaElementi::AddElemento(const QString &elemKey, const QString &elemText, const QString &typeKey, const QString &typeText)
{
    CQrzElemInfo record;
    record.elemKey = elemKey;
    record.typeKey = typeKey;
    bool result = false;
    if (!elemText.isEmpty())
        result |= CQrzElemInfo::ParseArtInfos(elemText, &record.artInfos, &record.inheritArt);
    if (!typeText.isEmpty()) {
        int typeInherit = 1; // the type's own flag means nothing here
        result |= CQrzElemInfo::ParseArtInfos(typeText, &record.typeArtInfos, &typeInherit);
    }
    m_elementi.append(std::move(record));
    return result ? 1 : 0;
}

QByteArrayView CRicalcolaElementi::TestoBytes(int testo) const
{
    const Testo &t = m_testi.at(testo);
    return view(m_testiBytes).sliced(t.at, t.size);
}

void CRicalcolaElementi::AllargaPosti()
{
    m_posti.assign(std::max<size_t>(1024, 2 * m_posti.size()), -1);
    const size_t mask = m_posti.size() - 1;
    for (qsizetype i = 0; i < m_testi.size(); ++i) {
        size_t slot = m_testi.at(i).hash & mask;
        while (m_posti[slot] >= 0)
            slot = (slot + 1) & mask;
        m_posti[slot] = qint32(i);
    }
}

int CRicalcolaElementi::IndiceTesto(QByteArrayView text, int &ultimo)
{
    if (ultimo >= 0 && text == TestoBytes(ultimo))
        return ultimo;
    const size_t hash = qHash(text);
    // At most half the places taken: the probes stay short.
    if (2 * size_t(m_testi.size() + 1) > m_posti.size())
        AllargaPosti();
    const size_t mask = m_posti.size() - 1;
    size_t slot = hash & mask;
    for (; m_posti[slot] >= 0; slot = (slot + 1) & mask) {
        const qint32 found = m_posti[slot];
        if (m_testi.at(found).hash == hash && TestoBytes(found) == text) {
            ultimo = found;
            return found;
        }
    }
    {
        Testo t;
        // Each text is parsed once here: the parser's own memo of texts
        // would only share rows that pricing then writes to.
        const QString decoded = VWin1252::Decode(text.data(), text.size());
        m_parsed.clear(); // keeps the room
        t.parsed = decoded.isEmpty() || CQrzElemInfo::ParseArtRows(decoded, &m_parsed, &t.inherit);
        AddRighe(m_parsed, t);
        m_parsed.clear();
        t.at = qsizetype(m_testiBytes.size());
        t.size = text.size();
        t.hash = hash;
        append(m_testiBytes, m_testiBytesAvanti, text);
        aheadOfOneMore(m_testiAvanti, m_testi);
        m_testi.append(t);
    }
    ultimo = int(m_testi.size() - 1);
    m_posti[slot] = qint32(ultimo);
    return ultimo;
}

void CRicalcolaElementi::AddRighe(const QList<CQrzElemInfo::CQrzArtInfo> &parsed, Testo &testo)
{
    testo.first = m_righe.size();
    testo.count = parsed.size();
    for (const CQrzElemInfo::CQrzArtInfo &a : parsed) {
        BancaLetta(a.bancaDati, a.idArticolo, a.prezzoTable);
        Riga row;
        row.bancaDati = a.bancaDati;
        row.idArchivio = a.idArchivio;
        row.idArticolo = a.idArticolo;
        row.prezzoTable = a.prezzoTable;
        // Found by the texts as the row holds them, without copies: most
        // rows repeat a set of texts met before.
        const QString *texts[6] = {&a.partiUguali.toString(), &a.lunghezza.toString(), &a.larghezza.toString(),
                                   &a.altezza.toString(),     &a.formula.toString(),   &a.qtaFormat.toString()};
        size_t hash = 0;
        for (const QString *text : texts)
            hash ^= qHash(*text) + 0x9e3779b97f4a7c15u + (hash << 6) + (hash >> 2);
        qint32 &head = m_quantitaIndex[hash];
        qint32 found = head - 1;
        for (; found >= 0; found = m_quantitaTesti.at(found).next) {
            const QString *key = m_quantitaTesti.at(found).key.texts;
            if (std::equal(std::begin(texts), std::end(texts), key, [](const QString *a, const QString &b) { return *a == b; }))
                break;
        }
        if (found < 0) {
            QuantitaTesti q;
            for (int i = 0; i < 6; ++i)
                q.key.texts[i] = *texts[i];
            q.next = head - 1;
            m_quantitaTesti.append(std::move(q));
            found = qint32(m_quantitaTesti.size() - 1);
            head = found + 1;
        }
        row.quantita = found;
        aheadOfOneMore(m_righeAvanti, m_righe);
        m_righe.append(row);
    }
}

void CRicalcolaElementi::DimenticaTesti()
{
    m_testi.clear();
    m_righe.clear();
    // The quantities outlive the texts, within a bound: no row names them now.
    if (m_quantitaTesti.size() >= kQuantitaMemo) {
        m_quantitaTesti.clear();
        m_quantitaIndex.clear();
    }
    m_testiBytes.clear(); // keeps the room
    std::fill(m_posti.begin(), m_posti.end(), -1);
    m_risolti = 0;
    m_prezzati = 0;
    m_ultimoTipo = -1;
    m_ultimoProprio = -1;
}

void CRicalcolaElementi::OpenArchivi()
{
    if (!m_pApp)
        return;
    // The rows to resolve: those of the records added and of the texts met
    // for the first time.
    QList<QList<CQrzElemInfo::CQrzArtInfo> *> lists;
    lists.reserve(2 * m_elementi.size());
    for (CQrzElemInfo &record : m_elementi) {
        // Only lists with rows: an empty one would get a block to no end.
        for (CQrzSharedList<CQrzElemInfo::CQrzArtInfo> *rows : {&record.artInfos, &record.typeArtInfos}) {
            if (!rows->isEmpty())
                lists.append(&rows->edit());
        }
    }
    // The rows of the texts met since are the last ones kept.
    const qsizetype primaRiga = m_risolti < m_testi.size() ? m_testi.at(m_risolti).first : m_righe.size();
    // Their keys were gathered as they were read: those not looked up
    // meanwhile, with the records added's.
    std::vector<Chiave> chiavi[3];
    for (int bank = 0; bank <= 2; ++bank) {
        chiavi[bank].swap(m_daCercare[bank]);
        chiavi[bank].insert(chiavi[bank].end(), m_nuove[bank].cbegin(), m_nuove[bank].cend());
        m_nuove[bank].clear();
    }
    for (const auto *list : std::as_const(lists)) {
        for (const CQrzElemInfo::CQrzArtInfo &a : *list) {
            if (a.bancaDati <= 2)
                chiavi[a.bancaDati].push_back({qint32(a.idArticolo), qint32(a.prezzoTable)});
        }
    }
    for (int bank = 0; bank <= 2; ++bank) {
        // Every article gets its archive; the prices the rows name are read
        // together, archive by archive, and only those are kept (an article
        // has prices in several tables, a row uses one).
        if (!chiavi[bank].empty())
            CercaChiavi(bank, chiavi[bank], true);
        if (!m_archivioOf[bank].isEmpty())
            AssegnaArchivi(bank, lists, primaRiga);
    }
    m_risolti = m_testi.size();
}

void CRicalcolaElementi::AssegnaArchivi(int bank, const QList<QList<CQrzElemInfo::CQrzArtInfo> *> &lists,
                                        qsizetype primaRiga)
{
    const QHash<long, long> &known = m_archivioOf[bank];
    const auto assegna = [&](auto &a) {
        if (a.bancaDati != bank)
            return;
        const auto it = known.constFind(a.idArticolo);
        if (it != known.cend() && *it != 0)
            a.idArchivio = qint32(*it);
    };
    for (auto *list : lists) {
        for (CQrzElemInfo::CQrzArtInfo &a : *list)
            assegna(a);
    }
    for (qsizetype r = primaRiga; r < m_righe.size(); ++r)
        assegna(m_righe[r]);
}

void CRicalcolaElementi::OpenArchiviBanca(int bank, const QList<long> &ids, bool aParte)
{
    QHash<long, long> &archiveOf = m_archivioOf[bank];
    VdbDatabase *db = BancaDati(bank);
    // Rows of a bank that cannot be opened would be priced at zero: the
    // call stops, with the file as it was.
    if (!db && m_erroreBanca[bank])
        std::rethrow_exception(m_erroreBanca[bank]);
    if (!db)
        return;
    // Ids the bank does not hold are asked for once.
    archiveOf.reserve(archiveOf.size() + ids.size());
    for (long id : ids)
        archiveOf.insert(id, 0);
    QList<CQrzArticoliArchivi::Riga> rows;
    try {
        rows = Cercatore(bank, *db).Trova(ids, aParte);
    } catch (const VdbException &e) {
        // A bank that cannot be read would price every article at zero:
        // the call stops, with the file as it was.
        throw CBancaDatiIlleggibile(quint8(bank), db->GetName(), e);
    } catch (const VException &) {
        return; // the bank yields no rows
    }
    auto &archivi = m_pApp->GetOpenArchivi();
    long lastArchivio = -1;
    for (const CQrzArticoliArchivi::Riga &row : std::as_const(rows)) {
        archiveOf[row.id] = row.idArchivio;
        // Rows come by archive: each is looked at once.
        if (row.idArchivio == lastArchivio)
            continue;
        lastArchivio = row.idArchivio;
        // An archive that would not open is not tried again in this call,
        // so its message is shown once, not for every article it holds.
        if (m_falliti.contains({bank, row.idArchivio}))
            continue;
        VElenco *created = nullptr;
        try {
            const QString key = archiveKey(bank, row.idArchivio);
            if (archivi.contains(key))
                continue;
            created = new VElenco;
            if (!created->Open(db, row.idArchivio, 1)) {
                delete created;
                m_falliti.insert({bank, row.idArchivio});
                continue;
            }
            if (created->GetType() != 0) {
                created->Close();
                delete created;
                m_falliti.insert({bank, row.idArchivio});
                continue;
            }
            archivi.insert(key, created);
        } catch (const VException &) {
            delete created;
            m_falliti.insert({bank, row.idArchivio});
        }
    }
}

CQrzArticoliArchivi &CRicalcolaElementi::Cercatore(int bank, VdbDatabase &db)
{
    // A bank's database is found once per call: the look-up stays its own.
    if (!m_finder[bank])
        m_finder[bank] = std::make_unique<CQrzArticoliArchivi>(db);
    return *m_finder[bank];
}

VElenco *CRicalcolaElementi::Elenco(int bank, long idArchivio)
{
    const QPair<int, long> key(bank, idArchivio);
    if (VElenco *elenco = m_elenchi.value(key))
        return elenco;
    // Archives enter the map as batches need them and never leave it during
    // the call: a found one is kept, a missing one asked for again.
    auto *elenco = dynamic_cast<VElenco *>(m_pApp->GetOpenArchivi().value(archiveKey(bank, idArchivio)));
    if (elenco)
        m_elenchi.insert(key, elenco);
    return elenco;
}

bool CRicalcolaElementi::QuantitaKey::operator==(const QuantitaKey &other) const
{
    return std::equal(std::begin(texts), std::end(texts), std::begin(other.texts));
}

size_t qHash(const CRicalcolaElementi::QuantitaKey &key, size_t seed) noexcept
{
    return qHashRange(std::begin(key.texts), std::end(key.texts), seed);
}

// The quantity depends on the row's texts alone, and rows repeat element
// after element (a type's rows in every element of that type): each set of
// texts is evaluated once.
double CRicalcolaElementi::Quantita(const CQrzElemInfo::CQrzArtInfo &row)
{
    QuantitaKey key{{row.partiUguali, row.lunghezza, row.larghezza, row.altezza, row.formula, row.qtaFormat}};
    if (const auto it = m_quantita.constFind(key); it != m_quantita.cend())
        return *it;
    if (m_quantita.size() >= 65536)
        m_quantita.clear(); // bounded: a model of all different rows only loses the shortcut
    const double q = CalcolaQuantitaMisure(row, m_parser);
    m_quantita.insert(std::move(key), q);
    return q;
}

void CRicalcolaElementi::SetCurrency()
{
    m_currency = VNumberCurrency();
    m_rounder = std::make_unique<VNumberRounder>(m_currency);
}

bool CRicalcolaElementi::Prezzo(int bank, long idArchivio, long prezzoTable, long idArticolo, double &prezzo)
{
    VElenco::Prezzo found;
    VElenco *elenco = Elenco(bank, idArchivio);
    if (!elenco || !elenco->FindPrezzo(prezzoTable, idArticolo, found))
        return false;
    prezzo = PrezzoArrotondato(found.prezzo, found.formato);
    return true;
}

double CRicalcolaElementi::Totale(QList<CQrzElemInfo::CQrzArtInfo> &rows)
{
    double total = 0;
    const VNumberRounder &currency = *m_rounder;
    for (CQrzElemInfo::CQrzArtInfo &a : rows) {
        try {
            if (!Prezzo(a.bancaDati, a.idArchivio, a.prezzoTable, a.idArticolo, a.prezzo))
                continue;
            a.quantita = Quantita(a);
            total = currency(total + currency(a.prezzo * a.quantita));
        } catch (const VException &) {
            // this article adds nothing
        }
    }
    return total;
}

double CRicalcolaElementi::QuantitaRiga(const Riga &row)
{
    QuantitaTesti &q = m_quantitaTesti[row.quantita];
    if (!q.known) {
        CQrzElemInfo::CQrzArtInfo a;
        a.partiUguali = q.key.texts[0];
        a.lunghezza = q.key.texts[1];
        a.larghezza = q.key.texts[2];
        a.altezza = q.key.texts[3];
        a.formula = q.key.texts[4];
        a.qtaFormat = q.key.texts[5];
        q.value = CalcolaQuantitaMisure(a, m_parser);
        q.known = true;
    }
    return q.value;
}

double CRicalcolaElementi::PrezzoArrotondato(double prezzo, const QString &formato)
{
    // The pattern is parsed once per thread by the number library itself.
    return VNumberRound(prezzo, formato);
}

double CRicalcolaElementi::TotaleTesto(int testo)
{
    Testo &t = m_testi[testo];
    if (!t.priced) {
        double total = 0;
        const VNumberRounder &currency = *m_rounder;
        for (qsizetype r = t.first; r < t.first + t.count; ++r) {
            const Riga &row = m_righe.at(r);
            try {
                double prezzo = 0;
                if (!Prezzo(row.bancaDati, row.idArchivio, row.prezzoTable, row.idArticolo, prezzo))
                    continue;
                total = currency(total + currency(prezzo * QuantitaRiga(row)));
            } catch (const CBancaDatiIlleggibile &) {
                throw;
            } catch (const VdbException &e) {
                // prices that cannot be read are no zero
                VdbDatabase *db = row.bancaDati <= 2 ? BancaDati(row.bancaDati) : nullptr;
                throw CBancaDatiIlleggibile(row.bancaDati, db ? db->GetName() : QString(), e);
            } catch (const VException &) {
                // this article adds nothing
            }
        }
        t.total = total;
        t.priced = true;
    }
    return t.total;
}

void CRicalcolaElementi::PrefetchRiga(const Riga &row)
{
    // An article found in no price list has no price to ask for.
    if (row.idArchivio == 0)
        return;
    if (const VElenco *elenco = Elenco(row.bancaDati, row.idArchivio))
        elenco->PrefetchPrezzo(row.prezzoTable, row.idArticolo);
}

void CRicalcolaElementi::PrezzaTesti()
{
    // A stretch's rows name prices from all over the price lists' tables,
    // each out of cache: looked up one after the other, the processor
    // waited for each in turn. Every text of the stretch is priced before
    // its records are written, with the prices of the rows a little ahead
    // asked for meanwhile.
    if (m_prezzati >= m_testi.size())
        return;
    const qsizetype fine = m_righe.size(); // the texts' rows follow one another
    qsizetype avanti = m_testi.at(m_prezzati).first;
    for (; m_prezzati < m_testi.size(); ++m_prezzati) {
        const Testo &t = m_testi.at(m_prezzati);
        for (const qsizetype fino = qMin(fine, t.first + t.count + kRigheAvanti); avanti < fino; ++avanti)
            PrefetchRiga(m_righe.at(avanti));
        try {
            TotaleTesto(int(m_prezzati));
        } catch (const VdbException &) {
            throw; // the call stops (see OpenArchiviBanca)
        } catch (const VException &) {
            // left unpriced: its records meet the error where they are written
        }
    }
}

bool CRicalcolaElementi::RigheUguali(const Testo *own, bool hasTypeKey, const Testo *type) const
{
    // As CQrzElemInfo::OwnRowsAreTheType compares parsed rows: equal quantity
    // texts are one entry of m_quantitaTesti.
    if (!hasTypeKey || !own || !own->inherit || own->count == 0 || !type || own->count != type->count)
        return false;
    for (qsizetype i = 0; i < own->count; ++i) {
        const Riga &a = m_righe.at(own->first + i);
        const Riga &b = m_righe.at(type->first + i);
        if (a.bancaDati != b.bancaDati || a.idArticolo != b.idArticolo || a.prezzoTable != b.prezzoTable
            || a.quantita != b.quantita)
            return false;
    }
    return true;
}

CRicalcolaElementi::Importi CRicalcolaElementi::CalcolaVoce(const Voce &voce)
{
    const Testo *proprio = voce.proprio >= 0 ? &m_testi.at(voce.proprio) : nullptr;
    const Testo *tipo = voce.tipo >= 0 ? &m_testi.at(voce.tipo) : nullptr;
    double own = proprio ? TotaleTesto(voce.proprio) : 0.0;
    const double type = tipo ? TotaleTesto(voce.tipo) : 0.0;
    const int inherit = proprio ? proprio->inherit : 1;
    const bool hasTypeKey = voce.typeKeySize > 0;
    if (RigheUguali(proprio, hasTypeKey, tipo))
        own = 0;
    Importi importi;
    importi.typeShown = inherit && hasTypeKey ? type : 0.0;
    importi.total = own + importi.typeShown;
    return importi;
}

void CRicalcolaElementi::CalcolaImporti(CQrzElemInfo &record)
{
    if (!m_pApp)
        return;
    if (!m_rounder)
        SetCurrency();
    // A list without rows totals nothing and is left without a block.
    const auto totale = [this](CQrzSharedList<CQrzElemInfo::CQrzArtInfo> &rows) {
        return rows.isEmpty() ? 0.0 : Totale(rows.edit());
    };
    const double own = totale(record.artInfos);
    record.typeAmount = totale(record.typeArtInfos);
    record.ownAmount = ownRowsAreTheType(record) ? 0.0 : own;
}
