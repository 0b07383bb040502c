#include "VArchiviCreateComponentSource.h"
#include "VArchiviCreate.h"

#include "VArchiviComponents.h"

#include <QHash>
#include <memory>

int VArchiviCreateComponentSource::GetType() const
{
    return m_type->GetType();
}

void VArchiviCreateComponentSource::ArchiveTypeReference(QList<long> &types) const
{
    m_type->ArchiveTypeReference(types);
}

void VArchiviCreateComponentSource::GetSupportedComponents(VArchiviComponents &components) const
{
    m_type->GetSupportedComponents(components);
}

void VArchiviCreateComponentSource::Install()
{
    VArchiviComponents::SetTypeFinder([](int typeCode) -> const VArchiviComponentSource * {
        // Adapters live as long as the process; a kind that unloads is no
        // longer found by Find, so its adapter is never reached again.
        static QHash<VArchiviCreate *, std::shared_ptr<VArchiviCreateComponentSource>> adapters;
        VArchiviCreate *type = VArchiviCreate::Find(typeCode);
        if (!type)
            return nullptr;
        auto &slot = adapters[type];
        if (!slot)
            slot = std::make_shared<VArchiviCreateComponentSource>(type);
        return slot.get();
    });
}

namespace {
const bool g_installed = (VArchiviCreateComponentSource::Install(), true);
}
