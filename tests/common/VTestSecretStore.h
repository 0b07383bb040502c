#pragma once
#include "VSecretStore.h"

#include <QHash>

// The keyring of the tests: secrets in memory, installed for the life of
// the object, so that no test reaches the user's real keyring.
class VTestSecretStore : public VSecretStore {
public:
    VTestSecretStore();
    ~VTestSecretStore() override;
    VTestSecretStore(const VTestSecretStore &) = delete;
    VTestSecretStore &operator=(const VTestSecretStore &) = delete;

    bool Read(const QString &key, QString &secret, QString *error = nullptr) override;
    bool Write(const QString &key, const QString &secret, QString *error = nullptr) override;
    bool Remove(const QString &key, QString *error = nullptr) override;

    const QHash<QString, QString> &Secrets() const { return m_secrets; }
    // The store installed by the running test class.
    static VTestSecretStore *Current();

private:
    QHash<QString, QString> m_secrets;
    VSecretStore *m_previous;
};
