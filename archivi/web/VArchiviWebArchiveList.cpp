/*
 * Fetches the lists of downloadable archives, keeps the marks put on their records and downloads
 * the marked ones. LoadArchiveList sends the address from RequestUrl for one type after another
 * and hands the reply to Parse, which appends to m_list; Groups and Details read that list by
 * index. SetChecked changes a mark together with the running count and size. DownloadArchives
 * passes the marked records to downloadOne, which clears the mark of one that did not arrive.
 * GetDownloadedFiles, called afterwards, therefore looks for the files of the marks that remain.
 */
#include "VArchiviWebArchiveList.h"

#include "VArchiviConnection.h"
#include "VArchiviCreate.h"
#include "VArchiviHttpStatus.h"
#include "VArchiviInternet.h"
#include "VArchiviResource.h"
#include "VArchiviTaggedReply.h"
#include "VDate.h"
#include "VProgress.h"
#include "VPrompt.h"
#include "VSaveFile.h"

#include <algorithm>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrlQuery>

namespace {
const QString kListBanner = QStringLiteral("(c) 2002 Varnel Corp Srl ArchiveList- All Rights Reserved");
constexpr int kLastTreeType = 16;
constexpr int kBlock = 2048;

// The values are positions in the tags list of Parse, which is how a callback's tag number finds
// its case; a new tag must go to the same place in both.
enum ListTag { LFileVersion, LNRec, LNewRecord, LTProg, LTArch, LAVers1, LAVers2, LANome, LADataP, LADataR, LAUrl, LADim, LANote };

QString webText(int id) { return VArchiviLoadString(id); }

int ask(int id, unsigned type) { return VPrompt::Current().MessageBox(webText(id), type); }

bool okStatus(int status) { return status >= 200 && status <= 299; }
} // namespace

QString VArchiviWebArchiveList::RequestUrl(const QString &base, VArchiviCreate &type)
{
    int program = 0, vers1 = 0, vers2 = 0;
    type.GetModuleVersion(program, vers1, vers2);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("TipoProg"), QString::number(program));
    query.addQueryItem(QStringLiteral("Vers1"), QString::number(vers1));
    query.addQueryItem(QStringLiteral("Vers2"), QString::number(vers2));
    query.addQueryItem(QStringLiteral("TipoArch"), QString::number(type.GetType()));
    QString url = base;
    // A base that ends in slashes gives the same address as one without, since the path added
    // below brings its own.
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    return url + QStringLiteral("/Archive/GetArchiveList.asp?") + query.toString(QUrl::FullyEncoded);
}

void VArchiviWebArchiveList::Parse(const QByteArray &reply, QList<ArchivioInfo_t> &list)
{
    static const QStringList tags = {
        QStringLiteral("[FileVersion]"), QStringLiteral("[NRec]"), QStringLiteral("[NewRecord]"), QStringLiteral("[TProg]"),
        QStringLiteral("[TArch]"), QStringLiteral("[AVers1]"), QStringLiteral("[AVers2]"), QStringLiteral("[ANome]"),
        QStringLiteral("[ADataP]"), QStringLiteral("[ADataR]"), QStringLiteral("[AUrl]"), QStringLiteral("[ADim]"),
        QStringLiteral("[ANote]")};
    ArchivioInfo_t record;
    // True once the current record has received a field. It keeps a [NewRecord] with nothing
    // before it, or two in a row, from adding an empty record.
    bool holds = false;
    auto setDate = [&](QDateTime &field, const QString &value) {
        QDateTime parsed;
        // A date that cannot be parsed leaves the field null and does not count as content of the
        // record.
        if (VDate(value, VDateShort(), parsed)) {
            field = parsed;
            holds = true;
        }
    };
    VArchiviReadTaggedReply(reply, kListBanner, tags, [&](int tag, const QString &value) {
        switch (tag) {
        // These return without setting holds, so a record count ahead of the first [NewRecord]
        // does not become a record of its own.
        case LFileVersion:
        case LNRec: return;
        case LNewRecord:
            // A record is appended when the next one starts. With [NewRecord], [ANome]a,
            // [NewRecord], [ANome]b the first marker finds nothing held, the second appends a, and
            // b waits for the end of the reply.
            if (holds)
                list.append(record);
            record = ArchivioInfo_t();
            holds = false;
            return;
        case LTProg: record.TProg = VArchiviLeadingInt(value); break;
        case LTArch: record.TArch = VArchiviLeadingInt(value); break;
        case LAVers1: record.AVers1 = VArchiviLeadingInt(value); break;
        case LAVers2: record.AVers2 = VArchiviLeadingInt(value); break;
        case LANome: record.ANome = value; break;
        case LAUrl: record.AUrl = value; break;
        case LANote: record.ANote = value; break;
        case LADim: record.ADim = VArchiviLeadingInt(value); break;
        case LADataP: setDate(record.ADataP, value); return;
        case LADataR: setDate(record.ADataR, value); return;
        }
        holds = true;
    });
    // The last record has no marker after it, so it is appended here. After a refused banner or
    // version line no callback ran, holds is still false and the list stays as it was.
    if (holds)
        list.append(record);
}

