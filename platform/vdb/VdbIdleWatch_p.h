#pragma once
#include <QObject>
#include <QTimer>

class QSocketNotifier;
class VdbDatabase;

// Notices, while nothing runs on a server connection, that the server has
// closed it (a restart, a crash, the session ended by an administrator), and
// makes the connection again at once rather than at the next use: what the
// session held (the marks of the archives open here, VdbSessionMark) is held
// again within moments of the server's return, before another program can
// take this one for gone. A server that does not answer yet is tried again,
// each time with a short probe only, so that the program's thread never
// waits for it.
//
// Lives on the thread of its database (with an event loop): the check runs
// there, between the database's statements.
class VdbIdleWatch : public QObject {
public:
    explicit VdbIdleWatch(VdbDatabase &database);
    ~VdbIdleWatch() override;

    // Watches the socket of the connection just made (none when negative).
    void Arm(int socket);

private:
    void Disarm();
    void OnSocket();
    void TryAgain();

    VdbDatabase &m_database;
    int m_fd = -1; // our own descriptor of the socket: the driver may close its own
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_retry;
    int m_failures = 0;
};
