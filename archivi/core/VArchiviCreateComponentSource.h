#pragma once
#include "dedezov_export.h"
#include "VArchiviComponentSource.h"

class VArchiviCreate;

// Lets the components find the registered archive kinds by type code: each
// kind is seen through this adapter, made once per kind.
class DEDEZOV_EXPORT VArchiviCreateComponentSource : public VArchiviComponentSource {
public:
    explicit VArchiviCreateComponentSource(VArchiviCreate *type) : m_type(type) {}

    int GetType() const override;
    void ArchiveTypeReference(QList<long> &types) const override;
    void GetSupportedComponents(VArchiviComponents &components) const override;

    // Installs the lookup of kinds into the components (done at load).
    static void Install();

private:
    VArchiviCreate *m_type;
};
