#include "VArchiviInternet.h"

#include "VArchiviConnection.h"
#include "VArchiviHttpStatus.h"
#include "VArchiviResource.h"
#include "VProgress.h"
#include "VPrompt.h"

#include <QAuthenticator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <limits>

namespace {
constexpr int kDefaultProxyPort = 8080;
// What the network may hold for a reply that is not read yet; beyond it Qt
// stops reading the socket until the caller takes data.
constexpr qint64 kReadBuffer = 256 * 1024;
// The blocks a text reply is read in.
constexpr qint64 kTextBlock = 16 * 1024;
// How often a waiting request asks the progress window for Cancel.
constexpr int kCancelPollMs = 100;
// The slowest line worth downloading over, in bytes per millisecond (16 KB/s).
constexpr qint64 kSlowestRate = 16;

std::atomic<int> s_timeLimitMs{30000};

VArchiviLoginPrompt &loginPrompt()
{
    static VArchiviLoginPrompt prompt;
    return prompt;
}

QNetworkProxy proxyOf(const QString &name)
{
    const QUrl url = QUrl::fromUserInput(name);
    const QString host = url.host().isEmpty() ? name.section(QLatin1Char(':'), 0, 0) : url.host();
    const int port = url.port(kDefaultProxyPort);
    return QNetworkProxy(QNetworkProxy::HttpProxy, host, quint16(port));
}

void showError(const QString &text)
{
    VPrompt::Current().MessageBox(text, VPrompt::MB_OK | VPrompt::MB_ICONSTOP);
}

// The proxy's login of one request: how many requests the proxy got, and
// the login sent last: its user, and whether it was one to call refused
// (typed, or stored with a password; not a stored user alone).
struct ProxyLogin {
    int sends = 1;
    QString user;
    bool worthTelling = false;
};

// Asks the user for the proxy's login; false when he cancels, or pressed
// Cancel in the progress window before the proxy asked.
bool askProxyLogin(QString &user, QString &password, bool refused, VArchiviInternetFile &file)
{
    const VArchiviLoginPrompt &prompt = loginPrompt();
    // The time the user takes to type is not the server's, and the progress
    // window is left alone meanwhile: coming up later over the login, it
    // would take its keyboard.
    file.HoldDeadline(true);
    const bool given = !file.CancelAsked() && prompt && prompt(user, password, refused);
    file.HoldDeadline(false);
    return given;
}

// The login offered to a proxy that asks. The first request goes without a
// login, the stored login answers the first refusal without asking, the
// user's the later ones, and no more than the attempt limit of requests is
// sent in all. Without a stored user name there is no stored login: the
// user is asked at once. A proxy that asks again refused the login sent
// last: the user is told so, and gets that user and no password to try
// again. What the user types is not stored: the network access of the
// session keeps it for the later requests of the same operation, and the
// next operation's session starts without it.
void answerProxy(ProxyLogin &login, QAuthenticator *authenticator, VArchiviInternetFile &file)
{
    if (login.sends >= VArchiviProxyAttempts)
        return;
    const bool again = login.sends > 1;
    QString user = again ? login.user : GetProxyUserName();
    QString password = again ? QString() : GetProxyUserPassword();
    const bool ask = again || user.isEmpty();
    if (ask && !askProxyLogin(user, password, again && login.worthTelling, file))
        return;
    ++login.sends;
    login.user = user;
    login.worthTelling = ask || !password.isEmpty();
    authenticator->setUser(user);
    authenticator->setPassword(password);
}
} // namespace

VArchiviInternetSession::VArchiviInternetSession()
    : m_manager(std::make_unique<QNetworkAccessManager>())
    , m_proxy(GetProxyUse() == 1)
{
    // The system's proxy settings otherwise; never a proxy the user did not name.
    m_manager->setProxy(m_proxy ? proxyOf(GetProxyName()) : QNetworkProxy(QNetworkProxy::NoProxy));
}

