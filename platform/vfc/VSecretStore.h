#pragma once
#include "vfc_export.h"
#include <QString>

// Secrets of the user (passwords of outside databases) are kept by the
// system's keyring, never in a settings file or a log. Everything reaches it
// through the installed store, so that tests put a store of their own in
// its place; the default store is the system keyring (VSecretStoreKeychain).
//
// A key names one secret within the program's service ("Varnel Corp").
class VFC_EXPORT VSecretStore {
public:
    virtual ~VSecretStore();

    // The secret of key; false when there is none or the store cannot be
    // reached (error then says why, empty for a missing secret).
    virtual bool Read(const QString &key, QString &secret, QString *error = nullptr) = 0;
    // Stores the secret of key, replacing the previous one; false (with the
    // reason) when the store refused it. Nothing is written anywhere else.
    virtual bool Write(const QString &key, const QString &secret, QString *error = nullptr) = 0;
    // Forgets the secret of key; true also when there was none.
    virtual bool Remove(const QString &key, QString *error = nullptr) = 0;

    // The store in use: the system keyring until another is installed.
    static VSecretStore &Current();
    // Installs store (not owned; null restores the keyring). Returns the
    // previous one so that a scope can put it back.
    static VSecretStore *Install(VSecretStore *store);
};
