#pragma once
#include "VSecretStore.h"

#include <QHash>

// The server's password for one benchmark run only, in memory: nothing
// reaches the user's keyring.
class BenchMemoryStore : public VSecretStore {
public:
    bool Read(const QString &key, QString &secret, QString *) override
    {
        secret = m_secrets.value(key);
        return m_secrets.contains(key);
    }
    bool Write(const QString &key, const QString &secret, QString *) override
    {
        m_secrets.insert(key, secret);
        return true;
    }
    bool Remove(const QString &key, QString *) override
    {
        m_secrets.remove(key);
        return true;
    }

private:
    QHash<QString, QString> m_secrets;
};
