#pragma once
#include "dedezov_export.h"
#include "VdbTableMaps.h"

class VArchiviTable;

// The id maps of an archive copy: old id -> new id per table name, and the
// catalogues of the two databases (not owned). Every table family that a
// copy carries records its pairs under its table's name.
class DEDEZOV_EXPORT VArchiviCopyMap : public VdbTableMaps {
public:
    explicit VArchiviCopyMap(int option = 0, VArchiviTable *source = nullptr, VArchiviTable *target = nullptr)
        : VdbTableMaps(option), m_pSource(source), m_pTarget(target)
    {
    }

    VArchiviTable *GetSourceTable() const { return m_pSource; }
    VArchiviTable *GetTargetTable() const { return m_pTarget; }

private:
    VArchiviTable *m_pSource;
    VArchiviTable *m_pTarget;
};