VArchiviInternetSession::~VArchiviInternetSession() = default;

void VArchiviInternetSession::Close()
{
    m_manager->clearAccessCache();
    m_manager->clearConnectionCache();
}

VArchiviInternetFile::VArchiviInternetFile(QNetworkReply *reply, VProgress *progress)
    : m_reply(reply)
    , m_progress(progress)
    , m_deadline(VArchiviRequestTimeLimit())
    , m_quiet(VArchiviQuietTimeLimit)
    , m_watch(std::make_unique<QObject>())
{
    if (!m_reply)
        return;
    m_reply->setReadBufferSize(kReadBuffer);
    // Every sign of the transfer gives it the whole quiet time again.
    auto moved = [this] { m_quiet = QDeadlineTimer(VArchiviQuietTimeLimit); };
    QObject::connect(m_reply, &QNetworkReply::metaDataChanged, m_watch.get(), moved);
    QObject::connect(m_reply, &QNetworkReply::readyRead, m_watch.get(), moved);
    QObject::connect(m_reply, &QNetworkReply::downloadProgress, m_watch.get(), moved);
    QObject::connect(m_reply, &QNetworkReply::uploadProgress, m_watch.get(), moved);
}

VArchiviInternetFile::~VArchiviInternetFile()
{
    Close();
}

void VArchiviInternetFile::stop(Stop why)
{
    m_stop = why;
    if (!m_reply->isFinished())
        m_reply->abort();
}

void VArchiviInternetFile::waitFor(bool (*done)(QNetworkReply *))
{
    if (!m_reply || m_stop != Stop::None || done(m_reply))
        return;
    if (m_deadline.hasExpired()) {
        stop(Stop::TimedOut);
        return;
    }
    QEventLoop loop;
    auto check = [&] {
        if (done(m_reply))
            loop.quit();
    };
    QObject::connect(m_reply, &QNetworkReply::metaDataChanged, &loop, check);
    QObject::connect(m_reply, &QNetworkReply::readyRead, &loop, check);
    QObject::connect(m_reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    auto arm = [&] {
        const qint64 left = m_held >= 0 ? m_held : std::min(m_deadline.remainingTime(), m_quiet.remainingTime());
        deadline.start(int(std::clamp<qint64>(left, kCancelPollMs, std::numeric_limits<int>::max())));
    };
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        if (m_held >= 0 || (!m_deadline.hasExpired() && !m_quiet.hasExpired())) {
            arm(); // the clock was held or moved on meanwhile
            return;
        }
        stop(Stop::TimedOut);
        loop.quit();
    });
    arm();
    QTimer poll;
    if (m_progress) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            // Not while the user is asked something (see HoldDeadline).
            if (m_held < 0 && CancelAsked())
                loop.quit();
        });
        poll.start(kCancelPollMs);
    }
    loop.exec();
}

bool VArchiviInternetFile::CancelAsked()
{
    if (m_reply && m_stop == Stop::None && m_progress && m_progress->CheckCancel())
        stop(Stop::Cancelled);
    return Cancelled();
}

void VArchiviInternetFile::WaitForStatus()
{
    waitFor([](QNetworkReply *r) { return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid() || r->isFinished(); });
}

qint64 VArchiviInternetFile::ContentLength() const
{
    const QVariant length = m_reply ? m_reply->header(QNetworkRequest::ContentLengthHeader) : QVariant();
    return length.isValid() ? length.toLongLong() : -1;
}

void VArchiviInternetFile::HoldDeadline(bool hold)
{
    if (hold) {
        m_held = std::max<qint64>(0, m_deadline.remainingTime());
    } else if (m_held >= 0) {
        m_deadline = QDeadlineTimer(m_held);
        m_held = -1;
        // The request goes on anew after the question (a login is resent).
        m_quiet = QDeadlineTimer(VArchiviQuietTimeLimit);
    }
}

