#pragma once
#include <vdb/VdbListRecordset.h>
#include <vdb/VdbLongBinaryColumn.h>
#include <vdb/VdbRecordsetDeleteCheck.h>
#include <vdb/VdbTextColumn.h>

// The list item of a payment term: its name.
struct VPagamentiItem_t {
    QString m_strCodice;
};

// The payment terms of a job database (table Pagamenti), in list order. A
// term that site documents or subjects use cannot be deleted.
class VPagamentiTable : public VdbListRecordset<VPagamentiItem_t>, public VdbRecordsetDeleteCheck {
public:
    using Item_t = VdbListRecordset<VPagamentiItem_t>::Item_t;

    explicit VPagamentiTable(VdbDatabase *database = nullptr);

    using VdbListRecordset<VPagamentiItem_t>::Open;
    // Every term.
    void Open() override;
    void OnItemGetData(Item_t *item) override;

    void GetDescr();
    void SetDescr();

    VdbLongColumn m_Id;
    VdbLongColumn m_InsOrder;
    VdbTextColumn m_Nome{25};
    VdbLongBinaryColumn m_Descrizione;
    VdbTextColumn m_DescrizioneView{250};

protected:
    QString GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                             long referringRowId) const override;
};
