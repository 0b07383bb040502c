#include "VSecretStoreKeychain.h"

#include <qt6keychain/keychain.h>

#include <QEventLoop>

namespace {

// Runs a keyring job to its end; the job deletes itself afterwards.
bool run(QKeychain::Job &job, QString *error)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    if (job.error() == QKeychain::NoError)
        return true;
    if (error)
        *error = job.error() == QKeychain::EntryNotFound ? QString() : job.errorString();
    return false;
}

} // namespace

VSecretStoreKeychain::VSecretStoreKeychain(QString service) : m_service(std::move(service)) {}

bool VSecretStoreKeychain::Read(const QString &key, QString &secret, QString *error)
{
    QKeychain::ReadPasswordJob job(m_service);
    job.setAutoDelete(false);
    job.setKey(key);
    if (!run(job, error))
        return false;
    secret = job.textData();
    return true;
}

bool VSecretStoreKeychain::Write(const QString &key, const QString &secret, QString *error)
{
    QKeychain::WritePasswordJob job(m_service);
    job.setAutoDelete(false);
    job.setKey(key);
    job.setTextData(secret);
    return run(job, error);
}

bool VSecretStoreKeychain::Remove(const QString &key, QString *error)
{
    QKeychain::DeletePasswordJob job(m_service);
    job.setAutoDelete(false);
    job.setKey(key);
    QString why;
    if (run(job, &why))
        return true;
    if (why.isEmpty()) // nothing stored: nothing to forget
        return true;
    if (error)
        *error = why;
    return false;
}