void VArchiviInternetFile::AllowBody(qint64 bytes)
{
    if (const qint64 more = VArchiviBodyTimeLimit(bytes); more > 0)
        m_deadline = QDeadlineTimer(m_deadline.remainingTime() + more);
}

qint64 VArchiviBodyTimeLimit(qint64 bytes)
{
    return bytes > 0 ? std::min(bytes / kSlowestRate, VArchiviLongestBodyMs) : 0;
}

bool VArchiviInternetFile::QueryInfoStatusCode(int &status) const
{
    status = 0;
    if (!m_reply)
        return false;
    const QVariant code = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (code.isValid()) {
        status = code.toInt();
        return true;
    }
    // A tunnel the proxy never opened has no reply of the server: its
    // refusal is the proxy's status.
    if (m_reply->error() == QNetworkReply::ProxyAuthenticationRequiredError) {
        status = 407;
        return true;
    }
    return false;
}

qint64 VArchiviInternetFile::Read(char *buffer, qint64 max)
{
    if (!m_reply)
        return 0;
    waitFor([](QNetworkReply *r) { return r->bytesAvailable() > 0 || r->isFinished(); });
    if (m_stop != Stop::None)
        return 0;
    const qint64 n = m_reply->read(buffer, max);
    if (n <= 0)
        return 0;
    // A reader slower than the line keeps Qt's buffer full, and the line
    // then stands still for the reader's sake, not the server's.
    m_quiet = QDeadlineTimer(VArchiviQuietTimeLimit);
    return n;
}

QByteArray VArchiviInternetFile::ReadAll(qint64 max)
{
    QByteArray all;
    auto tooLarge = [&] {
        m_limit = max;
        stop(Stop::TooLarge);
        return QByteArray();
    };
    if (ContentLength() > max)
        return tooLarge();
    char block[kTextBlock];
    while (const qint64 n = Read(block, sizeof block)) {
        all.append(block, n);
        if (all.size() > max)
            return tooLarge();
    }
    return m_stop == Stop::None ? all : QByteArray();
}

bool VArchiviInternetFile::Failed() const
{
    // An error status still has its body; an error below the HTTP level
    // (connection, proxy, a cut transfer) does not.
    return !m_reply || m_stop != Stop::None
        || (m_reply->isFinished() && m_reply->error() != QNetworkReply::NoError
            && m_reply->error() < QNetworkReply::ContentAccessDenied);
}

QString VArchiviInternetFile::ErrorString() const
{
    switch (m_stop) {
    case Stop::TimedOut: return VArchiviLoadString(15973);
    case Stop::TooLarge: return VArchiviLoadString(15974).arg(m_limit / (1024 * 1024));
    case Stop::Cancelled:
    case Stop::None: break;
    }
    return m_reply ? m_reply->errorString() : QString();
}

void VArchiviInternetFile::Close()
{
    m_watch.reset();
    if (!m_reply)
        return;
    if (!m_reply->isFinished())
        m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
}

void VArchiviGetInternetSession(std::unique_ptr<VArchiviInternetSession> &session)
{
    session.reset();
    session = std::make_unique<VArchiviInternetSession>();
}

namespace {

// The address refused before any request, else empty.
QString refusedAddress(const QString &address)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return VArchiviLoadString(15986).arg(address);
    if (url.scheme() != QLatin1String("https"))
        return VArchiviLoadString(15987).arg(address);
    return {};
}

