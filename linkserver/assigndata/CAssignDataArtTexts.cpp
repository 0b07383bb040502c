#include "CAssignDataArtTexts.h"

#include "AssignDataTesti_p.h"
#include "CAssignDataArchivi.h"
#include "CBancaDatiIlleggibile.h"
#include "CLumoLog.h"
#include "CLumoServerApp.h"
#include "VElenco.h"

#include "VException.h"
#include "VPrompt.h"
#include "VdbDatabase.h"
#include "VdbConnectionString.h"
#include "VdbException.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcAssignTexts, "lumo.assigndata")

namespace {

// A bank no finder looks at: rows hidden from it are left alone.
constexpr quint8 kNoBank = 255;

// One line of the log for a text of several.
QString oneLine(QString text)
{
    return text.replace(QLatin1Char('\n'), QStringLiteral(" / "));
}

} // namespace

CAssignDataArtTexts::CAssignDataArtTexts(CLumoServerApp *app, CAssignDataContent &content)
    : m_pApp(app)
    , m_elementi(content.elementi)
    , m_tipi(content.tipi)
{
}

void CAssignDataArtTexts::Clear()
{
    m_opened.clear();
    m_closed.clear();
    m_waiting.clear();
    m_waitingCount = 0;
    m_waitingTipi.clear();
}

void CAssignDataArtTexts::Start(const QList<ArchInfo> &archivi)
{
    Clear();
    if (!m_pApp)
        return;
    for (const ArchInfo &info : archivi) {
        if (info.kind <= 2)
            (OpensPriceList(info) ? m_opened : m_closed).insert(Key(info.bancaDati, info.idArchivio));
    }
    // With no price list open, no row would get a text.
    if (m_opened.isEmpty())
        return;
    m_waiting.assign(size_t(m_elementi.size()), false);
    for (qsizetype i = 0; i < m_elementi.size(); ++i) {
        if (!m_elementi.at(i).artInfos.isEmpty()) {
            m_waiting[size_t(i)] = true;
            ++m_waitingCount;
        }
    }
    for (auto it = m_tipi.cbegin(); it != m_tipi.cend(); ++it) {
        if (!it->artInfos.isEmpty())
            m_waitingTipi.insert(it.key());
    }
}

bool CAssignDataArtTexts::OpensPriceList(const ArchInfo &info)
{
    VdbDatabase *db = m_pApp->GetBancaDatiDatabase(info.bancaDati);
    if (!db)
        return false;
    VElenco elenco;
    bool opened = false;
    try {
        opened = elenco.Open(db, info.idArchivio, 1) && elenco.GetType() == 0;
    } catch (const VException &e) {
        ReportBankError(info.bancaDati, e);
    }
    try {
        if (elenco.IsOpen())
            elenco.Close();
    } catch (const VException &) {
    }
    return opened;
}

bool CAssignDataArtTexts::IsWaiting(qsizetype elemIndex) const
{
    return elemIndex >= 0 && elemIndex < qsizetype(m_waiting.size()) && m_waiting[size_t(elemIndex)];
}

void CAssignDataArtTexts::SetRead(qsizetype elemIndex)
{
    if (!IsWaiting(elemIndex))
        return;
    m_waiting[size_t(elemIndex)] = false;
    --m_waitingCount;
}

QList<int> CAssignDataArtTexts::WaitingElems() const
{
    QList<int> indexes;
    indexes.reserve(m_waitingCount);
    for (size_t i = 0; i < m_waiting.size() && indexes.size() < m_waitingCount; ++i) {
        if (m_waiting[i])
            indexes << int(i);
    }
    return indexes;
}

void CAssignDataArtTexts::ReadElems(const QList<int> &elemIndexes)
{
    QList<CQrzElemInfo *> records;
    for (int i : elemIndexes) {
        if (IsWaiting(i) && i < m_elementi.size()) {
            SetRead(i);
            records << &m_elementi[i];
        }
    }
    Read(records);
}

void CAssignDataArtTexts::ReadTipi(const QStringList &typeKeys)
{
    QList<CQrzElemInfo *> records;
    for (const QString &key : typeKeys) {
        if (!m_waitingTipi.remove(key))
            continue;
        const auto it = m_tipi.find(key);
        if (it != m_tipi.end())
            records << &it.value();
    }
    Read(records);
}

