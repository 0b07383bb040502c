#pragma once
#include "misure_export.h"
#include "VdbListRecordset.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"

struct VMisureRifQtaItem {
};

// References of quantity rows to the building model (MisureRifQta): the
// key text of the element and assignment that made each row.
class MISURE_EXPORT VMisureRifQtaTable : public VdbListRecordset<VMisureRifQtaItem> {
public:
    explicit VMisureRifQtaTable(VdbDatabase *database = nullptr);

    // The references of the archive, narrowed to one measurement row and
    // one quantity row when they are not 0.
    int Open(long idArchivio, long idMisura, long idQuantita);
    using VdbRecordset::Open;

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdMisura;
    VdbLongColumn m_IdQuantita;
    VdbTextColumn m_Riferimento{0, adLongVarWChar};
};
