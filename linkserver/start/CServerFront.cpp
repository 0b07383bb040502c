/*
 * Carries calls from the bus to one handler function and its answers back. The eight slots differ
 * only in the number they hand to Pass, which answers at once, leaves the reply for later, or
 * gives 3. SetHandler must have run before the event loop delivers a first call.
 */
#include "CServerFront.h"

#include "CServerFrontAdaptor.h"

#include <QDBusConnection>
#include <QDBusMessage>

CServerFront::CServerFront(QObject *pParent)
    : QObject(pParent)
{
    // Owned by this object as its child, which is also where ExportAdaptors in Publish looks for
    // it.
    new CServerFrontAdaptor(this);
}

CServerFront::~CServerFront() = default;

QString CServerFront::BusName()
{
    return QStringLiteral("LumoServerN.Application");
}

QString CServerFront::ObjectPath()
{
    return QStringLiteral("/LumoServerN/Application");
}

void CServerFront::SetHandler(Handler handler)
{
    m_handler = std::move(handler);
}

bool CServerFront::Publish(QDBusConnection &bus, QString *pError)
{
    if (!bus.registerObject(ObjectPath(), this, QDBusConnection::ExportAdaptors)) {
        if (pError)
            *pError = QStringLiteral("cannot register the automation object: ") + bus.lastError().message();
        return false;
    }
    // The name comes after the object, so a caller that sees the name finds the object in place;
    // Withdraw goes the other way round.
    if (!bus.registerService(BusName())) {
        if (pError)
            *pError = QStringLiteral("cannot take the bus name %1: %2").arg(BusName(), bus.lastError().message());
        // A failed Publish leaves nothing registered.
        bus.unregisterObject(ObjectPath());
        return false;
    }
    return true;
}

void CServerFront::Withdraw(QDBusConnection &bus)
{
    bus.unregisterService(BusName());
    bus.unregisterObject(ObjectPath());
}

int CServerFront::RicalcolaElementi(const QString &strInfosFileName)
{
    return Pass(1, strInfosFileName);
}

int CServerFront::AssignDataToElems(const QString &strInfosFileName)
{
    return Pass(2, strInfosFileName);
}

int CServerFront::GeneraCmpCnt(const QString &strInfosFileName)
{
    return Pass(3, strInfosFileName);
}

int CServerFront::GeneraSic(const QString &strInfosFileName)
{
    return Pass(4, strInfosFileName);
}

int CServerFront::GeneraCap(const QString &strInfosFileName)
{
    return Pass(5, strInfosFileName);
}

int CServerFront::GeneraMan(const QString &strInfosFileName)
{
    return Pass(6, strInfosFileName);
}

int CServerFront::ExportQS(const QString &strInfosFileName)
{
    return Pass(7, strInfosFileName);
}

int CServerFront::ImportQS(const QString &strInfosFileName)
{
    return Pass(8, strInfosFileName);
}

int CServerFront::Pass(int nMethod, const QString &strPath)
{
    // The handler comes before the event loop runs, so no call comes
    // without one; "busy" would make the caller try again.
    if (!m_handler)
        return 3;
    // A direct call has no message to answer later, so an empty result becomes 3.
    if (!calledFromDBus())
        return m_handler(nMethod, strPath, nullptr, nullptr).value_or(3);
    // The handler gets pointers to these two locals: to answer later it must copy both before it
    // returns.
    const QDBusMessage call = message();
    const QDBusConnection bus = connection();
    const std::optional<int> nNow = m_handler(nMethod, strPath, &call, &bus);
    if (nNow)
        return *nNow;
    // Qt now sends no reply of its own, and the 3 below never reaches the caller.
    setDelayedReply(true);
    return 3;
}
