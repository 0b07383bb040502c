#pragma once
#include "dedezov_export.h"
#include "VIVATable.h"

#include "VdbListRecordsetUpgrade.h"

// Reader of the rows of a VAT export file: one row's values in file order,
// matched to an existing rate by code (without regard to case), so that an
// imported rate updates the rate of the same code instead of doubling it.
class DEDEZOV_EXPORT VIVATableUpgrade : public VdbListRecordsetUpgrade<VIVAItem_t> {
public:
    void Load(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    void Save(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    QString GetSearchCode(Item_t *item) override { return item->m_strCodice; }
    QString GetCode() override { return m_Codice.GetValue(); }
    using VdbListRecordsetUpgrade<VIVAItem_t>::GetCode;
    using VdbListRecordsetUpgrade<VIVAItem_t>::GetSearchCode;

private:
    VdbLongColumn m_Id;
    VdbTextColumn m_Codice{25};
    VdbLongBinaryColumn m_Descrizione;
    VdbDoubleColumn m_Aliquota;
};
