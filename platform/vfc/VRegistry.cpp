#include "VRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

namespace {
QMutex s_mutex;
QString s_root;
QString s_profile;

QString key(const QString &section, const QString &entry)
{
    return section + u'/' + entry;
}

// A second name for a file, in its folder: a hard link, which takes no room
// on a full disk. Empty when there is no file or the file system has no links.
QByteArray linkBeside(const QString &path, const char *suffix)
{
    const QByteArray native = QFile::encodeName(path);
    QByteArray other = native + suffix + QByteArray::number(qint64(::getpid()));
    ::unlink(other.constData());
    return ::link(native.constData(), other.constData()) == 0 ? other : QByteArray();
}

// Whether two names lead to one file.
bool sameFile(const QByteArray &a, const QByteArray &b)
{
    struct stat sa {}, sb {};
    return ::stat(a.constData(), &sa) == 0 && ::stat(b.constData(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Whether the file holds what the settings hold. It is read under another
// name: QSettings shares what it read of one file name within a process,
// and would answer from memory.
bool readsBack(QSettings &settings)
{
    const QByteArray check = linkBeside(settings.fileName(), ".~check");
    // Without links, a private copy of its bytes.
    QTemporaryFile copy;
    if (check.isEmpty()) {
        QFile file(settings.fileName());
        if (!file.open(QIODevice::ReadOnly) || !copy.open() || copy.write(file.readAll()) != file.size() || !copy.flush())
            return false;
    }
    bool same = true;
    {
        QSettings file(check.isEmpty() ? copy.fileName() : QFile::decodeName(check), QSettings::IniFormat);
        const QStringList keys = settings.allKeys();
        same = file.status() == QSettings::NoError && file.allKeys().size() == keys.size();
        // A number set as one reads back as its text.
        for (qsizetype i = 0; same && i < keys.size(); ++i) {
            const QVariant read = file.value(keys.at(i));
            const QVariant held = settings.value(keys.at(i));
            same = read == held || (read.canConvert<QString>() && held.canConvert<QString>() && read.toString() == held.toString());
        }
    }
    if (!check.isEmpty())
        ::unlink(check.constData());
    return same;
}
} // namespace

bool VRegistry::Sync(QSettings &settings)
{
    const QString path = settings.fileName();
    const bool existed = QFileInfo::exists(path);
    const QByteArray old = existed ? linkBeside(path, ".~old") : QByteArray();
    settings.sync();
    const bool ok = settings.status() == QSettings::NoError && (!QFileInfo::exists(path) || readsBack(settings));
    if (!old.isEmpty()) {
        // A write that failed before its rename left the old file in place:
        // both names then lead to it, and rename() onto itself would keep
        // them both. Only a file that took the old one's place is put back.
        if (!ok && !sameFile(old, QFile::encodeName(path)))
            ::rename(old.constData(), QFile::encodeName(path).constData());
        else
            ::unlink(old.constData());
    } else if (!ok && !existed) {
        QFile::remove(path); // a cut first file is no settings file
    }
    return ok;
}

bool VRegistry::Sync()
{
    if (Sync(*m_settings))
        return true;
    // What is in memory was not written: read the file again, so that this
    // object agrees with what the file holds.
    const QString path = m_settings->fileName();
    m_settings.reset();
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return false;
}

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
    return Sync();
}

QString VRegistry::GetProfileString(const QString &section, const QString &entry, const QString &def) const
{
    const QVariant v = m_settings->value(key(section, entry));
    return v.isValid() ? v.toString() : def;
}

bool VRegistry::WriteProfileString(const QString &section, const QString &entry, const QString &value)
{
    m_settings->setValue(key(section, entry), value);
    return Sync();
}

bool VRegistry::HasEntry(const QString &section, const QString &entry) const
{
    return m_settings->contains(key(section, entry));
}

bool VRegistry::DeleteEntry(const QString &section, const QString &entry)
{
    m_settings->remove(key(section, entry));
    return Sync();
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
