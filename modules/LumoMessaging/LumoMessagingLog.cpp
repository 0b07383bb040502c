// Test build: every request becomes one line "Entry<TAB>arg<TAB>arg..." in
// the file named by LUMO_MESSAGING_LOG (nothing happens without it).
#include "LumoMessaging.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

namespace {

// The file is opened in append mode and closed again at each call, so lines keep the order of the
// calls and can be read as soon as a call returns. A file that cannot be opened drops the line
// silently.
void Log(const char *pszEntry, const QList<QByteArray> &args)
{
    const QByteArray path = qgetenv("LUMO_MESSAGING_LOG");
    if (path.isEmpty())
        return;
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QByteArray line(pszEntry);
    // SelectElement(5, 1) gives "SelectElement", 5 and 1 with a tab between them.
    for (const QByteArray &arg : args)
        line += '\t' + arg;
    file.write(line + '\n');
}

QByteArray Num(int n)
{
    return QByteArray::number(n);
}

// A null pointer is written as "(null)", which tells it from an empty text, logged as an empty
// field.
QByteArray Text(const char *psz)
{
    return psz ? QByteArray(psz) : QByteArray("(null)");
}

} // namespace

// The name is passed by hand in each entry and must match the function's, since it is what
// identifies the request in the log.
void SelectElement(int nId, int nFlag) { Log("SelectElement", {Num(nId), Num(nFlag)}); }
void SelectElements(const char *pszIds, int nFlag) { Log("SelectElements", {Text(pszIds), Num(nFlag)}); }
void SetLumoServerNPath(const char *pszPath) { Log("SetLumoServerNPath", {Text(pszPath)}); }
void IsolateElement(int nId, int nFlag) { Log("IsolateElement", {Num(nId), Num(nFlag)}); }
void IsolateCategory(int nId, int nFlag) { Log("IsolateCategory", {Num(nId), Num(nFlag)}); }
void ResetHideIsolate(int nFlag) { Log("ResetHideIsolate", {Num(nFlag)}); }
void IsolateCategoryByElementId(int nId, int nFlag) { Log("IsolateCategoryByElementId", {Num(nId), Num(nFlag)}); }
void IsolateElements(const char *pszIds, int nFlag) { Log("IsolateElements", {Text(pszIds), Num(nFlag)}); }
void IsolateCategoriesByElementsId(const char *pszIds, int nFlag)
{
    Log("IsolateCategoriesByElementsId", {Text(pszIds), Num(nFlag)});
}
int OpenArchivio(const char *pszDatabase, const char *pszArchivio)
{
    Log("OpenArchivio", {Text(pszDatabase), Text(pszArchivio)});
    // Reports success even when nothing was logged, while the bus version returns 0 if the signal
    // was not sent.
    return 1;
}
void AddLumoMessageListener(int n) { Log("AddLumoMessageListener", {Num(n)}); }
void RemoveLumoMessageListener(int n) { Log("RemoveLumoMessageListener", {Num(n)}); }
