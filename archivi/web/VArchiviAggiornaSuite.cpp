/*
 * Asks the update service which actions are listed and, once the user agrees, writes them to a
 * file and starts the configured updater on it. CheckUpdate drives a check: it tests the interval
 * and records the day, then FetchUpdates fills m_actions through ReadUpdateList and ParseReply,
 * and HandOver passes them on through writeHandOverFile and startUpdater. m_actions and m_handOver
 * carry the state between these steps, so HandOver has nothing to do until FetchUpdates has run.
 * The interval and the last day live in the configuration, where IsDue reads them.
 */
#include "VArchiviAggiornaSuite.h"

#include "VArchive.h"
#include "VArchiviBancheDati.h"
#include "VArchiviConnection.h"
#include "VArchiviInternet.h"
#include "VArchiviResource.h"
#include "VArchiviTaggedReply.h"
#include "VConfigRegistry.h"
#include "VDate.h"
#include "VHelpPath.h"
#include "VProgress.h"
#include "VPrompt.h"
#include "VSaveFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QUrlQuery>

namespace {
const QString kUpdateSection = QStringLiteral("Program");
const QString kUpdateBanner = QStringLiteral("(c) 2004 Varnel Corp Srl QuarzelUpdate - All Rights Reserved");
// Used both to write and to read the stored day, so a change here leaves days already stored in
// the old form.
const QString kDatePattern = QStringLiteral("gg//MM//aaaa");
constexpr int kDefaultInterval = 14;
constexpr qint32 kHandOverVersion = 101;

// ParseReply switches on these values as positions in its tags list: both must keep the same
// order.
enum UpdateTag { UFileVersion, UNewRecord, UTTipo, UTCmd, UTDst, UTCmdPrm, UTWait };

// Cuts white space at the end only; leading blanks stay, and a text of blanks alone becomes empty.
QString trimmedEnd(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1].isSpace())
        --n;
    return text.left(n);
}
} // namespace

int GetAutoUpdateCheckOn()
{
    const int days = VConfigRegistry().GetProfileInt(kUpdateSection, QStringLiteral("AutoUpdateCheck"), kDefaultInterval);
    return days < 0 || days > VArchiviMaxUpdateInterval ? kDefaultInterval : days;
}

void SetAutoUpdateCheckOn(int days)
{
    // Stored as given: the range is applied on reading, where 400 gives 14 and not the nearest
    // limit.
    VConfigRegistry().WriteProfileInt(kUpdateSection, QStringLiteral("AutoUpdateCheck"), days);
}

QDate GetLastAutoUpdateDate()
{
    const QString stored = VConfigRegistry().GetProfileString(kUpdateSection, QStringLiteral("AutoUpdateLastRun"));
    QDateTime day;
    // A stored text that VDate cannot read counts as no date, which makes the next periodic check
    // due.
    return !stored.isEmpty() && VDate(stored, kDatePattern, day) ? day.date() : QDate();
}

void SetLastAutoUpdateDate(const QDate &day)
{
    VConfigRegistry().WriteProfileString(kUpdateSection, QStringLiteral("AutoUpdateLastRun"), VDate(QDateTime(day, QTime(0, 0)), kDatePattern));
}

int VArchiviAggiornaSuite(int force)
{
    // Without the right to modify the configuration no check runs, not even a forced one.
    if (!VConfigRegistry().CanModify())
        return 0;
    VArchiviAggiornaSuiteClass check;
    return check.CheckUpdate(force);
}

VArchiviAggiornaSuiteClass::VArchiviAggiornaSuiteClass(Clock clock)
    : m_clock(clock ? std::move(clock) : Clock([] { return QDate::currentDate(); }))
{
}

bool VArchiviAggiornaSuiteClass::IsDue() const
{
    const QDate last = GetLastAutoUpdateDate();
    if (!last.isValid())
        return true;
    const int interval = GetAutoUpdateCheckOn();
    // The comparison is strict: with a last check on 1 March and an interval of 14, the 15th is
    // not yet due and the 16th is.
    return interval >= 1 && m_clock() > last.addDays(interval);
}

