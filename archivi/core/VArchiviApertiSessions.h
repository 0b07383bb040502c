#pragma once
#include "dedezov_export.h"

#include "VdbDateColumn.h"
#include "VdbListRecordset.h"
#include "VdbTextColumn.h"

struct VArchiviApertiSession_t {
};

// The sessions that have one archive open (rows of ArchiviAperti): when and
// by whom. Read only.
class DEDEZOV_EXPORT VArchiviApertiSessions : public VdbListRecordset<VArchiviApertiSession_t> {
public:
    explicit VArchiviApertiSessions(VdbDatabase *database = nullptr);
    // The sessions of archive id.
    void OpenArchive(long id);

    VdbDateColumn m_Data;
    VdbTextColumn m_Nome{255};
};
