/*
 * Chooses the secret store in use: an installed one through an atomic pointer, else a keychain
 * store built on first need.
 */
#include "VSecretStore.h"
#include "VSecretStoreKeychain.h"

#include <atomic>

namespace {
std::atomic<VSecretStore *> s_installedStore{nullptr};
}

VSecretStore::~VSecretStore() = default;

VSecretStore &VSecretStore::Current()
{
    if (VSecretStore *s = s_installedStore.load())
        return *s;
    static VSecretStoreKeychain keychain;
    return keychain;
}

VSecretStore *VSecretStore::Install(VSecretStore *store)
{
    return s_installedStore.exchange(store);
}
