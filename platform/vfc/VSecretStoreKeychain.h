#pragma once
#include "vfc_export.h"
#include "VSecretStore.h"

// The system keyring (Secret Service or KWallet, through qtkeychain) under
// the service "Varnel Corp". Each call waits for the keyring's answer; the
// keyring may ask the user to unlock it.
class VFC_EXPORT VSecretStoreKeychain : public VSecretStore {
public:
    explicit VSecretStoreKeychain(QString service = QStringLiteral("Varnel Corp"));

    bool Read(const QString &key, QString &secret, QString *error = nullptr) override;
    bool Write(const QString &key, const QString &secret, QString *error = nullptr) override;
    bool Remove(const QString &key, QString *error = nullptr) override;

private:
    QString m_service;
};
