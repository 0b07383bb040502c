/*
 * Holds secrets in a hash and swaps itself in as the installed store, putting the former one back
 * at its end, so nested stores must end in reverse order.
 */
#include "VTestSecretStore.h"

namespace {
VTestSecretStore *s_current = nullptr;
}

VTestSecretStore::VTestSecretStore() : m_previous(Install(this))
{
    s_current = this;
}

VTestSecretStore::~VTestSecretStore()
{
    Install(m_previous);
    // A newer store may have taken this place; its pointer must stay.
    if (s_current == this)
        s_current = nullptr;
}

VTestSecretStore *VTestSecretStore::Current()
{
    return s_current;
}

bool VTestSecretStore::Read(const QString &key, QString &secret, QString *error)
{
    if (error)
        error->clear();
    const auto it = m_secrets.constFind(key);
    // A missing key is false with an empty error text.
    if (it == m_secrets.constEnd())
        return false;
    secret = *it;
    return true;
}

bool VTestSecretStore::Write(const QString &key, const QString &secret, QString *)
{
    m_secrets.insert(key, secret);
    return true;
}

bool VTestSecretStore::Remove(const QString &key, QString *)
{
    m_secrets.remove(key);
    return true;
}
