#include "VdbIdleWatch_p.h"

#include "VdbDatabase.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

VdbIdleWatch::VdbIdleWatch(VdbDatabase &database)
    : m_database(database)
{
    m_retry.setSingleShot(true);
    connect(&m_retry, &QTimer::timeout, this, &VdbIdleWatch::TryAgain);
}

VdbIdleWatch::~VdbIdleWatch()
{
    Disarm();
}

void VdbIdleWatch::Arm(int socket)
{
    Disarm();
    m_retry.stop();
    m_failures = 0;
    if (socket < 0)
        return;
    m_fd = ::fcntl(socket, F_DUPFD_CLOEXEC, 0);
    if (m_fd < 0)
        return;
    // An idle connection hears nothing from its server but its last word
    // (the notice that ends the session) and the connection's end.
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &VdbIdleWatch::OnSocket);
}

void VdbIdleWatch::Disarm()
{
    delete m_notifier;
    m_notifier = nullptr;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void VdbIdleWatch::OnSocket()
{
    // Once: the socket stays readable until the driver reads it.
    Disarm();
    if (m_database.IdleConnectionLost())
        TryAgain();
}

void VdbIdleWatch::TryAgain()
{
    if (m_database.ReconnectIdle())
        return; // made again: the database armed this watch on the new socket
    // Soon at first (a restart takes seconds), then more rarely, so that a
    // server away for long costs the program a probe now and then only.
    ++m_failures;
    m_retry.start(m_failures < 10 ? 1000 : 5000);
}
