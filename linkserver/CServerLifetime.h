#pragma once
#include "lumolink_export.h"
#include <QDBusConnection>
#include <QObject>
#include <QSet>
#include <QTimer>

class CApplication;
class QDBusServiceWatcher;

// Ends the served program as the last client lets go: after an idle time with
// no connected caller, no open dialog, no running modal method and no call
// served or waiting (CApplication::IsBusy); and at once
// when the connection to the bus is lost (a bus that ends does not stop the
// programs it started).
class LUMOLINK_EXPORT CServerLifetime : public QObject {
    Q_OBJECT
public:
    static constexpr int IdleMs = 30000;
    static constexpr int BusCheckMs = 250;

    CServerLifetime(const QDBusConnection &bus, CApplication &application, int nIdleMs = IdleMs,
                    QObject *pParent = nullptr);
    ~CServerLifetime() override;

    int CallerCount() const { return int(m_callers.size()); }
    bool IsIdleTimerRunning() const { return m_idle.isActive(); }

signals:
    // The program should end now.
    void Ended(const QString &strWhy);

private:
    void AddCaller(const QString &strCaller);
    void RemoveCaller(const QString &strCaller);
    void Reconsider();
    void OnIdle();
    void CheckBus();

    QDBusConnection m_bus;
    CApplication &m_application;
    QDBusServiceWatcher *m_pWatcher;
    QSet<QString> m_callers;
    QTimer m_idle;
    QTimer m_busCheck;
};
