#pragma once
#include <vdb/VdbDoubleColumn.h>
#include <vdb/VdbListRecordset.h>
#include <vdb/VdbLongBinaryColumn.h>
#include <vdb/VdbRecordsetDeleteCheck.h>
#include <vdb/VdbTextColumn.h>

// The list item of a VAT rate: its code.
struct VIVAItem_t {
    QString m_strCodice;
};

// The VAT rates of a job database (table Iva), in list order. A rate that
// measurements or site documents use cannot be deleted.
class VIVATable : public VdbListRecordset<VIVAItem_t>, public VdbRecordsetDeleteCheck {
public:
    using Item_t = VdbListRecordset<VIVAItem_t>::Item_t;

    explicit VIVATable(VdbDatabase *database = nullptr);

    using VdbListRecordset<VIVAItem_t>::Open;
    // Every rate.
    void Open() override;
    void OnItemGetData(Item_t *item) override;

    void GetDescr();
    void SetDescr();

    VdbLongColumn m_Id;
    VdbLongColumn m_InsOrder;
    VdbTextColumn m_Codice{25};
    VdbLongBinaryColumn m_Descrizione;
    VdbTextColumn m_DescrizioneView{250};
    VdbDoubleColumn m_Aliquota;

protected:
    QString GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                             long referringRowId) const override;
};
