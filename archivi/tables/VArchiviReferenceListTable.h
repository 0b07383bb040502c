#pragma once
#include "VArchiviReferenceTable_p.h"

#include "VdbListRecordset.h"
#include "VdbLongBinaryColumn.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VdbTextColumn.h"

// A small reference table in list order (VAT rates, payment terms): id,
// order, a code that names each row and becomes its list item's code
// (T::m_strCodice), and a rich-text description with its plain text. Rows
// that other tables use cannot be deleted; the refusal says where.
template <typename T>
class VArchiviReferenceListTable : public VdbListRecordset<T>, public VdbRecordsetDeleteCheck {
public:
    using Item_t = typename VdbListRecordset<T>::Item_t;

    using VdbListRecordset<T>::Open;
    // Every row.
    void Open() override
    {
        if (this->IsOpen())
            this->Close();
        this->SetArchiveDefault(0);
        this->SetExtraData(int(sizeof(Item_t)));
        VdbRecordset::Open();
    }
    void OnItemGetData(Item_t *item) override { item->m_strCodice = m_pCode->GetValue(); }

    // Refuses a code another row holds (message formatted with the code).
    void CheckCodeUnique(int messageId)
    {
        VArchiviReferenceTable_p::CheckCodeUnique(this->GetDatabase(), m_pTable, m_pCodeName, m_pCode->GetValue(),
                                                  this->IsAdding() ? 0 : this->GetIdValue(), messageId);
    }

    void GetDescr() { VArchiviReferenceTable_p::GetDescr(m_Descrizione); }
    void SetDescr() { VArchiviReferenceTable_p::SetDescr(m_Descrizione, m_DescrizioneView); }

    VdbLongColumn m_Id;
    VdbLongColumn m_InsOrder;
    VdbLongBinaryColumn m_Descrizione;
    VdbTextColumn m_DescrizioneView{250};

protected:
    // Binds the table with its id and order; the subclass adds the code,
    // then the description (AddColumnsDescr), then its own columns.
    VArchiviReferenceListTable(VdbDatabase *database, const char *table, VdbTextColumn &code, int nameMessageId,
                               const VArchiviReferenceTable_p::Reference *references, int referenceCount)
        : VdbListRecordset<T>(database), m_pCode(&code), m_pTable(table), m_nNameMessageId(nameMessageId), m_pReferences(references),
          m_nReferences(referenceCount)
    {
        this->SetOpenTable(QString::fromUtf8(table), 1);
        this->AddColumnId(m_Id, "Id");
        this->AddColumnOrder(m_InsOrder, "InsOrder");
    }
    // The code column under its name in the table.
    void AddColumnCode(const char *name)
    {
        m_pCodeName = name;
        this->AddColumn(*m_pCode, name);
    }
    void AddColumnsDescr()
    {
        this->AddColumn(m_Descrizione, "Descrizione");
        this->AddColumn(m_DescrizioneView, "DescrizioneView");
    }

    QString GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                             long referringRowId) const override
    {
        const Item_t *item = this->Get(bm);
        return VArchiviReferenceTable_p::DeleteMessage(recordset.GetDatabase(), m_nNameMessageId,
                                                       item ? item->m_strCodice : QString(), entry, referringRowId,
                                                       m_pReferences, m_nReferences);
    }

private:
    VdbTextColumn *m_pCode;
    const char *m_pTable;
    const char *m_pCodeName = nullptr;
    int m_nNameMessageId;
    const VArchiviReferenceTable_p::Reference *m_pReferences;
    int m_nReferences;
};
