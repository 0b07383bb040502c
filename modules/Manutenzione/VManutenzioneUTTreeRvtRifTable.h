#pragma once
#include "manutenzione_export.h"
#include "VdbListRecordset.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"

struct VManutenzioneUTTreeRvtRifItem {
};

// References that tie nodes of the unit tree to the building model
// (ManutUTTreeRvtRif).
class MANUTENZIONE_EXPORT VManutenzioneUTTreeRvtRifTable : public VdbListRecordset<VManutenzioneUTTreeRvtRifItem> {
public:
    explicit VManutenzioneUTTreeRvtRifTable(VdbDatabase *database = nullptr);

    // The references of one node (0: of every node of the archive).
    int Open(long idArchivio, long idUTTree);
    using VdbRecordset::Open;

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdUTTree;
    VdbTextColumn m_Riferimento{0, adLongVarWChar};
};
