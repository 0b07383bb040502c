#pragma once
#include "dedezov_export.h"
#include "VArchiviTableFilter.h"
#include "VArchiviTipologieTable.h"

// The filter item of the types of archive, dragged as "VarnelCorpTipologiaLavoro".
class DEDEZOV_EXPORT VArchiviTipologieFilter : public VArchiviTableFilter<VArchiviTipologieTable> {
public:
    VArchiviTipologieFilter();
    ~VArchiviTipologieFilter() override;
};
