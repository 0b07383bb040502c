#pragma once
#include "dedezov_export.h"
#include "VArchiviTreeFilter.h"

// The archive tree filter restricted to jobs: only the job rows and the
// folders that lead to them.
class DEDEZOV_EXPORT VLavoriTreeFilter : public VArchiviTreeFilter {
public:
    VLavoriTreeFilter();
    ~VLavoriTreeFilter() override;
    // Marks the jobs (not deleted, not of a data bank) and their ancestors.
    int OnLoadSelected() override;
};
