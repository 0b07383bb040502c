#pragma once
#include "dedezov_export.h"
#include "VdbRecordsetDeleteCheck.h"

struct VArchiviTagSide_p;

// A substitution text may not be deleted while a law (or marker) points to
// it; the refusal names the substitution by its path and the first TAG that
// uses it.
class DEDEZOV_EXPORT VArchiviLeggiDeleteCheck : public VdbRecordsetDeleteCheck {
public:
    explicit VArchiviLeggiDeleteCheck(const VArchiviTagSide_p &side);

protected:
    QString GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                             long referringRowId) const override;

private:
    const VArchiviTagSide_p &m_side;
};
