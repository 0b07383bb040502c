#pragma once
#include "dedezov_export.h"
#include "VArchiviTableFilter.h"
#include "VArchiviTipologieLavoroTable.h"

// The filter item of the types of work, dragged as "VarnelCorpTipologiaLavoro".
class DEDEZOV_EXPORT VArchiviTipologieLavoroFilter : public VArchiviTableFilter<VArchiviTipologieLavoroTable> {
public:
    VArchiviTipologieLavoroFilter();
    ~VArchiviTipologieLavoroFilter() override;
};
