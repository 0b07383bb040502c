/*
 * Decides when the served program should end and announces it through Ended. Callers the
 * application reports are kept in m_callers until their bus name is unregistered; those changes
 * and the application's activity changes lead to Reconsider, which starts or stops the idle
 * countdown. A separate poll notices a lost bus connection without waiting for that countdown.
 */
#include "CServerLifetime.h"

#include "CApplication.h"

#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>

CServerLifetime::CServerLifetime(const QDBusConnection &bus, CApplication &application, int nIdleMs,
                                 QObject *pParent)
    : QObject(pParent)
    , m_bus(bus)
    , m_application(application)
    , m_pWatcher(new QDBusServiceWatcher(QString(), bus, QDBusServiceWatcher::WatchForUnregistration, this))
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(nIdleMs);
    connect(&m_idle, &QTimer::timeout, this, &CServerLifetime::OnIdle);
    m_busCheck.setInterval(BusCheckMs);
    connect(&m_busCheck, &QTimer::timeout, this, &CServerLifetime::CheckBus);
    m_busCheck.start();
    connect(m_pWatcher, &QDBusServiceWatcher::serviceUnregistered, this, &CServerLifetime::RemoveCaller);
    connect(&application, &CApplication::CallerSeen, this, &CServerLifetime::AddCaller);
    connect(&application, &CApplication::ActivityChanged, this, &CServerLifetime::Reconsider);
    // Starts the countdown at once, so a server that nobody calls ends too.
    Reconsider();
}

CServerLifetime::~CServerLifetime() = default;

void CServerLifetime::AddCaller(const QString &strCaller)
{
    if (m_callers.contains(strCaller))
        return;
    m_callers.insert(strCaller);
    // Watch first, ask afterwards: a caller leaving between the two would otherwise stay in the
    // set and hold the program open.
    m_pWatcher->addWatchedService(strCaller);
    // The caller may have gone before the watch began.
    QDBusConnectionInterface *pBus = m_bus.interface();
    if (pBus && !pBus->isServiceRegistered(strCaller).value())
        RemoveCaller(strCaller);
    Reconsider();
}

void CServerLifetime::RemoveCaller(const QString &strCaller)
{
    m_pWatcher->removeWatchedService(strCaller);
    m_callers.remove(strCaller);
    Reconsider();
}

void CServerLifetime::Reconsider()
{
    if (m_callers.isEmpty() && !m_application.IsBusy()) {
        // start() on a running QTimer begins the interval again, so repeated changes while idle
        // would keep postponing the end.
        if (!m_idle.isActive())
            m_idle.start();
    } else {
        m_idle.stop();
    }
}

void CServerLifetime::OnIdle()
{
    if (m_callers.isEmpty() && !m_application.IsBusy())
        emit Ended(QStringLiteral("no caller and no open dialog for a while (the normal end)"));
    else
        Reconsider();
}

void CServerLifetime::CheckBus()
{
    if (!m_bus.isConnected()) {
        // Stopped first, or the poll would announce the end again every BusCheckMs.
        m_busCheck.stop();
        emit Ended(QStringLiteral("its session bus has ended (the normal end of a server the bus started)"));
    }
}
