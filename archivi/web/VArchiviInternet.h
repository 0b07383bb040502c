#pragma once
#include "dedezov_export.h"
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// The library's small HTTP client over Qt Network. A session is the network
// access of one operation, with the proxy of the settings; a file is one GET
// on it. Calls are synchronous: they wait in a local event loop of the
// interface thread, so a progress window's Cancel is still seen.
//
// Only https addresses are fetched (every request downloads something or
// may carry a login); certificate errors fail the request.

// Request flags the callers pass, with their classic values.
enum : unsigned {
    VArchiviInternetTransferAscii = 0x1,
    VArchiviInternetTransferBinary = 0x2,
    VArchiviInternetReload = 0x80000000u,
};

class DEDEZOV_EXPORT VArchiviInternetSession {
public:
    VArchiviInternetSession();
    ~VArchiviInternetSession();
    VArchiviInternetSession(const VArchiviInternetSession &) = delete;
    VArchiviInternetSession &operator=(const VArchiviInternetSession &) = delete;

    bool UsesProxy() const { return m_proxy; }
    QNetworkAccessManager &Manager() { return *m_manager; }
    void Close();

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    bool m_proxy = false;
};

class DEDEZOV_EXPORT VArchiviInternetFile {
public:
    explicit VArchiviInternetFile(QNetworkReply *reply);
    ~VArchiviInternetFile();
    VArchiviInternetFile(const VArchiviInternetFile &) = delete;
    VArchiviInternetFile &operator=(const VArchiviInternetFile &) = delete;

    // The HTTP status; false when the request got none (a failed connection,
    // a refused certificate), the reason then in ErrorString().
    bool QueryInfoStatusCode(int &status) const;
    // Waits for up to max bytes of the body; 0 at its end or on a failure
    // (a transfer that failed on the way sets Failed()).
    qint64 Read(char *buffer, qint64 max);
    QByteArray ReadAll();
    bool Failed() const;
    QString ErrorString() const;
    void Close();

private:
    void waitFor(bool (*done)(QNetworkReply *));

    QNetworkReply *m_reply;
};

// A new session for the caller; null when none can be made.
DEDEZOV_EXPORT void VArchiviGetInternetSession(std::unique_ptr<VArchiviInternetSession> &session);
// A GET of url on session. Null when the address is not a valid https
// address (the user is told) or no session is given. Through a proxy that
// asks for a login the stored proxy login is offered first, then the login
// prompt is asked, up to 20 attempts in all; the web server's own login of
// the settings is offered only through the proxy. A failure to connect is
// shown with its own message; the file then has no status.
DEDEZOV_EXPORT void VArchiviGetInternetFile(std::unique_ptr<VArchiviInternetFile> &file, const QString &url,
                                            VArchiviInternetSession *session, unsigned flags);

// One text request of the web services: GET url, and the whole reply when
// it came with a status in 200..299. NoReply: no request or no status (the
// user was told the service did not answer); HttpError: the status message
// was shown; Failed: the transfer broke off (its reason was shown). The
// progress, when given, shows readingText while the reply is read.
enum class VArchiviReplyResult { Ok, NoReply, HttpError, Failed };
DEDEZOV_EXPORT VArchiviReplyResult VArchiviGetReply(VArchiviInternetSession *session, const QString &url, QByteArray &reply,
                                                    class VProgress *progress = nullptr, const QString &readingText = QString());

// Asks the user for the proxy login (user and password filled with the
// stored ones); false when the user cancels. The desktop installs the login
// dialog; without one every ask is cancelled.
using VArchiviLoginPrompt = std::function<bool(QString &user, QString &password)>;
DEDEZOV_EXPORT VArchiviLoginPrompt VArchiviSetLoginPrompt(VArchiviLoginPrompt prompt);

// How many requests one GET may send to a proxy that keeps asking for a login.
constexpr int VArchiviProxyAttempts = 20;
