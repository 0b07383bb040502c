#pragma once
#include "dedezov_export.h"
#include "VPagamentiTable.h"

#include "VdbListRecordsetUpgrade.h"

// Reader of the rows of a payment-terms export file (version 100: id and
// name; from 101 also the description), matched to an existing term by name.
class DEDEZOV_EXPORT VPagamentiTableUpgrade : public VdbListRecordsetUpgrade<VPagamentiItem_t> {
public:
    void Load(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    void Save(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    QString GetSearchCode(Item_t *item) override { return item->m_strCodice; }
    QString GetCode() override { return m_Nome.GetValue(); }
    using VdbListRecordsetUpgrade<VPagamentiItem_t>::GetCode;
    using VdbListRecordsetUpgrade<VPagamentiItem_t>::GetSearchCode;

private:
    VdbLongColumn m_Id;
    VdbTextColumn m_Nome{25};
    VdbLongBinaryColumn m_Descrizione;
};
