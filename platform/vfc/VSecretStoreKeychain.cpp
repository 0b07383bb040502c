/*
 * Passes secrets to three functions resolved at run time from a separate library. Read, Write and
 * Remove go through jobs(), which holds either all three pointers or none and a reason, and
 * unreachable() hands that reason to the caller.
 */
#include "VSecretStoreKeychain.h"
#include "VKeyringJobs.h"
#include "VLibraryFile.h"

#include <QLibrary>

namespace {

struct KeyringJobs {
    VKeyringJobs::ReadFn read = nullptr;
    VKeyringJobs::WriteFn write = nullptr;
    VKeyringJobs::RemoveFn remove = nullptr;
    QString why; // when they cannot be had
};

// Loaded once, by the first secret asked for, and never unloaded.
const KeyringJobs &jobs()
{
    // A failed load is kept as well: later calls get the same reason without another try.
    static const KeyringJobs loaded = [] {
        KeyringJobs j;
        static const char anchor = 0;
        // Beside this library.
        auto *library = new QLibrary(VLibraryFile::FolderOf(&anchor) + QStringLiteral("/lib%1.so").arg(QLatin1String(VKeyringJobs::LibraryName)));
        j.read = reinterpret_cast<VKeyringJobs::ReadFn>(library->resolve(VKeyringJobs::ReadName));
        j.write = reinterpret_cast<VKeyringJobs::WriteFn>(library->resolve(VKeyringJobs::WriteName));
        j.remove = reinterpret_cast<VKeyringJobs::RemoveFn>(library->resolve(VKeyringJobs::RemoveName));
        if (!j.read || !j.write || !j.remove) {
            // All or none: callers test only the pointer they need, so a partly resolved set is
            // cleared. The reason must be read before the library object is deleted.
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
    // A local string, because error may be null and the empty reason is what tells a missing
    // secret from a failure.
    QString why;
    if (jobs().remove(m_service, key, &why))
        return true;
    if (why.isEmpty()) // nothing stored: nothing to forget
        return true;
    if (error)
        *error = why;
    return false;
}
