/*
 * Reads, writes and removes keyring secrets through QtKeychain, making its asynchronous jobs look
 * like plain calls. Each exported function sets up a job on the stack and passes it to run, which
 * spins a local event loop until the job finishes. Other events are handled meanwhile, so callers
 * can be re-entered.
 */
#include "VKeyringJobs.h"
#include "vfc_keyring_export.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include <type_traits>

namespace {

// Runs a keyring job to its end.
bool run(QKeychain::Job &job, QString *error)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::NoError)
        return true;
    // A missing entry also returns false, but with an empty error text, which tells it from a real
    // failure.
    if (error)
        *error = job.error() == QKeychain::EntryNotFound ? QString() : job.errorString();
    return false;
}

} // namespace

// The signatures are checked against the ones VSecretStoreKeychain resolves.
extern "C" VFC_KEYRING_EXPORT bool VKeyringRead(const QString &service, const QString &key, QString &secret,
                                                QString *error)
{
    QKeychain::ReadPasswordJob job(service);
    // The job lives on the stack, so it must not delete itself when finished.
    job.setAutoDelete(false);
    job.setKey(key);
    if (!run(job, error))
        return false;
    secret = job.textData();
    return true;
}
// C linkage keeps no parameter types in the symbol, so a mismatch is caught here at compile time.
static_assert(std::is_same_v<decltype(&VKeyringRead), VKeyringJobs::ReadFn>);

extern "C" VFC_KEYRING_EXPORT bool VKeyringWrite(const QString &service, const QString &key, const QString &secret,
                                                 QString *error)
{
    QKeychain::WritePasswordJob job(service);
    job.setAutoDelete(false);
    job.setKey(key);
    job.setTextData(secret);
    return run(job, error);
}
static_assert(std::is_same_v<decltype(&VKeyringWrite), VKeyringJobs::WriteFn>);

extern "C" VFC_KEYRING_EXPORT bool VKeyringRemove(const QString &service, const QString &key, QString *error)
{
    QKeychain::DeletePasswordJob job(service);
    job.setAutoDelete(false);
    job.setKey(key);
    return run(job, error);
}
static_assert(std::is_same_v<decltype(&VKeyringRemove), VKeyringJobs::RemoveFn>);
