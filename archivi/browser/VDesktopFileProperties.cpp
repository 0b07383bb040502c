/*
 * Asks the desktop's file manager over D-Bus to show its properties window for a file. Show first
 * checks through IsAvailable that the service runs or can be started, then sends the call. Both
 * use the connection chosen by one shared name.
 */
#include "VDesktopFileProperties.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QUrl>

namespace {

QString &connectionName()
{
    static QString name;
    return name;
}

QDBusConnection bus()
{
    // A name that no open connection has gives an unconnected object, which IsAvailable turns into
    // false.
    return connectionName().isEmpty() ? QDBusConnection::sessionBus() : QDBusConnection(connectionName());
}

} // namespace

void VDesktopFileProperties::SetConnectionName(const QString &name)
{
    connectionName() = name;
}

bool VDesktopFileProperties::IsAvailable()
{
    QDBusConnection connection = bus();
    QDBusConnectionInterface *daemon = connection.isConnected() ? connection.interface() : nullptr;
    if (!daemon)
        return false;
    const QString name = QString::fromLatin1(service);
    if (daemon->isServiceRegistered(name).value())
        return true;
    // A file manager that the bus starts on the first call.
    return daemon->activatableServiceNames().value().contains(name);
}

bool VDesktopFileProperties::Show(const QString &path)
{
    if (path.isEmpty() || !IsAvailable())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(service), QStringLiteral("/org/freedesktop/FileManager1"),
                                                       QString::fromLatin1(service), QStringLiteral("ShowItemProperties"));
    call << QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)} << QString();
    return bus().send(call);
}
