#pragma once
#include "dedezov_web_export.h"
#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QObject;
class QNetworkReply;
class VProgress;

// The library's small HTTP client over Qt Network. A session is the network
// access of one operation, with the proxy of the settings; a file is one GET
// on it. Calls are synchronous: they wait in a local event loop of the
// interface thread, asking the operation's progress window for Cancel.
//
// Every request has an overall time limit (VArchiviRequestTimeLimit), so a
// server that sends a byte now and then cannot hold it for ever; a download
// gets more time by its size, up to a cap. A transfer that moves nothing for
// VArchiviQuietTimeLimit ends too. Replies are read through a
// bounded buffer: what a download receives goes to disk as it comes.
//
// Only https addresses are fetched (every request downloads something or
// may carry a login); certificate errors fail the request.

// Request flags the callers pass, with their classic values.
enum : unsigned {
    VArchiviInternetTransferAscii = 0x1,
    VArchiviInternetTransferBinary = 0x2,
    VArchiviInternetReload = 0x80000000u,
};

class DEDEZOV_WEB_EXPORT VArchiviInternetSession {
public:
    VArchiviInternetSession();
    ~VArchiviInternetSession();
    VArchiviInternetSession(const VArchiviInternetSession &) = delete;
    VArchiviInternetSession &operator=(const VArchiviInternetSession &) = delete;

    bool UsesProxy() const { return m_proxy; }
    QNetworkAccessManager &Manager() { return *m_manager; }
    // The progress window of the operation (not owned): its Cancel ends a
    // request of the session that is waiting.
    void SetProgress(VProgress *progress) { m_progress = progress; }
    VProgress *Progress() const { return m_progress; }
    void Close();

private:
    std::unique_ptr<QNetworkAccessManager> m_manager;
    bool m_proxy = false;
    VProgress *m_progress = nullptr;
};

class DEDEZOV_WEB_EXPORT VArchiviInternetFile {
public:
    // The request's time limit starts now; progress (may be null) is asked
    // for Cancel while the file waits.
    VArchiviInternetFile(QNetworkReply *reply, VProgress *progress);
    ~VArchiviInternetFile();
    VArchiviInternetFile(const VArchiviInternetFile &) = delete;
    VArchiviInternetFile &operator=(const VArchiviInternetFile &) = delete;

    // The HTTP status; false when the request got none (a failed connection,
    // a refused certificate), the reason then in ErrorString().
    bool QueryInfoStatusCode(int &status) const;
    // Waits until the status is known or the request ended.
    void WaitForStatus();
    // The length the server announced; -1 when it announced none.
    qint64 ContentLength() const;
    // Gives the body of bytes more time: VArchiviBodyTimeLimit(bytes).
    void AllowBody(qint64 bytes);
    // Stops the request's clock while the user is asked something, and
    // starts it again where it stood, with the whole quiet time (the
    // request goes on anew after the question). While it is held the
    // waiting request leaves the progress window alone: a window that came
    // up then would cover the question and take its keyboard.
    void HoldDeadline(bool hold);
    // Asks the progress window whether the user pressed Cancel; if so the
    // request ends, cancelled.
    bool CancelAsked();
    // Waits for up to max bytes of the body; 0 at its end or on a failure
    // (a transfer that failed on the way sets Failed()).
    qint64 Read(char *buffer, qint64 max);
    // The whole body when it holds at most max bytes; else empty, and the
    // file failed (ErrorString says the body was too large).
    QByteArray ReadAll(qint64 max);
    // The transfer broke off, ran out of time, was cancelled or too large.
    bool Failed() const;
    // The user pressed Cancel while the file waited.
    bool Cancelled() const { return m_stop == Stop::Cancelled; }
    QString ErrorString() const;
    void Close();

private:
    enum class Stop { None, TimedOut, Cancelled, TooLarge };
    void waitFor(bool (*done)(QNetworkReply *));
    void stop(Stop why);