// The request of VArchiviGetInternetFile; what went wrong before a status
// came is left to the caller.
void getFile(std::unique_ptr<VArchiviInternetFile> &file, const QString &address, VArchiviInternetSession *session,
             unsigned flags)
{
    const QUrl url(address, QUrl::StrictMode);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (flags & VArchiviInternetReload)
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    QNetworkAccessManager &manager = session->Manager();
    QNetworkReply *reply = manager.get(request);
    file = std::make_unique<VArchiviInternetFile>(reply, session->Progress());
    ProxyLogin proxyLogin;
    bool httpLoginOffered = false;
    QObject::connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired, reply,
                     [&proxyLogin, &file](const QNetworkProxy &, QAuthenticator *a) { answerProxy(proxyLogin, a, *file); });
    if (session->UsesProxy()) {
        QObject::connect(&manager, &QNetworkAccessManager::authenticationRequired, reply,
                         [&httpLoginOffered, reply](QNetworkReply *asking, QAuthenticator *a) {
                             if (asking != reply || httpLoginOffered)
                                 return;
                             httpLoginOffered = true;
                             a->setUser(GetHTTPUserName());
                             a->setPassword(GetHTTPUserPassword());
                         });
    }
    file->WaitForStatus();
    // The handlers above read locals of this call: none may run after it.
    QObject::disconnect(&manager, nullptr, reply, nullptr);
}

} // namespace

void VArchiviGetInternetFile(std::unique_ptr<VArchiviInternetFile> &file, const QString &address,
                             VArchiviInternetSession *session, unsigned flags)
{
    file.reset();
    if (!session)
        return;
    if (const QString refused = refusedAddress(address); !refused.isEmpty()) {
        showError(refused);
        return;
    }
    getFile(file, address, session, flags);
    int status = 0;
    if (!file->QueryInfoStatusCode(status) && !file->Cancelled())
        showError(file->ErrorString());
}

VArchiviReplyResult VArchiviGetReply(VArchiviInternetSession *session, const QString &url, QByteArray &reply,
                                     VProgress *progress, const QString &readingText, bool tellNoReply, QString *why)
{
    reply.clear();
    if (why)
        why->clear();
    auto failed = [why](VArchiviReplyResult result, const QString &text) {
        if (why)
            *why = text;
        return result;
    };
    // No answer is one message: why the service did not answer, with the
    // reason the network gave.
    auto noReply = [tellNoReply, &failed](const QString &text) {
        if (tellNoReply)
            VPrompt::Current().MessageBox(text, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        return failed(VArchiviReplyResult::NoReply, text);
    };
    auto error = [&failed](VArchiviReplyResult result, const QString &text) {
        showError(text);
        return failed(result, text);
    };
    if (!session)
        return noReply(VArchiviLoadString(15167));
    if (const QString refused = refusedAddress(url); !refused.isEmpty())
        return noReply(refused);
    std::unique_ptr<VArchiviInternetFile> file;
    getFile(file, url, session, VArchiviInternetReload | VArchiviInternetTransferAscii);
    int status = 0;
    if (!file->QueryInfoStatusCode(status)) {
        if (file->Cancelled())
            return VArchiviReplyResult::Cancelled;
        const QString reason = file->ErrorString();
        return noReply(reason.isEmpty() ? VArchiviLoadString(15167) : VArchiviLoadString(15167) + QLatin1Char('\n') + reason);
    }
    if (status < 200 || status > 299)
        return error(VArchiviReplyResult::HttpError, VArchiviHttpStatusText(status));
    if (progress)
        progress->SetText(readingText);
    reply = file->ReadAll(VArchiviMaxReplyBytes);
    if (file->Cancelled()) {
        reply.clear();
        return VArchiviReplyResult::Cancelled;
    }
    if (file->Failed()) {
        reply.clear();
        return error(VArchiviReplyResult::Failed, file->ErrorString());
    }
    return VArchiviReplyResult::Ok;
}

VArchiviLoginPrompt VArchiviSetLoginPrompt(VArchiviLoginPrompt prompt)
{
    VArchiviLoginPrompt previous = std::move(loginPrompt());
    loginPrompt() = std::move(prompt);
    return previous;
}

int VArchiviRequestTimeLimit()
{
    return s_timeLimitMs.load();
}

int VArchiviSetRequestTimeLimit(int milliseconds)
{
    return s_timeLimitMs.exchange(milliseconds);
}
