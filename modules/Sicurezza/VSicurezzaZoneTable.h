#pragma once
#include "sicurezza_export.h"
#include "VSicurezzaZoneItem.h"

#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"

// The zones of a safety plan (SicurezzaZone): code, rich description and
// its plain text.
class SICUREZZA_EXPORT VSicurezzaZoneTable : public VdbTreeRecordset<VSicurezzaZoneItem> {
public:
    explicit VSicurezzaZoneTable(VdbDatabase *database = nullptr);

    // After the rich description was set: its plain text goes into the
    // plain column when that was left empty.
    void SetDescrizione();

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_InsOrder;
    VdbTextColumn m_Codice{50};
    VdbLongBinaryColumn m_Descrizione;
    VdbTextColumn m_DescrizioneView{250};

protected:
    void OnItemGetData(Item_t *item) override;
};
