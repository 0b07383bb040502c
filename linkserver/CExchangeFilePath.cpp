#include "CExchangeFilePath.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

QString CExchangeFilePath::Refusal(const QString &strPath, uint nCallerUid)
{
    if (strPath.isEmpty())
        return QStringLiteral("no path");
    if (QDir::isRelativePath(strPath))
        return QStringLiteral("not an absolute path");
    struct stat info {};
    // lstat: a link is judged as a link, never by what it points to.
    if (::lstat(QFile::encodeName(strPath).constData(), &info) != 0)
        return QStringLiteral("no such file");
    if (S_ISLNK(info.st_mode))
        return QStringLiteral("a symbolic link");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("not a regular file");
    if (info.st_uid != nCallerUid)
        return QStringLiteral("the file belongs to another user");
    // The owner's write bit, not access(): the superuser may write anything,
    // but a file its owner made read-only stays so.
    if (!(info.st_mode & S_IWUSR))
        return QStringLiteral("the file is read-only");
    return {};
}