void CAssignDataArtTexts::ReportBankError(quint8 bank, const VException &e)
{
    // A bank that did not open has no database, but its failure says which
    // connection it is.
    const auto *unopened = dynamic_cast<const CBancaDatiIlleggibile *>(&e);
    VdbDatabase *db = m_pApp && bank <= 2 && !unopened ? m_pApp->GetBancaDatiDatabase(bank) : nullptr;
    if ((!db && !unopened) || !dynamic_cast<const VdbException *>(&e)) {
        e.ReportError(VPrompt::MB_OK);
        return;
    }
    if (m_unreadable.contains(bank))
        return; // said once; its rows are no longer read
    m_unreadable.insert(bank);
    // The statement and the place are for the log; the user reads which
    // bank and the engine's reason.
    const QString connection = db ? db->GetName() : unopened->Connection();
    const QString path = VdbConnectionString(connection).GetShowText();
    const QString name = CAssignDataArchivi::BankText(bank, db);
    qCWarning(lcAssignTexts).noquote() << QStringLiteral("data bank %1 (%2) cannot be read, its price-list rows stay as they are:")
                                              .arg(bank)
                                              .arg(CLumoLog::Quoted(path))
                                       << oneLine(e.message()) << QStringLiteral("(%1:%2)").arg(QString::fromUtf8(e.file() ? e.file() : "")).arg(e.line());
    const QString reason = CBancaDatiIlleggibile::Reason(e);
    // A bank on a server is no file: it is named as its user knows it, and
    // its server, not a replaced file, is what did not answer. Its
    // connection text says so even when it never opened.
    const bool server = !VdbConnectionString(connection).IsProviderMSJet();
    const QString where = db ? db->GetUserText() : unopened->Where();
    const QString shown = name == where ? name : QStringLiteral("%1 (%2)").arg(name, where);
    m_unreadableText.insert(bank, {shown, reason});
    if (m_quiet)
        return;
    const int text = server ? AssignDataTesti::BancaServerIlleggibile : AssignDataTesti::BancaIlleggibile;
    VPrompt::Current().MessageBox(AssignDataTesti::Testo(text).arg(shown, reason), VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
}

CQrzSharedList<CQrzElemInfo::CQrzArtInfo> CAssignDataArtTexts::Visible(const CQrzSharedList<CQrzElemInfo::CQrzArtInfo> &rows) const
{
    const auto closed = [this](const CQrzElemInfo::CQrzArtInfo &row) {
        return row.bancaDati <= 2
            && (m_unreadable.contains(row.bancaDati) || m_closed.contains(Key(row.bancaDati, row.idArchivio)));
    };
    if ((m_closed.isEmpty() && m_unreadable.isEmpty()) || std::none_of(rows.begin(), rows.end(), closed))
        return rows;
    CQrzSharedList<CQrzElemInfo::CQrzArtInfo> visible = rows;
    for (qsizetype i = 0; i < visible.size(); ++i) {
        if (closed(rows.at(i)))
            visible[i].bancaDati = kNoBank;
    }
    return visible;
}

void CAssignDataArtTexts::Read(const QList<CQrzElemInfo *> &records)
{
    if (!m_pApp || records.isEmpty())
        return;
    // Only the price-list rows go to the finder: the other families were
    // read at open, and a record without them opens no other archive.
    QList<CQrzElemInfo> batch(records.size());
    for (qsizetype k = 0; k < records.size(); ++k)
        batch[k].artInfos = Visible(records.at(k)->artInfos);
    CQrzElemInfoLoadExtraInfo finder(m_pApp, &batch, nullptr, nullptr);
    finder.SetErrorSink([this](quint8 bank, const VException &e) { ReportBankError(bank, e); });
    finder.Load(nullptr, nullptr, false);
    for (qsizetype k = 0; k < records.size(); ++k) {
        CQrzSharedList<CQrzElemInfo::CQrzArtInfo> &rows = records.at(k)->artInfos;
        CQrzSharedList<CQrzElemInfo::CQrzArtInfo> read = std::move(batch[k].artInfos);
        for (qsizetype i = 0; i < rows.size() && i < read.size(); ++i) {
            if (read.at(i).bancaDati != rows.at(i).bancaDati)
                read[i].bancaDati = rows.at(i).bancaDati;
        }
        rows = std::move(read);
    }
}
