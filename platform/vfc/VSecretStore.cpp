#include "VSecretStore.h"
#include "VSecretStoreKeychain.h"

#include <atomic>

namespace {
std::atomic<VSecretStore *> s_installed{nullptr};
}

VSecretStore::~VSecretStore() = default;

VSecretStore &VSecretStore::Current()
{
    if (VSecretStore *s = s_installed.load())
        return *s;
    static VSecretStoreKeychain keychain;
    return keychain;
}

VSecretStore *VSecretStore::Install(VSecretStore *store)
{
    return s_installed.exchange(store);
}
