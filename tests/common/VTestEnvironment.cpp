/*
 * Points the home variables into a temporary folder and notes each old value just before replacing
 * it. The destructor body puts the values back before the folder member is destroyed.
 */
#include "VTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

VTestEnvironment::VTestEnvironment()
{
    // Going on without the folder would leave the tests on the user's real home.
    if (!m_dir.isValid())
        qFatal("no temporary folder for the test's home: %s", qPrintable(m_dir.errorString()));
    const QDir home(m_dir.path());
    for (const char *sub : {".config", ".local/share", ".cache", ".local/state"})
        home.mkpath(QString::fromLatin1(sub));
    set("HOME", home.path());
    set("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")));
    set("XDG_DATA_HOME", home.filePath(QStringLiteral(".local/share")));
    set("XDG_CACHE_HOME", home.filePath(QStringLiteral(".cache")));
    set("XDG_STATE_HOME", home.filePath(QStringLiteral(".local/state")));
}

VTestEnvironment::~VTestEnvironment()
{
    // Backwards, so that a name set twice would end with its oldest value.
    for (auto it = m_saved.crbegin(); it != m_saved.crend(); ++it) {
        if (it->second.isNull())
            qunsetenv(it->first.constData());
        else
            qputenv(it->first.constData(), it->second);
    }
}

void VTestEnvironment::set(const char *name, const QString &value)
{
    m_saved.append({QByteArray(name), qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray()});
    qputenv(name, QFile::encodeName(value));
}
