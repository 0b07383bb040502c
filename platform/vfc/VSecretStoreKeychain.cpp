#include "VSecretStoreKeychain.h"
#include "VKeyringJobs.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace {

struct KeyringJobs {
    VKeyringJobs::ReadFn read = nullptr;
    VKeyringJobs::WriteFn write = nullptr;
    VKeyringJobs::RemoveFn remove = nullptr;
    QString why; // when they cannot be had
};

// The folder of this library, where the keyring's library lies beside it.
QString ownFolder()
{
    static const char anchor = 0;
    Dl_info info;
    if (!dladdr(&anchor, &info) || !info.dli_fname)
        return QString();
    return QFileInfo(QFile::decodeName(info.dli_fname)).absolutePath();
}

// Loaded once, by the first secret asked for, and never unloaded.
const KeyringJobs &jobs()
{
    static const KeyringJobs loaded = [] {
        KeyringJobs j;
        auto *library = new QLibrary(ownFolder() + QStringLiteral("/lib%1.so").arg(QLatin1String(VKeyringJobs::LibraryName)));
        j.read = reinterpret_cast<VKeyringJobs::ReadFn>(library->resolve(VKeyringJobs::ReadName));
        j.write = reinterpret_cast<VKeyringJobs::WriteFn>(library->resolve(VKeyringJobs::WriteName));
        j.remove = reinterpret_cast<VKeyringJobs::RemoveFn>(library->resolve(VKeyringJobs::RemoveName));
        if (!j.read || !j.write || !j.remove) {
            j = KeyringJobs();
            j.why = QStringLiteral("the system keyring cannot be reached: %1").arg(library->errorString());
            delete library;
        }
        return j;
    }();
    return loaded;
}

bool unreachable(QString *error)
{
    if (error)
        *error = jobs().why;
    return false;
}

} // namespace

VSecretStoreKeychain::VSecretStoreKeychain(QString service) : m_service(std::move(service)) {}

bool VSecretStoreKeychain::Read(const QString &key, QString &secret, QString *error)
{
    return jobs().read ? jobs().read(m_service, key, secret, error) : unreachable(error);
}

bool VSecretStoreKeychain::Write(const QString &key, const QString &secret, QString *error)
{
    return jobs().write ? jobs().write(m_service, key, secret, error) : unreachable(error);
}

bool VSecretStoreKeychain::Remove(const QString &key, QString *error)
{
    if (!jobs().remove)
        return unreachable(error);
    QString why;
    if (jobs().remove(m_service, key, &why))
        return true;
    if (why.isEmpty()) // nothing stored: nothing to forget
        return true;
    if (error)
        *error = why;
    return false;
}
