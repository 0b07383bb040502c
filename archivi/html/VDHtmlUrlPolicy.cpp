/*
 * Decides by scheme and resolved file path what may load and what may run commands.
 * IsAllowedRequest accepts command links and the blank page, then leaves the rest to IsOwnPage,
 * which takes resources as they are and compares local files with OwnFolders. That folder list is
 * built anew for each local file.
 */
#include "VDHtmlUrlPolicy.h"

#include "VHelpPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString canonicalFolder(const QString &folder)
{
    if (folder.isEmpty())
        return {};
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty())
        return {};
    // The closing slash keeps the prefix test to whole folder names: without it "/opt/app" would
    // also match "/opt/apples/x.htm".
    return canonical.endsWith(QLatin1Char('/')) ? canonical : canonical + QLatin1Char('/');
}

bool isUnderOwnFolder(const QUrl &url)
{
    // The canonical path resolves links and "..", so a path cannot leave a
    // folder by naming it.
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    // A file that does not exist has no canonical path and so is not an own page.
    if (file.isEmpty())
        return false;
    for (const QString &folder : VDHtmlUrlPolicy::OwnFolders()) {
        if (file.startsWith(folder))
            return true;
    }
    return false;
}

} // namespace

bool VDHtmlUrlPolicy::IsCommandLink(const QUrl &url)
{
    return url.scheme().compare(CommandScheme(), Qt::CaseInsensitive) == 0;
}

bool VDHtmlUrlPolicy::IsCommandLink(const QString &address)
{
    return address.startsWith(CommandScheme() + QLatin1Char(':'), Qt::CaseInsensitive);
}

bool VDHtmlUrlPolicy::IsOwnPage(const QUrl &url)
{
    if (url.scheme() == QLatin1String("qrc"))
        return true;
    return url.isLocalFile() && isUnderOwnFolder(url);
}

bool VDHtmlUrlPolicy::IsAllowedRequest(const QUrl &url)
{
    if (IsCommandLink(url) || url.toString() == QLatin1String("about:blank"))
        return true;
    return IsOwnPage(url);
}

QStringList VDHtmlUrlPolicy::OwnFolders()
{
    QStringList folders;
    for (const QString &f : {QCoreApplication::applicationDirPath(), VHelpGetPath()}) {
        const QString c = canonicalFolder(f);
        // An empty entry would be a prefix of every path and let in each existing local file.
        if (!c.isEmpty())
            folders.append(c);
    }
    return folders;
}
