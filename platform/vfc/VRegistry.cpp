#include "VRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>

namespace {
QMutex s_mutex;
QString s_root;
QString s_profile;

QString key(const QString &section, const QString &entry)
{
    return section + u'/' + entry;
}
} // namespace

VRegistry::VRegistry()
    : VRegistry(ProfileName())
{
}

VRegistry::VRegistry(const QString &profile)
    : m_profile(profile)
{
    const QString root = ConfigRoot();
    QDir().mkpath(root);
    m_settings = std::make_unique<QSettings>(QDir(root).filePath(profile + QStringLiteral(".ini")),
                                             QSettings::IniFormat);
}

VRegistry::~VRegistry() = default;

int VRegistry::GetProfileInt(const QString &section, const QString &entry, int def) const
{
    bool ok = false;
    const int v = m_settings->value(key(section, entry)).toString().trimmed().toInt(&ok);
    return ok ? v : def;
}

bool VRegistry::WriteProfileInt(const QString &section, const QString &entry, int value)
{
    m_settings->setValue(key(section, entry), value);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString VRegistry::GetProfileString(const QString &section, const QString &entry, const QString &def) const
{
    const QVariant v = m_settings->value(key(section, entry));
    return v.isValid() ? v.toString() : def;
}

bool VRegistry::WriteProfileString(const QString &section, const QString &entry, const QString &value)
{
    m_settings->setValue(key(section, entry), value);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool VRegistry::HasEntry(const QString &section, const QString &entry) const
{
    return m_settings->contains(key(section, entry));
}

bool VRegistry::DeleteEntry(const QString &section, const QString &entry)
{
    m_settings->remove(key(section, entry));
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

bool VRegistry::CanModify() const
{
    return m_settings->isWritable();
}

QString VRegistry::GetFileName() const
{
    return m_settings->fileName();
}

void VRegistry::SetConfigRoot(const QString &folder)
{
    QMutexLocker lock(&s_mutex);
    s_root = folder;
}

QString VRegistry::ConfigRoot()
{
    QMutexLocker lock(&s_mutex);
    if (!s_root.isEmpty())
        return s_root;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(Organisation());
}

void VRegistry::SetProfileName(const QString &profile)
{
    QMutexLocker lock(&s_mutex);
    s_profile = profile;
}

QString VRegistry::ProfileName()
{
    QMutexLocker lock(&s_mutex);
    if (!s_profile.isEmpty())
        return s_profile;
    const QString app = QCoreApplication::applicationName();
    return app.isEmpty() ? QStringLiteral("Lumo") : app;
}
