#pragma once
#include "dedezov_export.h"
#include "VSicValueRecord.h"
#include "VSicValueRtf.h"

#include "VdbByteColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"

// A node of the site data as the summaries see it.
struct DEDEZOV_EXPORT VCantieriTableItem {
    enum Flags { HasValue = 1, HasSubItems = 2 };
    QString m_strNome;
    unsigned char m_nTipoValore = 0;
    unsigned char m_nTipoNodo = 0;
    unsigned char m_nFlags = 0;
    QString m_strCodice;
};

// The site data of the safety plan (table SicurezzaCantieri): a tree of
// typed values like the organisation chart; value type 16 has the layout
// of 6 and never counts as a value.
class DEDEZOV_EXPORT VSicCantiereTable : public VdbTreeRecordset<VCantieriTableItem> {
public:
    explicit VSicCantiereTable(VdbDatabase *database = nullptr);
    ~VSicCantiereTable() override;

    int Open(long idArchivio, VProgress *progress = nullptr) override;
    using VdbTreeRecordset<VCantieriTableItem>::Open;
    // A new node's name also goes into its item.
    long Update() override;

    bool GetValueRtf(VSicValueRtf &value);
    bool SetValueRtf(const VSicValueRtf &value);
    bool GetValueRecord(VSicValueRecord &value);
    bool SetValueRecord(const VSicValueRecord &value);

    VdbLongColumn m_Id;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_Order;
    VdbTextColumn m_NomeLungo;
    VdbLongBinaryColumn m_Value;
    VdbTextColumn m_ViewValue;
    VdbLongColumn m_Type;
    VdbByteColumn m_ValueType;
    VdbTextColumn m_Codice;

protected:
    void OnItemGetData(Item_t *item) override;
};