bool VArchiviWebArchiveList::LoadArchiveList()
{
    // Emptying through SetList also zeroes the count and size of the marks, which belonged to the
    // old records.
    SetList({});
    m_loadFailure.clear();
    // Declared before the session, which keeps a plain pointer to it: locals are destroyed in
    // reverse order, so the window outlives the session.
    auto progress = VProgress::Create();
    progress->SetTitle(webText(15139));
    progress->SetText(webText(15140));
    std::unique_ptr<VArchiviInternetSession> session;
    VArchiviGetInternetSession(session);
    if (!session) {
        m_loadFailure = webText(15167);
        return false;
    }
    session->SetProgress(progress.get());
    const QString base = VArchiviGetWebServiceUrl();
    for (VArchiviCreate *type : VArchiviCreate::s_aArchiviCreate) {
        QByteArray reply;
        QString why;
        const VArchiviReplyResult got =
            VArchiviGetReply(session.get(), RequestUrl(base, *type), reply, progress.get(), webText(15166), true, &why);
        // A failure of one type is the service's or the way to it (a proxy
        // that answers with an error, a login refused): the next types
        // would only send the same request, and the login with it, again.
        if (got != VArchiviReplyResult::Ok) {
            m_loadFailure = got == VArchiviReplyResult::Cancelled ? webText(16978) : why;
            break;
        }
        Parse(reply, m_list);
    }
    session->Close();
    // The message doubles as the failure flag, so a failure that left it empty would count as a
    // complete load.
    return m_loadFailure.isEmpty();
}

void VArchiviWebArchiveList::SetList(const QList<ArchivioInfo_t> &list, const QString &failure)
{
    m_list = list;
    m_loadFailure = failure;
    m_checkedCount = 0;
    m_checkedSize = 0;
    // The list may arrive with marks already set, so both totals are counted afresh. The size is
    // summed in a double because a few large int sizes could exceed the range of int.
    for (const ArchivioInfo_t &info : std::as_const(m_list)) {
        if (info.checked) {
            ++m_checkedCount;
            m_checkedSize += info.ADim;
        }
    }
}

QList<VArchiviWebArchiveList::Group> VArchiviWebArchiveList::Groups() const
{
    QList<Group> groups;
    for (int i = 0; i < m_list.size(); ++i) {
        const int type = m_list[i].TArch;
        // Such records stay in m_list, and the indexes of the others do not shift; they just get
        // no group.
        if (type < 0 || type > kLastTreeType)
            continue;
        auto it = std::find_if(groups.begin(), groups.end(), [type](const Group &g) { return g.type == type; });
        if (it == groups.end()) {
            // Types 0 to 7 have texts of their own, 8 to 16 share one: type 3 takes string 15134,
            // type 9 takes 15130. Types with the shared text still form separate groups.
            groups.append(Group{type, webText(type <= 7 ? 15131 + type : 15130), {}});
            // Appending may move the list's storage, so the iterator is taken anew.
            it = groups.end() - 1;
        }
        it->entries.append(i);
    }
    return groups;
}

QString VArchiviWebArchiveList::Details(int index) const
{
    if (index < 0 || index >= m_list.size())
        return webText(15168);
    const ArchivioInfo_t &info = m_list[index];
    // The note is filled in last because it is free text: a %1 inside it would otherwise be taken
    // for a place marker by a later arg.
    return webText(15169)
        .arg(VDate(info.ADataP, VDateShort()), VDate(info.ADataR, VDateShort()))
        .arg(info.AVers1)
        .arg(info.AVers2)
        .arg(info.ADim / 1024)
        .arg(info.ANote);
}

