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
#include <QUrl>

namespace {
// No data for this long ends a request, as a data-receive time-out does.
constexpr int kTransferTimeoutMs = 3000;
constexpr int kDefaultProxyPort = 8080;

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

// The login offered to a proxy that asks: the stored one first, then the
// user's, up to the attempt limit; what the user types serves this request
// only and is not stored.
void answerProxy(int &attempts, QAuthenticator *authenticator)
{
    const int attempt = attempts++;
    if (attempt >= VArchiviProxyAttempts)
        return;
    QString user = GetProxyUserName();
    QString password = GetProxyUserPassword();
    if (attempt > 0) {
        const VArchiviLoginPrompt &prompt = loginPrompt();
        if (!prompt || !prompt(user, password))
            return;
    }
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

VArchiviInternetFile::VArchiviInternetFile(QNetworkReply *reply)
    : m_reply(reply)
{
}

VArchiviInternetFile::~VArchiviInternetFile()
{
    Close();
}

void VArchiviInternetFile::waitFor(bool (*done)(QNetworkReply *))
{
    if (!m_reply || done(m_reply))
        return;
    QEventLoop loop;
    auto check = [&] {
        if (done(m_reply))
            loop.quit();
    };
    QObject::connect(m_reply, &QNetworkReply::metaDataChanged, &loop, check);
    QObject::connect(m_reply, &QNetworkReply::readyRead, &loop, check);
    QObject::connect(m_reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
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
    const qint64 n = m_reply->read(buffer, max);
    return n > 0 ? n : 0;
}

QByteArray VArchiviInternetFile::ReadAll()
{
    if (!m_reply)
        return {};
    waitFor([](QNetworkReply *r) { return r->isFinished(); });
    return m_reply->readAll();
}

bool VArchiviInternetFile::Failed() const
{
    return !m_reply || (m_reply->isFinished() && m_reply->error() != QNetworkReply::NoError
                        && !m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid());
}

QString VArchiviInternetFile::ErrorString() const
{
    return m_reply ? m_reply->errorString() : QString();
}

void VArchiviInternetFile::Close()
{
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

void VArchiviGetInternetFile(std::unique_ptr<VArchiviInternetFile> &file, const QString &address,
                             VArchiviInternetSession *session, unsigned flags)
{
    file.reset();
    if (!session)
        return;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        showError(VArchiviLoadString(15986).arg(address));
        return;
    }
    if (url.scheme() != QLatin1String("https")) {
        showError(VArchiviLoadString(15987).arg(address));
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (flags & VArchiviInternetReload)
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);

    QNetworkAccessManager &manager = session->Manager();
    QNetworkReply *reply = manager.get(request);
    int proxyAttempts = 0;
    bool httpLoginOffered = false;
    QObject::connect(&manager, &QNetworkAccessManager::proxyAuthenticationRequired, reply,
                     [&proxyAttempts](const QNetworkProxy &, QAuthenticator *a) { answerProxy(proxyAttempts, a); });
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
    file = std::make_unique<VArchiviInternetFile>(reply);
    // The status is known once the headers are in, or the request failed.
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            loop.quit();
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec();
    // The handlers above read locals of this call: none may run after it.
    QObject::disconnect(&manager, nullptr, reply, nullptr);
    int status = 0;
    if (!file->QueryInfoStatusCode(status))
        showError(file->ErrorString());
}

VArchiviReplyResult VArchiviGetReply(VArchiviInternetSession *session, const QString &url, QByteArray &reply,
                                     VProgress *progress, const QString &readingText)
{
    reply.clear();
    std::unique_ptr<VArchiviInternetFile> file;
    VArchiviGetInternetFile(file, url, session, VArchiviInternetReload | VArchiviInternetTransferAscii);
    int status = 0;
    if (!file || !file->QueryInfoStatusCode(status)) {
        VPrompt::Current().MessageBox(VArchiviLoadString(15167), VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        return VArchiviReplyResult::NoReply;
    }
    if (status < 200 || status > 299) {
        VArchiviHttpStatusMessage(status);
        return VArchiviReplyResult::HttpError;
    }
    if (progress)
        progress->SetText(readingText);
    reply = file->ReadAll();
    if (file->Failed()) {
        showError(file->ErrorString());
        reply.clear();
        return VArchiviReplyResult::Failed;
    }
    return VArchiviReplyResult::Ok;
}

VArchiviLoginPrompt VArchiviSetLoginPrompt(VArchiviLoginPrompt prompt)
{
    VArchiviLoginPrompt previous = std::move(loginPrompt());
    loginPrompt() = std::move(prompt);
    return previous;
}