// Splits "Mar  5 2024" into 3, 5 and 2024. The compiler pads a one-digit day with a second blank,
// hence the skipping of empty parts. An unknown or absent month name leaves 13; an absent day or
// year gives 0.
void VArchiviAggiornaSuiteClass::BuildDate(const char *date, int &month, int &day, int &year)
{
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QStringList words = QString::fromLatin1(date).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    month = 13;
    for (int m = 0; m < 12 && !words.isEmpty(); ++m) {
        if (words[0].compare(QLatin1String(months[m]), Qt::CaseInsensitive) == 0) {
            month = m + 1;
            break;
        }
    }
    day = words.size() > 1 ? VArchiviLeadingInt(words[1]) : 0;
    year = words.size() > 2 ? VArchiviLeadingInt(words[2]) : 0;
}

const char *VArchiviAggiornaSuiteClass::LibraryBuildDate()
{
    return __DATE__;
}

QStringList VArchiviAggiornaSuiteClass::RequestUrls(const QString &base, const char *buildDate)
{
    int month = 0, day = 0, year = 0;
    BuildDate(buildDate, month, day, year);
    QString root = base;
    // The path added below starts with its own slash, so those ending the base are dropped.
    while (root.endsWith(QLatin1Char('/')))
        root.chop(1);
    auto url = [&](int program, const QString &dataCmp) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("TipoProg"), QString::number(program));
        query.addQueryItem(QStringLiteral("Vers1"), QStringLiteral("19"));
        query.addQueryItem(QStringLiteral("Vers2"), QStringLiteral("20"));
        query.addQueryItem(QStringLiteral("DataCmp"), dataCmp);
        return root + QStringLiteral("/QuarzelUpdate/GetUpdate.asp?") + query.toString(QUrl::FullyEncoded);
    };
    // The first request carries the build date, as 3-5-2024 without leading zeros, the second a
    // fixed date. FetchUpdates sends them in this order, which is also the order of the actions in
    // the list.
    return {url(9, QStringLiteral("%1-%2-%3").arg(month).arg(day).arg(year)), url(1, QStringLiteral("01-01-2000"))};
}

void VArchiviAggiornaSuiteClass::ParseReply(const QByteArray &reply, QList<Action_t> &actions)
{
    static const QStringList tags = {QStringLiteral("[FileVersion]"), QStringLiteral("[NewRecord]"), QStringLiteral("[TTipo]"),
                                     QStringLiteral("[TCmd]"),        QStringLiteral("[TDst]"),      QStringLiteral("[TCmdPrm]"),
                                     QStringLiteral("[TWait]")};
    Action_t action;
    // True once the current record has a field. An action is appended only when the next
    // [NewRecord] or the end of the reply closes it, so a record without fields adds nothing, and
    // fields before the first [NewRecord] still make an action.
    bool holds = false;
    VArchiviReadTaggedReply(reply, kUpdateBanner, tags, [&](int tag, const QString &value) {
        switch (tag) {
        // Returns instead of breaking, so that a version line alone does not count as a record.
        case UFileVersion: return;
        case UNewRecord:
            if (holds)
                actions.append(action);
            action = Action_t();
            holds = false;
            return;
        case UTTipo: action.type = VArchiviLeadingInt(value); break;
        case UTCmd: action.command = trimmedEnd(value); break;
        case UTDst: action.destination = trimmedEnd(value); break;
        case UTCmdPrm: action.parameters = trimmedEnd(value); break;
        case UTWait: action.wait = VArchiviLeadingInt(value); break;
        }
        holds = true;
    });
    if (holds)
        actions.append(action);
}

VArchiviReplyResult VArchiviAggiornaSuiteClass::ReadUpdateList(VArchiviInternetSession *session, const QString &address,
                                                              VProgress *progress)
{
    QByteArray reply;
    const VArchiviReplyResult got = VArchiviGetReply(session, address, reply, progress, VArchiviLoadString(15267));
    // Appends to what an earlier request brought; a reply that did not arrive whole leaves the
    // list as it was.
    if (got == VArchiviReplyResult::Ok)
        ParseReply(reply, m_actions);
    return got;
}

// The layout is positional: version, two zeros and an empty text, the program folder, the models,
// system models and help paths, the proxy settings, the web login, then five values for each
// action. Order and integer width are part of the format, so a change of either needs the reading
// side to change too.
bool VArchiviAggiornaSuiteClass::WriteHandOver(QIODevice &device, const QList<Action_t> &actions)
{
    VArchive ar(&device, VArchive::store);
    ar << kHandOverVersion << qint32(0) << qint32(0) << QString();
    ar << QDir(QCoreApplication::applicationDirPath()).absolutePath() + QLatin1Char('/');
    ar << VArchiviGetModelsPath(0) << VArchiviGetModelsPath(1) << VHelpGetPath();
    ar << qint32(GetProxyUse()) << GetProxyName() << GetProxyUserName() << GetProxyUserPassword();
    ar << GetHTTPUserName() << GetHTTPUserPassword();
    for (const Action_t &a : actions)
        ar << qint32(a.type) << a.command << a.destination << a.parameters << qint32(a.wait);
    // A zero where the next action's type would stand closes the list.
    ar << qint32(0);
    return true;
}

