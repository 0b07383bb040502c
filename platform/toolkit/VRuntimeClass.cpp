/*
 * Tests descent by comparing record addresses along the base chain, and creates objects through
 * the stored factory.
 */
#include "VRuntimeClass.h"

bool VRuntimeClass::IsDerivedFrom(const VRuntimeClass *base) const
{
    for (const VRuntimeClass *c = this; c; c = c->m_pBaseClass) {
        if (c == base)
            return true;
    }
    return false;
}

QObject *VRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}
