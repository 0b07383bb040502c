#include "CServerRegistration.h"
#include "CServerFront.h"
#include "VSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The bus reads Exec like a shell, after taking the key-file escapes out of
// the value ("\\" for a backslash, "\s" for a blank): quote a path that needs
// it, then escape the quoted text for the key file.
QString QuotedForExec(const QString &strPath)
{
    static const QString plain = QStringLiteral(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789/._-+");
    bool bPlain = !strPath.isEmpty();
    for (QChar c : strPath)
        bPlain = bPlain && plain.contains(c);
    if (bPlain)
        return strPath;
    QString strQuoted = strPath;
    strQuoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    strQuoted = QLatin1Char('\'') + strQuoted + QLatin1Char('\'');
    return strQuoted.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
}

} // namespace

QString CServerRegistration::BusName()
{
    return CServerFront::BusName();
}

QString CServerRegistration::ObjectPath()
{
    return CServerFront::ObjectPath();
}

QString CServerRegistration::InterfaceName()
{
    return QStringLiteral("LumoServerN.IApplication");
}

QString CServerRegistration::ServiceFile()
{
    const QString strData = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(strData).filePath(QStringLiteral("dbus-1/services/%1.service").arg(BusName()));
}

QString CServerRegistration::ServiceText(const QString &strProgram)
{
    return QStringLiteral("[D-BUS Service]\nName=%1\nExec=%2 -Automation\n")
        .arg(BusName(), QuotedForExec(QFileInfo(strProgram).absoluteFilePath()));
}

bool CServerRegistration::Register(const QString &strProgram, QString *pError)
{
    // A key file holds one value per line: a line break in the path would
    // cut the Exec line.
    if (strProgram.contains(QLatin1Char('\n')) || strProgram.contains(QLatin1Char('\r'))) {
        if (pError)
            *pError = QStringLiteral("the program's path holds a line break, which a D-Bus activation file "
                                     "cannot carry: move the program to a folder without one (%1)")
                          .arg(strProgram);
        return false;
    }
    const QString strFile = ServiceFile();
    if (!QDir().mkpath(QFileInfo(strFile).absolutePath())) {
        if (pError)
            *pError = QStringLiteral("cannot create %1").arg(QFileInfo(strFile).absolutePath());
        return false;
    }
    return VSaveFile::Write(strFile, ServiceText(strProgram).toUtf8(), pError);
}

bool CServerRegistration::Unregister(QString *pError)
{
    QFile file(ServiceFile());
    if (!file.exists() || file.remove())
        return true;
    if (pError)
        *pError = file.errorString();
    return false;
}