bool VArchiviAggiornaSuiteClass::writeHandOverFile(QString &path, QString &why)
{
    // A private file of unpredictable name: it carries the logins the
    // updater needs, so nobody else may read it.
    QTemporaryFile named(QDir::temp().filePath(QStringLiteral("QuaXXXXXX.tmp")));
    // The file must outlive this object, as the updater opens it later.
    named.setAutoRemove(false);
    // Gives the caller a path to name in its message even when no file could be created.
    path = named.fileTemplate();
    if (!named.open()) {
        why = named.errorString();
        return false;
    }
    path = m_handOver = named.fileName();
    // Only the name is needed from here on; VSaveFile opens the path itself.
    named.close();
    const bool written = VSaveFile::Write(
        m_handOver,
        [this](QIODevice &device, QString &) {
            try {
                // An exception while writing becomes a failed write here, rather than passing
                // through VSaveFile.
                return WriteHandOver(device, m_actions);
            } catch (...) {
                return false;
            }
        },
        &why);
    if (!written) {
        // No partial file stays behind; path keeps the name for the caller's message while
        // m_handOver becomes empty again.
        QFile::remove(m_handOver);
        m_handOver.clear();
        return false;
    }
    QFile::setPermissions(m_handOver, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return true;
}

int VArchiviAggiornaSuiteClass::startUpdater()
{
    // Only the updater the administrator configured, at its installed path,
    // is ever started; nothing that came over the network runs.
    const QString program = VConfigRegistry().GetProfileString(kUpdateSection, QStringLiteral("UpdaterProgram"));
    const QFileInfo info(program);
    if (program.isEmpty() || !info.isAbsolute() || !info.isFile() || !info.isExecutable()) {
        // Without a usable updater the user is told the number of actions and where the file is,
        // so the file is kept.
        VPrompt::Current().MessageBox(VArchiviLoadString(15989).arg(m_actions.size()).arg(QDir::toNativeSeparators(m_handOver)),
                                      VPrompt::MB_OK | VPrompt::MB_ICONINFORMATION);
        return 0;
    }
    return QProcess::startDetached(program, {QStringLiteral("//Open"), m_handOver}) ? 1 : 0;
}

int VArchiviAggiornaSuiteClass::CheckUpdate(int force)
{
    m_actions.clear();
    m_handOver.clear();
    if (force == 0 && !IsDue())
        return 0;
    // Recorded before the requests, so a check that fails or is cancelled also counts, and the
    // next periodic one waits the full interval.
    SetLastAutoUpdateDate(m_clock());
    FetchUpdates();
    return HandOver();
}

void VArchiviAggiornaSuiteClass::FetchUpdates()
{
    // Declared before the session, which gets a plain pointer to it, and so destroyed after it.
    auto progress = VProgress::Create();
    progress->SetTitle(VArchiviLoadString(15268));
    progress->SetText(VArchiviLoadString(15140));
    std::unique_ptr<VArchiviInternetSession> session;
    VArchiviGetInternetSession(session);
    if (!session)
        return;
    session->SetProgress(progress.get());
    for (const QString &url : RequestUrls(VArchiviGetUpdateServiceUrl(), LibraryBuildDate())) {
        // Only Cancel ends the loop and drops what the first reply listed; after any other failure
        // the next request is still sent.
        if (ReadUpdateList(session.get(), url, progress.get()) == VArchiviReplyResult::Cancelled) {
            m_actions.clear();
            break;
        }
    }
    session->Close();
}

int VArchiviAggiornaSuiteClass::HandOver()
{
    if (m_actions.isEmpty())
        return 0;
    // Asked before anything is written: a refusal leaves no file with logins on the disk.
    if (VPrompt::Current().MessageBox(VArchiviLoadString(15269), VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION) != VPrompt::IDYES)
        return 0;
    QString path, why;
    if (!writeHandOverFile(path, why)) {
        VPrompt::Current().MessageBox(VArchiviLoadString(15975).arg(QDir::toNativeSeparators(path), why),
                                      VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return 0;
    }
    return startUpdater();
}
