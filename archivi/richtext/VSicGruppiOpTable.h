#pragma once
#include "dedezov_export.h"
#include "VSicValueRecord.h"
#include "VSicValueRtf.h"

#include "VdbByteColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"

// A node of the organisation chart as the summaries see it.
struct DEDEZOV_EXPORT VGruppiOpTableItem {
    enum Flags { HasValue = 1, HasSubItems = 2 };
    QString m_strNome;
    unsigned char m_nTipoValore = 0;
    unsigned char m_nTipoNodo = 0;
    QString m_strCodice;
    unsigned char m_nFlags = 0;
};

// The organisation chart of the safety plan (table
// SicurezzaGruppiOperativi): a tree whose nodes keep a typed value (rich
// text, text, number, date, group, integer, rich text with states,
// sub-item). The laws and markers summaries read and rewrite its rich texts.
class DEDEZOV_EXPORT VSicGruppiOpTable : public VdbTreeRecordset<VGruppiOpTableItem> {
public:
    explicit VSicGruppiOpTable(VdbDatabase *database = nullptr);
    ~VSicGruppiOpTable() override;

    // Every node of the archive (0: of all), containers marked.
    int Open(long idArchivio, VProgress *progress = nullptr) override;
    using VdbTreeRecordset<VGruppiOpTableItem>::Open;

    // The current node's value; false (nothing read or written) for a node
    // of another value type. Write between Edit and Update.
    bool GetValueRtf(VSicValueRtf &value);
    bool SetValueRtf(const VSicValueRtf &value);
    bool GetValueRecord(VSicValueRecord &value);
    bool SetValueRecord(const VSicValueRecord &value);

    VdbLongColumn m_Id;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_Order;
    VdbByteColumn m_TipoNodo;
    VdbTextColumn m_Nome;
    VdbLongBinaryColumn m_Valore;
    VdbByteColumn m_TipoValore;
    VdbLongBinaryColumn m_Prescriz;
    VdbTextColumn m_Codice;

protected:
    void OnItemGetData(Item_t *item) override;
};
