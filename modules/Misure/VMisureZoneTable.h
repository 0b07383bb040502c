#pragma once
#include "misure_export.h"
#include "VMisureValoreItem.h"

#include "VdbListRecordset.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"

// The zones of a measurement archive (MisureZone): a list of values with a
// code and a rich and a plain description.
class MISURE_EXPORT VMisureZoneTable : public VdbListRecordset<VMisureValoreItem> {
public:
    explicit VMisureZoneTable(VdbDatabase *database = nullptr);

    // After the rich description was set: its plain text goes into the
    // plain column when that was left empty.
    void SetDescrizione();

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_InsOrder;
    VdbTextColumn m_Codice{50};
    VdbLongBinaryColumn m_Descrizione;
    VdbTextColumn m_DescrizioneView{250};

protected:
    void OnItemGetData(Item_t *item) override;
};
