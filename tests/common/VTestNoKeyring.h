#pragma once
#include "VSecretStore.h"

// A system without a keyring, installed for the life of the object: every
// call fails as the keyring library's does there ("Unknown error").
class VTestNoKeyring : public VSecretStore {
public:
    VTestNoKeyring();
    ~VTestNoKeyring() override;
    VTestNoKeyring(const VTestNoKeyring &) = delete;
    VTestNoKeyring &operator=(const VTestNoKeyring &) = delete;

    bool Read(const QString &key, QString &secret, QString *error = nullptr) override;
    bool Write(const QString &key, const QString &secret, QString *error = nullptr) override;
    bool Remove(const QString &key, QString *error = nullptr) override;

private:
    static bool fail(QString *error);

    VSecretStore *m_previous;
};