void VArchiviWebArchiveList::SetChecked(int index, bool checked)
{
    if (index < 0 || index >= m_list.size())
        return;
    ArchivioInfo_t &info = m_list[index];
    // Setting a mark to the value it already has must not change the totals a second time.
    if (bool(info.checked) == checked)
        return;
    info.checked = checked ? 1 : 0;
    m_checkedCount += checked ? 1 : -1;
    m_checkedSize += checked ? info.ADim : -info.ADim;
}

QString VArchiviWebArchiveList::CheckedCountText() const
{
    return QString::number(m_checkedCount);
}

QString VArchiviWebArchiveList::CheckedSizeText() const
{
    // Rounded to whole kilobytes, where Details cuts off: 1700 bytes show as 2 here and as 1
    // there.
    return QString::number(m_checkedSize / 1024.0, 'f', 0);
}

bool VArchiviWebArchiveList::GetDownloadPath(QString &folder, bool create)
{
    // Downloads are the user's data, kept with the program's other data
    // rather than beside the executable.
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Download");
    // Set before the folder is known to exist, so a caller can name it in a message even when the
    // result is false.
    folder = path + QLatin1Char('/');
    if (QFileInfo(path).isDir())
        return true;
    return create && QDir().mkpath(path);
}

QString VArchiviWebArchiveList::DownloadName(const QString &aNome)
{
    // A control character (a NUL above all) would cut or garble the name
    // the file system gets.
    if (std::any_of(aNome.begin(), aNome.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return {};
    QString name = aNome;
    // Both kinds of slash count on every platform, and the later one decides: a/b\c.zip has them
    // at 1 and 3 and becomes c.zip. With neither, cut is -1 and the name stays whole.
    const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    if (cut >= 0)
        name = name.mid(cut + 1);
    // A name ending in a slash is empty by now, and the dot names stand for folders, so none of
    // them can name a file.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

bool VArchiviWebArchiveList::GetDownloadedFiles(QStringList &files) const
{
    QString folder;
    GetDownloadPath(folder, false);
    for (const ArchivioInfo_t &info : m_list) {
        const QString name = DownloadName(info.ANome);
        // Paths are added to what files already holds, and the result looks at the whole list, so
        // the caller should pass an empty one.
        if (info.checked && !name.isEmpty() && QFileInfo(folder + name).isFile())
            files.append(folder + name);
    }
    return !files.isEmpty();
}

void VArchiviWebArchiveList::uncheck(ArchivioInfo_t &info)
{
    // The record decides what was downloaded; the tree keeps its marks.
    info.checked = 0;
}

bool VArchiviWebArchiveList::DownloadArchives()
{
    if (m_checkedCount == 0) {
        ask(15184, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        return false;
    }
    if (ask(15170, VPrompt::MB_OKCANCEL | VPrompt::MB_ICONINFORMATION) != VPrompt::IDOK)
        return false;
    auto progress = VProgress::Create();
    progress->SetTitle(webText(15172));
    progress->SetText(webText(15173));
    progress->SetRange(0, m_checkedCount);
    std::unique_ptr<VArchiviInternetSession> session;
    VArchiviGetInternetSession(session);
    if (!session)
        return false;
    session->SetProgress(progress.get());
    QString folder;
    if (!GetDownloadPath(folder, true)) {
        VPrompt::Current().MessageBox(webText(15980).arg(QDir::toNativeSeparators(folder)), VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        return false;
    }
    bool cancelled = false;
    for (ArchivioInfo_t &info : m_list) {
        if (!info.checked)
            continue;
        // A failed archive does not end the loop: it was reported and lost its mark, and the next
        // one is tried. Cancel ends the loop for the remaining records too.
        cancelled = downloadOne(info, folder, *session, *progress) == Outcome::Cancelled;
        if (cancelled)
            break;
        // Steps after a failure as well, because the range was set to the number of marks at the
        // start.
        progress->StepIt();
    }
    session->Close();
    if (cancelled) {
        ask(15182, VPrompt::MB_OK | VPrompt::MB_ICONINFORMATION);
        return false;
    }
    // Every failure was told; with nothing downloaded there is nothing to
    // import, so the page stays.
    return std::any_of(m_list.cbegin(), m_list.cend(), [](const ArchivioInfo_t &info) { return info.checked != 0; });
}

VArchiviWebArchiveList::Outcome VArchiviWebArchiveList::downloadOne(ArchivioInfo_t &info, const QString &folder,
                                                                    VArchiviInternetSession &session, VProgress &progress)
{
    // Shows the message with the archive's name and clears the mark, so the caller can simply
    // return its result.
    auto refuse = [&](int id) {
        VPrompt::Current().MessageBox(webText(id).arg(info.ANome), VPrompt::MB_OK | VPrompt::MB_ICONINFORMATION);
        uncheck(info);
        return Outcome::Failed;
    };
    if (info.AUrl.trimmed().isEmpty())
        return refuse(15174);
    const QString name = DownloadName(info.ANome);
    if (name.isEmpty())
        return refuse(15981);
    std::unique_ptr<VArchiviInternetFile> file;
    VArchiviGetInternetFile(file, info.AUrl.trimmed(), &session, VArchiviInternetTransferBinary);
    // Shows nothing itself; DownloadArchives tells the user once, after the loop.
    auto cancel = [&] {
        uncheck(info);
        return Outcome::Cancelled;
    };
    int status = 0;
    // Asked before the status, because a cancelled request may have none either and would then be
    // reported as a failed connection.
    if (file && file->Cancelled())
        return cancel();
    if (!file || !file->QueryInfoStatusCode(status))
        return refuse(15180);
    if (!okStatus(status)) {
        VArchiviHttpStatusMessage(status);
        uncheck(info);
        return Outcome::Failed;
    }
    const QString path = folder + name;
    if (QFileInfo::exists(path)
        && VPrompt::Current().MessageBox(webText(15176).arg(info.ANome), VPrompt::MB_YESNO | VPrompt::MB_ICONEXCLAMATION) != VPrompt::IDYES) {
        uncheck(info);
        return Outcome::Failed;
    }
    // Written beside the old file and put in place only once complete, so a
    // failed or cancelled download leaves nothing behind.
    VSaveFile out(path);
    if (!out.Open())
        return refuse(15982);
    // Must come before the reading, which would otherwise have to fit in the request's own time
    // limit. The larger size counts; with no size in the list and none announced, max(0, -1) gives
    // 0.
    file->AllowBody(std::max<qint64>(info.ADim, file->ContentLength()));
    qint64 received = 0;
    char buffer[kBlock];
    for (;;) {
        // The percentage needs a listed size above 0, which also avoids a division by zero: 2048
        // of 8192 bytes show as 25.0. Without one just the kilobytes received are shown.
        progress.SetText(info.ADim > 0 ? webText(15178)
                                             .arg(info.ANome)
                                             .arg(received / 1024)
                                             .arg(info.ADim / 1024)
                                             .arg(double(received) / info.ADim * 100.0, 0, 'f', 1)
                                       : webText(15179).arg(info.ANome).arg(received / 1024));
        const qint64 n = file->Read(buffer, sizeof buffer);
        // Tested before n, since a cancelled read can return 0 and would pass for the end of the
        // body. CheckCancel also catches a press while data keeps coming without a wait.
        if (file->Cancelled() || progress.CheckCancel()) {
            out.Cancel();
            return cancel();
        }
        if (n == 0)
            break;
        if (out.Device()->write(buffer, n) != n) {
            // The reason is fetched first, so that it does not depend on what Cancel does to the
            // device.
            const QString why = out.Device()->errorString();
            out.Cancel();
            VPrompt::Current().MessageBox(webText(15983).arg(info.ANome, why), VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
            uncheck(info);
            return Outcome::Failed;
        }
        received += n;
    }
    // Read returns 0 both at the end and on a failure, so the two are told apart here. A body that
    // ended normally must still match the listed size exactly; a size of 0 or less skips that
    // comparison.
    if (file->Failed() || (info.ADim > 0 && received != info.ADim)) {
        out.Cancel();
        VPrompt::Current().MessageBox(webText(15984).arg(info.ANome, file->Failed() ? file->ErrorString() : webText(15985)),
                                      VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        uncheck(info);
        return Outcome::Failed;
    }
    // Closing and replacing can still fail after every write went well, so the archive does not
    // count as downloaded before this succeeds.
    if (!out.Commit()) {
        VPrompt::Current().MessageBox(webText(15983).arg(info.ANome, out.Error()), VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
        uncheck(info);
        return Outcome::Failed;
    }
    // The one way out that leaves the mark set, which DownloadArchives relies on for its result.
    return Outcome::Done;
}
