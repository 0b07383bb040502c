#pragma once
#include "dedezov_export.h"
#include <QList>

class VArchiviComponents;

// What the default components of an archive need to know of its archive type:
// its code, the components it offers and the types it refers to. The archive
// types implement it; VArchiviComponents::SetTypeFinder maps codes to them.
class DEDEZOV_EXPORT VArchiviComponentSource {
public:
    virtual ~VArchiviComponentSource();

    // The type's code.
    virtual int GetType() const = 0;
    // Appends the codes of the types this type refers to; none by default.
    virtual void ArchiveTypeReference(QList<long> &types) const;
    // Appends the components (20 to 59) the type offers, in its own order;
    // none by default.
    virtual void GetSupportedComponents(VArchiviComponents &components) const;
};