    QNetworkReply *m_reply;
    VProgress *m_progress;
    QDeadlineTimer m_deadline;
    QDeadlineTimer m_quiet; // when the transfer has been quiet for too long
    std::unique_ptr<QObject> m_watch; // what follows the transfer's signs of life
    Stop m_stop = Stop::None;
    qint64 m_held = -1; // the time left while the clock is held, else -1
    qint64 m_limit = 0; // the size refused, for the message
};

// A new session for the caller; null when none can be made.
DEDEZOV_WEB_EXPORT void VArchiviGetInternetSession(std::unique_ptr<VArchiviInternetSession> &session);
// A GET of url on session. Null when the address is not a valid https
// address (the user is told) or no session is given. Through a proxy that
// asks for a login the stored proxy login is offered first (when a user name
// is stored), then the login prompt is asked, up to 20 attempts in all; the
// web server's own login of the settings is offered only through the proxy.
// A login the user typed serves the later requests of the same session (one
// operation) and no other.
// A failure to connect is shown with its own message; the file then has no
// status.
DEDEZOV_WEB_EXPORT void VArchiviGetInternetFile(std::unique_ptr<VArchiviInternetFile> &file, const QString &url,
                                            VArchiviInternetSession *session, unsigned flags);

// One text request of the web services: GET url, and the whole reply when
// it came with a status in 200..299 and holds at most
// VArchiviMaxReplyBytes. NoReply: no request or no status (the user was
// told, in one message, that the service did not answer and why, unless
// tellNoReply is false: an operation that asks the same service again says
// it once); HttpError: the status message was shown; Failed: the transfer
// broke off, ran out of time or was too large (the reason was shown);
// Cancelled: the user pressed Cancel (nothing shown). The progress, when
// given, shows readingText while the reply is read. why, when given, gets
// the text of the failure (also when it was not shown), else is cleared.
enum class VArchiviReplyResult { Ok, NoReply, HttpError, Failed, Cancelled };
DEDEZOV_WEB_EXPORT VArchiviReplyResult VArchiviGetReply(VArchiviInternetSession *session, const QString &url, QByteArray &reply,
                                                    class VProgress *progress = nullptr, const QString &readingText = QString(),
                                                    bool tellNoReply = true, QString *why = nullptr);

// Asks the user for the proxy login; false when the user cancels. The
// fields come filled with the stored login, or, when refused is set (the
// proxy refused the login this request last sent), with the user tried and
// no password, and the user is to be told of the refusal. The desktop
// installs the login dialog; without one every ask is cancelled.
using VArchiviLoginPrompt = std::function<bool(QString &user, QString &password, bool refused)>;
DEDEZOV_WEB_EXPORT VArchiviLoginPrompt VArchiviSetLoginPrompt(VArchiviLoginPrompt prompt);

// A transfer that moves nothing for this long (in milliseconds) ends, as a
// data-receive time-out does; the time the user is asked something (the
// proxy's login) does not count.
constexpr int VArchiviQuietTimeLimit = 3000;
// How many requests one GET may send to a proxy that keeps asking for a login.
constexpr int VArchiviProxyAttempts = 20;
// The largest reply of the list and update services.
constexpr qint64 VArchiviMaxReplyBytes = 4 * 1024 * 1024;
// The time one request may take in all, in milliseconds (30 s unless set);
// the setter answers the previous limit.
DEDEZOV_WEB_EXPORT int VArchiviRequestTimeLimit();
// The most time a body adds to its request, in milliseconds: a size the
// archive list declares, however large, never holds a download for longer.
constexpr qint64 VArchiviLongestBodyMs = 60 * 60 * 1000;
// The time a body of bytes adds to its request, in milliseconds: what the
// slowest line worth using (16 KB/s) needs to carry them, at most
// VArchiviLongestBodyMs.
DEDEZOV_WEB_EXPORT qint64 VArchiviBodyTimeLimit(qint64 bytes);
DEDEZOV_WEB_EXPORT int VArchiviSetRequestTimeLimit(int milliseconds);
