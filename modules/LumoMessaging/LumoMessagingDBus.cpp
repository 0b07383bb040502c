// Every request becomes a signal on the session bus, from the object path
// /LumoServerN/Messaging with the interface LumoServerN.IMessaging and the
// entry's name, carrying the entry's arguments; the add-in listens for them.
// Without a session bus the requests go nowhere.
#include "LumoMessaging.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>
#include <QVariantList>

namespace {

bool Emit(const char *pszEntry, const QVariantList &args)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/LumoServerN/Messaging"),
                                                     QStringLiteral("LumoServerN.IMessaging"),
                                                     QString::fromLatin1(pszEntry));
    signal.setArguments(args);
    return bus.send(signal);
}

QString Text(const char *psz)
{
    return psz ? QString::fromUtf8(psz) : QString();
}

} // namespace

void SelectElement(int nId, int nFlag) { Emit("SelectElement", {nId, nFlag}); }
void SelectElements(const char *pszIds, int nFlag) { Emit("SelectElements", {Text(pszIds), nFlag}); }
void SetLumoServerNPath(const char *pszPath) { Emit("SetLumoServerNPath", {Text(pszPath)}); }
void IsolateElement(int nId, int nFlag) { Emit("IsolateElement", {nId, nFlag}); }
void IsolateCategory(int nId, int nFlag) { Emit("IsolateCategory", {nId, nFlag}); }
void ResetHideIsolate(int nFlag) { Emit("ResetHideIsolate", {nFlag}); }
void IsolateCategoryByElementId(int nId, int nFlag) { Emit("IsolateCategoryByElementId", {nId, nFlag}); }
void IsolateElements(const char *pszIds, int nFlag) { Emit("IsolateElements", {Text(pszIds), nFlag}); }
void IsolateCategoriesByElementsId(const char *pszIds, int nFlag)
{
    Emit("IsolateCategoriesByElementsId", {Text(pszIds), nFlag});
}
int OpenArchivio(const char *pszDatabase, const char *pszArchivio)
{
    return Emit("OpenArchivio", {Text(pszDatabase), Text(pszArchivio)}) ? 1 : 0;
}
void AddLumoMessageListener(int n) { Emit("AddLumoMessageListener", {n}); }
void RemoveLumoMessageListener(int n) { Emit("RemoveLumoMessageListener", {n}); }
